// The mode switch and Clear of the selection editor.
#include "shell/UnitMain.h"

#include <QAction>
#include <QToolBar>

#include <cstring>

#include "gridwindow/UnitCros.h"

namespace quill {

// Both mode buttons land here after the group has moved the down state.
// Only the active grid window is touched: others keep their blocks.
void TFormMain::ButtonPaintClick()
{
    TFormCros* W = ActiveCros();
    if (!W)
        return;
    if (!ButtonSel->isChecked() && W->SelActive) {
        W->SelDown();
        W->SelActive = false;
        W->RePArea(W->SelX1, W->SelY1, W->SelX2, W->SelY2);
    }
    TBSel->setVisible(ButtonSel->isChecked());
    ButtonClear->setEnabled(W->SelActive);
    ButtonCut->setEnabled(W->SelActive);
    ButtonCopy->setEnabled(W->SelActive);
}

void TFormMain::ButtonClearClick()
{
    TFormCros* W = ActiveCros();
    if (!W || !W->SelActive)
        return;
    W->FloatLetters.Clear();
    std::memset(W->FloatNumbers, 0, sizeof W->FloatNumbers);
    W->Re(ReMoved, 0);
    // One cell more on each side: the neighbours' outline marks change too.
    W->RePArea(W->SelMinX() - 1, W->SelMinY() - 1, W->SelMaxX() + 1, W->SelMaxY() + 1);
    W->ShowPicture();
}

TFormMain::EditMode TFormMain::CurrentEditMode() const
{
    if (ButtonLetters && ButtonLetters->isChecked())
        return EditMode::Letters;
    if (ButtonSel && ButtonSel->isChecked())
        return EditMode::Selection;
    return EditMode::Paint;
}

void TFormMain::CutClick() {}
void TFormMain::CopyClick() {}
void TFormMain::PasteClick() {}
void TFormMain::FlipClick(bool) {}
void TFormMain::RotateClick(bool) {}
void TFormMain::MirrorClick() {}
void TFormMain::BlackSquaresClick(bool) {}

} // namespace quill
