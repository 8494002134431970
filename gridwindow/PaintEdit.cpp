// The picture's mouse handlers: the cell under the mouse, paint-mode
// editing, and the release that ends both modes.
#include <QAction>

#include "gridwindow/UnitCros.h"
#include "platform/Platform.h"
#include "shell/UnitMain.h"

namespace quill {

bool LeftPainting = false;
bool RightPainting = false;

bool TFormCros::PaintMode() const
{
    // Paint mode is the mode at start, also before the frame has its buttons.
    return !FormMain || !FormMain->ButtonPaint || FormMain->ButtonPaint->isChecked();
}

void TFormCros::ImageMouseDown(MouseButton button, int X, int Y)
{
    // Division truncates toward zero: a held button a little left of or
    // above the picture still maps to column or row 0.
    const int c = X / CellWidth;
    const int r = Y / CellHeight;
    if (!InGrid(c, r))
        return;
    if (PaintMode())
        PaintPress(button, c, r);
    else
        SelectionPress(button, X, Y, c, r);
}

void TFormCros::PaintPress(MouseButton button, int c, int r)
{
    switch (button) {
    case MouseButton::Left:
        LeftPainting = true;
        if (Numbers[c][r] != 0)
            return;
        Numbers[c][r] = NoNumber;
        Letters[c][r] = Blank;
        Re(c, r);
        return;
    case MouseButton::Right:
        RightPainting = true;
        if (Numbers[c][r] == 0)
            return;
        Numbers[c][r] = 0;
        Letters[c][r] = 0;
        Re(c, r);
        return;
    case MouseButton::Middle:
        return;
    }
}

void TFormCros::ImageMouseMove(MouseButtons held, int X, int Y)
{
    const int c = X / CellWidth;
    const int r = Y / CellHeight;
    if (!InGrid(c, r))
        return;
    if (!PaintMode()) {
        SelectionMove(held, X, Y, c, r);
        return;
    }
    platform::SetCursorShape(Image, platform::crDefault);
    if (held.Right && RightPainting)
        PaintPress(MouseButton::Right, c, r);
    else if (held.Left && LeftPainting)
        PaintPress(MouseButton::Left, c, r);
}

void TFormCros::ImageMouseUp(MouseButton)
{
    if (LeftPainting && SelActive && !SelFloating)
        LiftBlock();
    if (FormMain) {
        for (QAction* a : {FormMain->ButtonClear, FormMain->ButtonCut, FormMain->ButtonCopy})
            if (a)
                a->setEnabled(SelActive);
    }
    RightPainting = false;
    LeftPainting = false;
    SelDragging = false;
}

} // namespace quill
