#include "edit/MirrorDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quill {

std::function<int(MirrorDialog&)> MirrorDialog::ModalHook;

MirrorDialog::MirrorDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mirror"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Make the pattern symmetric:"), this));
    Rotate180 = new QRadioButton(QStringLiteral("&180\u00B0 rotation (the left half is kept)"), this);
    LeftRight = new QRadioButton(QStringLiteral("&Left to right (the left half is kept)"), this);
    TopBottom = new QRadioButton(QStringLiteral("&Top to bottom (the top half is kept)"), this);
    for (QRadioButton* b : {Rotate180, LeftRight, TopBottom})
        layout->addWidget(b);
    Rotate180->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void MirrorDialog::SetChoice(Symmetry s)
{
    (s == Symmetry::LeftRight ? LeftRight : s == Symmetry::TopBottom ? TopBottom : Rotate180)->setChecked(true);
}

Symmetry MirrorDialog::Choice() const
{
    if (LeftRight->isChecked())
        return Symmetry::LeftRight;
    if (TopBottom->isChecked())
        return Symmetry::TopBottom;
    return Symmetry::Rotate180;
}

std::optional<Symmetry> MirrorDialog::Ask(QWidget* parent, Symmetry initial)
{
    MirrorDialog d(parent);
    d.SetChoice(initial);
    const int result = ModalHook ? ModalHook(d) : d.exec();
    if (result != QDialog::Accepted)
        return std::nullopt;
    return d.Choice();
}

} // namespace quill
