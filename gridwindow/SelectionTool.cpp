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
        before_ = W.document().snapshot();
    if (button == MouseButton::Left) {
        pressed_ = true;
        if (W.grid().SelActive && W.grid().InSelection(c, r)) {
            W.grid().SelDragging = true;
            W.grid().DragDX = X - W.grid().SelMinX() * W.grid().CellWidth - W.grid().CellWidth / 2;
            W.grid().DragDY = Y - W.grid().SelMinY() * W.grid().CellWidth - W.grid().CellWidth / 2;
            gesture_ = Gesture::Move;
            // Ctrl stamps a copy under the block; it shows once the block moves off.
            if (platform::CtrlDown() && W.grid().SelFloating) {
                gesture_ = Gesture::Stamp;
                for (int x = W.grid().SelMinX(); x <= W.grid().SelMaxX(); ++x)
                    for (int y = W.grid().SelMinY(); y <= W.grid().SelMaxY(); ++y) {
                        W.grid().Letters[x][y] = W.grid().FloatLetters[x][y];
                        W.grid().Numbers[x][y] = W.grid().FloatNumbers[x][y];
                        W.grid().Fixed[x][y] = W.grid().FloatFixed[x][y];
                        W.grid().Marks[x][y] = W.grid().FloatMarks[x][y];
                        W.grid().Rebus.Set(x, y, W.grid().FloatRebus.At(x, y));
                    }
            }
            return;
        }
        const int x1 = W.grid().SelMinX(), y1 = W.grid().SelMinY(), x2 = W.grid().SelMaxX(), y2 = W.grid().SelMaxY();
        W.grid().SelDown();
        W.grid().SelX1 = W.grid().SelX2 = c;
        W.grid().SelY1 = W.grid().SelY2 = r;
        if (W.grid().SelActive)
            W.RePArea(x1, y1, x2, y2);
        W.grid().SelActive = true;
        W.grid().SelFloating = false;
        gesture_ = Gesture::Mark;
        W.ReP(c, r);
    } else {
        if (!W.grid().SelActive)
            return;
        W.grid().SelDown();
        W.grid().SelActive = false;
        if (gesture_ == Gesture::None)
            gesture_ = Gesture::Deselect;
        W.RePArea(W.grid().SelMinX(), W.grid().SelMinY(), W.grid().SelMaxX(), W.grid().SelMaxY());
    }
}

void SelectionTool::Move(MouseButtons held, int X, int Y, int c, int r)
{
    const bool drawing = held.Left && pressed_;
    int shape;
    if (drawing && W.grid().SelDragging)
        shape = platform::crDrag;
    else if (drawing || !W.grid().SelActive || !W.grid().InSelection(c, r))
        shape = platform::crCross;
    else if (platform::CtrlDown())
        shape = platform::crMultiDrag;
    else
        shape = platform::crDrag;
    platform::SetCursorShape(W.Image, shape);

    if (drawing && W.grid().SelDragging)
        DragBlock(X, Y);
    else if (drawing)
        ExtendRect(c, r);
}

void SelectionTool::Release(MouseButton)
{
    if (pressed_ && W.grid().SelActive && !W.grid().SelFloating)
        W.LiftBlock();
    pressed_ = false;
    W.grid().SelDragging = false;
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
    const int minX = W.grid().SelMinX(), maxX = W.grid().SelMaxX(), minY = W.grid().SelMinY(), maxY = W.grid().SelMaxY();
    const int w = maxX - minX + 1, h = maxY - minY + 1;

    int o = (X - W.grid().DragDX) / W.grid().CellWidth;
    int m = (Y - W.grid().DragDY) / W.grid().CellWidth;
    if (o < 0) o = 0;
    if (m < 0) m = 0;
    if (o + w > W.grid().ColCount) o = W.grid().ColCount - w;
    if (m + h > W.grid().RowCount) m = W.grid().RowCount - h;
    if (o == minX && m == minY)
        return;

    // Walk away from the direction of travel so that an overlapping move
    // reads every cell before overwriting it.
    const int dx = o - minX, dy = m - minY;
    const int xFrom = dx > 0 ? maxX : minX, xTo = dx > 0 ? minX : maxX, xStep = dx > 0 ? -1 : 1;
    const int yFrom = dy > 0 ? maxY : minY, yTo = dy > 0 ? minY : maxY, yStep = dy > 0 ? -1 : 1;
    for (int x = xFrom; x != xTo + xStep; x += xStep)
        for (int y = yFrom; y != yTo + yStep; y += yStep) {
            W.grid().FloatLetters[x + dx][y + dy] = W.grid().FloatLetters[x][y];
            W.grid().FloatNumbers[x + dx][y + dy] = W.grid().FloatNumbers[x][y];
            W.grid().FloatFixed[x + dx][y + dy] = W.grid().FloatFixed[x][y];
            W.grid().FloatMarks[x + dx][y + dy] = W.grid().FloatMarks[x][y];
            W.grid().FloatRebus.Set(x + dx, y + dy, W.grid().FloatRebus.At(x, y));
        }

    W.grid().SelX1 = o;
    W.grid().SelY1 = m;
    W.grid().SelX2 = maxX + dx;
    W.grid().SelY2 = maxY + dy;
    W.Renumber(false);

    // The old and the new place with a one-cell border: tint, the cells
    // left behind and the neighbours' outline marks.
    const int left = std::max(std::min(minX, o) - 1, 0);
    const int right = std::min(std::max(maxX, maxX + dx) + 1, W.grid().ColCount);
    const int top = std::max(std::min(minY, m) - 1, 0);
    const int bottom = std::min(std::max(maxY, maxY + dy) + 1, W.grid().RowCount);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            W.ReP(x, y);
    W.ShowPicture();
}

void SelectionTool::ExtendRect(int c, int r)
{
    if (c == W.grid().SelX2 && r == W.grid().SelY2)
        return;
    const int oMinX = W.grid().SelMinX(), oMaxX = W.grid().SelMaxX(), oMinY = W.grid().SelMinY(), oMaxY = W.grid().SelMaxY();
    W.grid().SelX2 = c;
    W.grid().SelY2 = r;
    const int nMinX = W.grid().SelMinX(), nMaxX = W.grid().SelMaxX(), nMinY = W.grid().SelMinY(), nMaxY = W.grid().SelMaxY();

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
