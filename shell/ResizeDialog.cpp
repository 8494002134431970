// The resize dialog and the Resize command.
#include "shell/ResizeDialog.h"

#include <cstring>

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "document/EditCommands.h"
#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "platform/SpinEdit.h"
#include "shell/MainWindow.h"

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

void MainWindow::ResizeClick()
{
    GridView* W = ActiveCros();
    if (!W)
        return;
    // Made for each use: nothing of it outlives the answer.
    ResizeDialog dialog(this);
    dialog.Hor->SetValue(W->ColCount);
    dialog.Ver->SetValue(W->RowCount);
    if (dialog.ShowModal() != QDialog::Accepted)
        return;
    GridState before = W->Document->snapshot();

    // Numbers rebuilt from Letters over the old size; everything outside it,
    // including what a shrink left beyond the edge, becomes blocked.
    std::memset(W->Numbers, 0, sizeof W->Numbers);
    for (int x = 0; x < W->ColCount; ++x)
        for (int y = 0; y < W->RowCount; ++y)
            if (W->Letters[x][y] != 0)
                W->Numbers[x][y] = NoNumber;
    for (int x = 0; x < LayerSide; ++x)
        for (int y = 0; y < LayerSide; ++y)
            if (W->Numbers[x][y] == 0)
                W->Letters[x][y] = 0;

    W->RowCount = dialog.Ver->Value();
    W->ColCount = dialog.Hor->Value();
    if (W->ColCount > MaxSide)
        W->ColCount = MaxSide;
    if (W->RowCount > MaxSide)
        W->RowCount = MaxSide;
    if (W->ColCount < MinSide)
        W->ColCount = MinSide;
    if (W->RowCount < MinSide)
        W->RowCount = MinSide;

    W->UpdateCaption();
    W->ReMake();
    W->Document->record(QStringLiteral("Resize"), std::move(before));
    W->Document->notify();
}

} // namespace quill
