// Selection-mode editing: mark, lift, drag, stamp with Ctrl, drop.
#include "gridwindow/UnitCros.h"

#include <algorithm>

#include "platform/Platform.h"

namespace quill {

void TFormCros::SelectionPress(MouseButton button, int X, int Y, int c, int r)
{
    if (button == MouseButton::Left) {
        LeftPainting = true;
        if (SelActive && InSelection(c, r)) {
            SelDragging = true;
            DragDX = X - SelMinX() * CellWidth - CellWidth / 2;
            DragDY = Y - SelMinY() * CellWidth - CellWidth / 2;
            // Ctrl stamps a copy under the block; it shows once the block moves off.
            if (platform::CtrlDown() && SelFloating)
                for (int x = SelMinX(); x <= SelMaxX(); ++x)
                    for (int y = SelMinY(); y <= SelMaxY(); ++y) {
                        Letters[x][y] = FloatLetters[x][y];
                        Numbers[x][y] = FloatNumbers[x][y];
                    }
            return;
        }
        const int x1 = SelMinX(), y1 = SelMinY(), x2 = SelMaxX(), y2 = SelMaxY();
        SelDown();
        SelX1 = SelX2 = c;
        SelY1 = SelY2 = r;
        if (SelActive)
            RePArea(x1, y1, x2, y2);
        SelActive = true;
        SelFloating = false;
        ReP(c, r);
    } else if (button == MouseButton::Right) {
        if (!SelActive)
            return;
        SelDown();
        SelActive = false;
        RePArea(SelMinX(), SelMinY(), SelMaxX(), SelMaxY());
    }
}

void TFormCros::SelectionMove(MouseButtons held, int X, int Y, int c, int r)
{
    const bool drawing = held.Left && LeftPainting;
    int shape;
    if (drawing && SelDragging)
        shape = platform::crDrag;
    else if (drawing || !SelActive || !InSelection(c, r))
        shape = platform::crCross;
    else if (platform::CtrlDown())
        shape = platform::crMultiDrag;
    else
        shape = platform::crDrag;
    platform::SetCursorShape(Image, shape);

    if (drawing && SelDragging)
        DragBlock(X, Y);
    else if (drawing)
        ExtendRect(c, r);
}

void TFormCros::DragBlock(int X, int Y)
{
    const int minX = SelMinX(), maxX = SelMaxX(), minY = SelMinY(), maxY = SelMaxY();
    const int w = maxX - minX + 1, h = maxY - minY + 1;

    int o = (X - DragDX) / CellWidth;
    int m = (Y - DragDY) / CellWidth;
    if (o < 0) o = 0;
    if (m < 0) m = 0;
    if (o + w > ColCount) o = ColCount - w;
    if (m + h > RowCount) m = RowCount - h;
    if (o == minX && m == minY)
        return;

    // Walk away from the direction of travel so that an overlapping move
    // reads every cell before overwriting it.
    const int dx = o - minX, dy = m - minY;
    const int xFrom = dx > 0 ? maxX : minX, xTo = dx > 0 ? minX : maxX, xStep = dx > 0 ? -1 : 1;
    const int yFrom = dy > 0 ? maxY : minY, yTo = dy > 0 ? minY : maxY, yStep = dy > 0 ? -1 : 1;
    for (int x = xFrom; x != xTo + xStep; x += xStep)
        for (int y = yFrom; y != yTo + yStep; y += yStep) {
            FloatLetters[x + dx][y + dy] = FloatLetters[x][y];
            FloatNumbers[x + dx][y + dy] = FloatNumbers[x][y];
        }

    SelX1 = o;
    SelY1 = m;
    SelX2 = maxX + dx;
    SelY2 = maxY + dy;
    Re(ReMoved, 0);

    // The old and the new place with a one-cell border: tint, the cells
    // left behind and the neighbours' outline marks.
    const int left = std::max(std::min(minX, o) - 1, 0);
    const int right = std::min(std::max(maxX, maxX + dx) + 1, ColCount);
    const int top = std::max(std::min(minY, m) - 1, 0);
    const int bottom = std::min(std::max(maxY, maxY + dy) + 1, RowCount);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            ReP(x, y);
    ShowPicture();
}

void TFormCros::ExtendRect(int c, int r)
{
    if (c == SelX2 && r == SelY2)
        return;
    const int oMinX = SelMinX(), oMaxX = SelMaxX(), oMinY = SelMinY(), oMaxY = SelMaxY();
    SelX2 = c;
    SelY2 = r;
    const int nMinX = SelMinX(), nMaxX = SelMaxX(), nMinY = SelMinY(), nMaxY = SelMaxY();

    // Only the cells whose tint changes.
    for (int x = std::min(oMinX, nMinX); x <= std::max(oMaxX, nMaxX); ++x)
        for (int y = std::min(oMinY, nMinY); y <= std::max(oMaxY, nMaxY); ++y) {
            const bool inOld = x >= oMinX && x <= oMaxX && y >= oMinY && y <= oMaxY;
            const bool inNew = x >= nMinX && x <= nMaxX && y >= nMinY && y <= nMaxY;
            if (inOld != inNew)
                ReP(x, y);
        }
    ShowPicture();
}

void TFormCros::LiftBlock()
{
    // Start from an empty layer: it may still hold the filler's marks or an
    // earlier block.
    FloatLetters.Clear();
    for (int x = SelMinX(); x <= SelMaxX(); ++x)
        for (int y = SelMinY(); y <= SelMaxY(); ++y) {
            FloatLetters[x][y] = Letters[x][y];
            FloatNumbers[x][y] = Numbers[x][y];
            Letters[x][y] = 0;
            Numbers[x][y] = 0;
        }
    SelFloating = true;
}

} // namespace quill
