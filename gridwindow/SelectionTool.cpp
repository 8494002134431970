// Selection mode: mark, lift, drag, stamp with Ctrl, drop.
#include "gridwindow/GridTools.h"

#include <algorithm>

#include "document/UndoCommands.h"
#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "platform/Platform.h"

namespace quill {

void SelectionTool::Press(MouseButton button, int X, int Y, int c, int r)
{
    if (button == MouseButton::Middle)
        return;
    if (gesture_ == Gesture::None)
        before_ = W.Document->snapshot();
    if (button == MouseButton::Left) {
        pressed_ = true;
        if (W.SelActive && W.InSelection(c, r)) {
            W.SelDragging = true;
            W.DragDX = X - W.SelMinX() * W.CellWidth - W.CellWidth / 2;
            W.DragDY = Y - W.SelMinY() * W.CellWidth - W.CellWidth / 2;
            gesture_ = Gesture::Move;
            // Ctrl stamps a copy under the block; it shows once the block moves off.
            if (platform::CtrlDown() && W.SelFloating) {
                gesture_ = Gesture::Stamp;
                for (int x = W.SelMinX(); x <= W.SelMaxX(); ++x)
                    for (int y = W.SelMinY(); y <= W.SelMaxY(); ++y) {
                        W.Letters[x][y] = W.FloatLetters[x][y];
                        W.Numbers[x][y] = W.FloatNumbers[x][y];
                        W.Fixed[x][y] = W.FloatFixed[x][y];
                        W.Marks[x][y] = W.FloatMarks[x][y];
                        W.Rebus.Set(x, y, W.FloatRebus.At(x, y));
                    }
            }
            return;
        }
        const int x1 = W.SelMinX(), y1 = W.SelMinY(), x2 = W.SelMaxX(), y2 = W.SelMaxY();
        W.SelDown();
        W.SelX1 = W.SelX2 = c;
        W.SelY1 = W.SelY2 = r;
        if (W.SelActive)
            W.RePArea(x1, y1, x2, y2);
        W.SelActive = true;
        W.SelFloating = false;
        gesture_ = Gesture::Mark;
        W.ReP(c, r);
    } else {
        if (!W.SelActive)
            return;
        W.SelDown();
        W.SelActive = false;
        if (gesture_ == Gesture::None)
            gesture_ = Gesture::Deselect;
        W.RePArea(W.SelMinX(), W.SelMinY(), W.SelMaxX(), W.SelMaxY());
    }
}

void SelectionTool::Move(MouseButtons held, int X, int Y, int c, int r)
{
    const bool drawing = held.Left && pressed_;
    int shape;
    if (drawing && W.SelDragging)
        shape = platform::crDrag;
    else if (drawing || !W.SelActive || !W.InSelection(c, r))
        shape = platform::crCross;
    else if (platform::CtrlDown())
        shape = platform::crMultiDrag;
    else
        shape = platform::crDrag;
    platform::SetCursorShape(W.Image, shape);

    if (drawing && W.SelDragging)
        DragBlock(X, Y);
    else if (drawing)
        ExtendRect(c, r);
}

void SelectionTool::Release(MouseButton)
{
    if (pressed_ && W.SelActive && !W.SelFloating)
        W.LiftBlock();
    pressed_ = false;
    W.SelDragging = false;
    const Gesture g = gesture_;
    gesture_ = Gesture::None;
    if (g == Gesture::None)
        return;

    GridDocument* doc = W.Document;
    const QString names[] = {{}, QStringLiteral("Select"), QStringLiteral("Move selection"),
                             QStringLiteral("Stamp selection"), QStringLiteral("Drop selection")};
    doc->record(names[static_cast<int>(g)], std::move(before_));
    // A gesture that changed nothing recorded nothing; the selection may
    // still have come or gone on the way.
    doc->notify();
}

void SelectionTool::Cancel()
{
    pressed_ = false;
    gesture_ = Gesture::None;
    W.SelDragging = false;
}

void SelectionTool::DragBlock(int X, int Y)
{
    const int minX = W.SelMinX(), maxX = W.SelMaxX(), minY = W.SelMinY(), maxY = W.SelMaxY();
    const int w = maxX - minX + 1, h = maxY - minY + 1;

    int o = (X - W.DragDX) / W.CellWidth;
    int m = (Y - W.DragDY) / W.CellWidth;
    if (o < 0) o = 0;
    if (m < 0) m = 0;
    if (o + w > W.ColCount) o = W.ColCount - w;
    if (m + h > W.RowCount) m = W.RowCount - h;
    if (o == minX && m == minY)
        return;

    // Walk away from the direction of travel so that an overlapping move
    // reads every cell before overwriting it.
    const int dx = o - minX, dy = m - minY;
    const int xFrom = dx > 0 ? maxX : minX, xTo = dx > 0 ? minX : maxX, xStep = dx > 0 ? -1 : 1;
    const int yFrom = dy > 0 ? maxY : minY, yTo = dy > 0 ? minY : maxY, yStep = dy > 0 ? -1 : 1;
    for (int x = xFrom; x != xTo + xStep; x += xStep)
        for (int y = yFrom; y != yTo + yStep; y += yStep) {
            W.FloatLetters[x + dx][y + dy] = W.FloatLetters[x][y];
            W.FloatNumbers[x + dx][y + dy] = W.FloatNumbers[x][y];
            W.FloatFixed[x + dx][y + dy] = W.FloatFixed[x][y];
            W.FloatMarks[x + dx][y + dy] = W.FloatMarks[x][y];
            W.FloatRebus.Set(x + dx, y + dy, W.FloatRebus.At(x, y));
        }

    W.SelX1 = o;
    W.SelY1 = m;
    W.SelX2 = maxX + dx;
    W.SelY2 = maxY + dy;
    W.Renumber(false);

    // The old and the new place with a one-cell border: tint, the cells
    // left behind and the neighbours' outline marks.
    const int left = std::max(std::min(minX, o) - 1, 0);
    const int right = std::min(std::max(maxX, maxX + dx) + 1, W.ColCount);
    const int top = std::max(std::min(minY, m) - 1, 0);
    const int bottom = std::min(std::max(maxY, maxY + dy) + 1, W.RowCount);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            W.ReP(x, y);
    W.ShowPicture();
}

void SelectionTool::ExtendRect(int c, int r)
{
    if (c == W.SelX2 && r == W.SelY2)
        return;
    const int oMinX = W.SelMinX(), oMaxX = W.SelMaxX(), oMinY = W.SelMinY(), oMaxY = W.SelMaxY();
    W.SelX2 = c;
    W.SelY2 = r;
    const int nMinX = W.SelMinX(), nMaxX = W.SelMaxX(), nMinY = W.SelMinY(), nMaxY = W.SelMaxY();

    // Only the cells whose tint changes.
    for (int x = std::min(oMinX, nMinX); x <= std::max(oMaxX, nMaxX); ++x)
        for (int y = std::min(oMinY, nMinY); y <= std::max(oMaxY, nMaxY); ++y) {
            const bool inOld = x >= oMinX && x <= oMaxX && y >= oMinY && y <= oMaxY;
            const bool inNew = x >= nMinX && x <= nMaxX && y >= nMinY && y <= nMaxY;
            if (inOld != inNew)
                W.ReP(x, y);
        }
    W.ShowPicture();
}

} // namespace quill
