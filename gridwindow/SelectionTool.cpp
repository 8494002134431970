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
    Grid& grid = W.grid();
    if (button == MouseButton::Middle)
        return;
    if (gesture_ == Gesture::None)
        before_ = W.document().snapshot();
    if (button == MouseButton::Left) {
        pressed_ = true;
        if (grid.SelActive && grid.InSelection(c, r)) {
            grid.SelDragging = true;
            grid.DragDX = X - grid.SelMinX() * W.CellWidth - W.CellWidth / 2;
            grid.DragDY = Y - grid.SelMinY() * W.CellWidth - W.CellWidth / 2;
            gesture_ = Gesture::Move;
            // Ctrl stamps a copy under the block; it shows once the block moves off.
            if (platform::CtrlDown() && grid.SelFloating) {
                gesture_ = Gesture::Stamp;
                for (int x = grid.SelMinX(); x <= grid.SelMaxX(); ++x)
                    for (int y = grid.SelMinY(); y <= grid.SelMaxY(); ++y) {
                        grid.Letters[x][y] = grid.FloatLetters[x][y];
                        grid.Numbers[x][y] = grid.FloatNumbers[x][y];
                        grid.Fixed[x][y] = grid.FloatFixed[x][y];
                        grid.Marks[x][y] = grid.FloatMarks[x][y];
                        grid.Rebus.Set(x, y, grid.FloatRebus.At(x, y));
                    }
            }
            return;
        }
        const int x1 = grid.SelMinX(), y1 = grid.SelMinY(), x2 = grid.SelMaxX(), y2 = grid.SelMaxY();
        grid.SelDown();
        grid.SelX1 = grid.SelX2 = c;
        grid.SelY1 = grid.SelY2 = r;
        if (grid.SelActive)
            W.DrawArea(x1, y1, x2, y2);
        grid.SelActive = true;
        grid.SelFloating = false;
        gesture_ = Gesture::Mark;
        W.DrawCell(c, r);
    } else {
        if (!grid.SelActive)
            return;
        grid.SelDown();
        grid.SelActive = false;
        if (gesture_ == Gesture::None)
            gesture_ = Gesture::Deselect;
        W.DrawArea(grid.SelMinX(), grid.SelMinY(), grid.SelMaxX(), grid.SelMaxY());
    }
}

void SelectionTool::Move(MouseButtons held, int X, int Y, int c, int r)
{
    Grid& grid = W.grid();
    const bool drawing = held.Left && pressed_;
    int shape;
    if (drawing && grid.SelDragging)
        shape = platform::crDrag;
    else if (drawing || !grid.SelActive || !grid.InSelection(c, r))
        shape = platform::crCross;
    else if (platform::CtrlDown())
        shape = platform::crMultiDrag;
    else
        shape = platform::crDrag;
    platform::SetCursorShape(W.Image, shape);

    if (drawing && grid.SelDragging)
        DragBlock(X, Y);
    else if (drawing)
        ExtendRect(c, r);
}

void SelectionTool::Release(MouseButton)
{
    Grid& grid = W.grid();
    if (pressed_ && grid.SelActive && !grid.SelFloating)
        W.LiftBlock();
    pressed_ = false;
    grid.SelDragging = false;
    const Gesture g = gesture_;
    gesture_ = Gesture::None;
    if (g == Gesture::None)
        return;

    GridDocument* doc = &W.document();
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
    W.grid().SelDragging = false;
}

void SelectionTool::DragBlock(int X, int Y)
{
    Grid& grid = W.grid();
    const int minX = grid.SelMinX(), maxX = grid.SelMaxX(), minY = grid.SelMinY(), maxY = grid.SelMaxY();
    const int w = maxX - minX + 1, h = maxY - minY + 1;

    int o = (X - grid.DragDX) / W.CellWidth;
    int m = (Y - grid.DragDY) / W.CellWidth;
    if (o < 0) o = 0;
    if (m < 0) m = 0;
    if (o + w > grid.ColCount) o = grid.ColCount - w;
    if (m + h > grid.RowCount) m = grid.RowCount - h;
    if (o == minX && m == minY)
        return;

    // Walk away from the direction of travel so that an overlapping move
    // reads every cell before overwriting it.
    const int dx = o - minX, dy = m - minY;
    const int xFrom = dx > 0 ? maxX : minX, xTo = dx > 0 ? minX : maxX, xStep = dx > 0 ? -1 : 1;
    const int yFrom = dy > 0 ? maxY : minY, yTo = dy > 0 ? minY : maxY, yStep = dy > 0 ? -1 : 1;
    for (int x = xFrom; x != xTo + xStep; x += xStep)
        for (int y = yFrom; y != yTo + yStep; y += yStep) {
            grid.FloatLetters[x + dx][y + dy] = grid.FloatLetters[x][y];
            grid.FloatNumbers[x + dx][y + dy] = grid.FloatNumbers[x][y];
            grid.FloatFixed[x + dx][y + dy] = grid.FloatFixed[x][y];
            grid.FloatMarks[x + dx][y + dy] = grid.FloatMarks[x][y];
            grid.FloatRebus.Set(x + dx, y + dy, grid.FloatRebus.At(x, y));
        }

    grid.SelX1 = o;
    grid.SelY1 = m;
    grid.SelX2 = maxX + dx;
    grid.SelY2 = maxY + dy;
    W.Renumber(false);

    // The old and the new place with a one-cell border: tint, the cells
    // left behind and the neighbours' outline marks.
    const int left = std::max(std::min(minX, o) - 1, 0);
    const int right = std::min(std::max(maxX, maxX + dx) + 1, grid.ColCount);
    const int top = std::max(std::min(minY, m) - 1, 0);
    const int bottom = std::min(std::max(maxY, maxY + dy) + 1, grid.RowCount);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            W.DrawCell(x, y);
    W.ShowPicture();
}

void SelectionTool::ExtendRect(int c, int r)
{
    Grid& grid = W.grid();
    if (c == grid.SelX2 && r == grid.SelY2)
        return;
    const int oMinX = grid.SelMinX(), oMaxX = grid.SelMaxX(), oMinY = grid.SelMinY(), oMaxY = grid.SelMaxY();
    grid.SelX2 = c;
    grid.SelY2 = r;
    const int nMinX = grid.SelMinX(), nMaxX = grid.SelMaxX(), nMinY = grid.SelMinY(), nMaxY = grid.SelMaxY();

    // Only the cells whose tint changes.
    for (int x = std::min(oMinX, nMinX); x <= std::max(oMaxX, nMaxX); ++x)
        for (int y = std::min(oMinY, nMinY); y <= std::max(oMaxY, nMaxY); ++y) {
            const bool inOld = x >= oMinX && x <= oMaxX && y >= oMinY && y <= oMaxY;
            const bool inNew = x >= nMinX && x <= nMaxX && y >= nMinY && y <= nMaxY;
            if (inOld != inNew)
                W.DrawCell(x, y);
        }
    W.ShowPicture();
}

} // namespace quill
