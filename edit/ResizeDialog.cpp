// The resize dialog.
#include "edit/ResizeDialog.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "grid/Grid.h"
#include "platform/SpinEdit.h"

namespace quill {

std::function<int(ResizeDialog&)> ResizeDialog::ModalHook;

namespace {

QFont Bold(QFont f)
{
    f.setBold(true);
    return f;
}

SpinEdit* SideSpin(QWidget* parent, int x, int y)
{
    auto* spin = new SpinEdit(MinSide, MaxSide, parent);
    spin->SetValue(MinSide);
    spin->setGeometry(x, y, 65, 21);
    return spin;
}

} // namespace

ResizeDialog::ResizeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Set new size"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(172, 89);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Horizontal:"), this);
    Label1->setFont(Bold(font()));
    Label1->move(8, 8);
    Label1->adjustSize();
    Label2 = new QLabel(QStringLiteral("Vertical:"), this);
    Label2->setFont(Bold(font()));
    Label2->move(8, 32);
    Label2->adjustSize();

    Hor = SideSpin(this, 96, 5);
    Ver = SideSpin(this, 96, 29);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setFont(Bold(font()));
    BitBtn1->setGeometry(8, 56, 73, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // Esc and the frame's close button reject through QDialog itself.
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setFont(Bold(font()));
    BitBtn2->setGeometry(88, 56, 75, 25);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

int ResizeDialog::ShowModal()
{
    if (ModalHook)
        return ModalHook(*this);
    return exec();
}

// Centred on the screen rather than over the main window.
void ResizeDialog::showEvent(QShowEvent* e)
{
    if (QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(e);
}

} // namespace quill
