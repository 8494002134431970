// The edit commands on the active grid window: the mode switch, Clear, the
// clipboard, flips and rotations, Mirror and black squares. Each change is
// one undo step of the window's document.
#include "shell/UnitMain.h"

#include <QAction>
#include <QToolBar>

#include <cstring>

#include "document/EditCommands.h"
#include "document/GridDocument.h"
#include "gridwindow/UnitCros.h"

namespace quill {

// The mode buttons land here after the group has moved the down state.
// Only the active grid window is touched: others keep their blocks.
void TFormMain::ButtonPaintClick()
{
    TFormCros* W = ActiveCros();
    if (!W)
        return;
    const EditMode mode = CurrentEditMode();
    if (mode != EditMode::Selection && W->SelActive) {
        GridState before = GridState::Capture(*W);
        W->SelDown();
        W->SelActive = false;
        W->RePArea(W->SelX1, W->SelY1, W->SelX2, W->SelY2);
        W->ShowPicture();
        W->Document->push(new DropSelectionCommand(W->Document, std::move(before), GridState::Capture(*W)));
        W->Document->notify();
    }
    if (mode == EditMode::Letters) {
        W->setFocus(Qt::OtherFocusReason);
    } else if (W->CursorOn) {
        // The cursor shows in Letters mode only; it comes back there.
        W->Re(ReAll, 0);
        emit W->cursorChanged();
    }
    if (TBSel)
        TBSel->setVisible(mode == EditMode::Selection);
    for (QAction* a : {ButtonClear, ButtonCut, ButtonCopy})
        if (a)
            a->setEnabled(W->SelActive);
}

void TFormMain::ButtonClearClick()
{
    TFormCros* W = ActiveCros();
    if (!W || !W->SelActive)
        return;
    GridState before = GridState::Capture(*W);
    W->FloatLetters.Clear();
    std::memset(W->FloatNumbers, 0, sizeof W->FloatNumbers);
    // A rectangle the filler dropped is cleared where it lies.
    if (!W->SelFloating)
        W->SelFloating = true;
    W->Re(ReMoved, 0);
    // One cell more on each side: the neighbours' outline marks change too.
    W->RePArea(W->SelMinX() - 1, W->SelMinY() - 1, W->SelMaxX() + 1, W->SelMaxY() + 1);
    W->ShowPicture();
    W->Document->push(new ClearSelectionCommand(W->Document, std::move(before), GridState::Capture(*W)));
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
