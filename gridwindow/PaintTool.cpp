// Paint mode: left paints letter cells, right blocks them.
#include "gridwindow/GridTools.h"

#include "document/UndoCommands.h"
#include "document/GridDocument.h"
#include "grid/Symmetry.h"
#include "gridwindow/GridView.h"
#include "platform/Platform.h"
#include "gridwindow/ToolManager.h"

namespace quill {

void PaintTool::Press(MouseButton button, int, int, int c, int r)
{
    if (button == MouseButton::Middle)
        return;
    if (!left_ && !right_)
        ++stroke_;
    (button == MouseButton::Left ? left_ : right_) = true;
    PaintCell(button, c, r);
}

void PaintTool::PaintCell(MouseButton button, int c, int r)
{
    const Symmetry symmetry = W.Tools().symmetry();
    CellXY cells[MaxPartners];
    const int n = Partners(symmetry, W.grid().ColCount, W.grid().RowCount, c, r, cells);
    const bool letter = button == MouseButton::Left;
    bool changed[MaxPartners] = {};
    bool any = false;
    for (int i = 0; i < n; ++i)
        any |= changed[i] = (W.grid().Numbers[cells[i].x][cells[i].y] != 0) != letter;
    // A press on a cell already in the state it paints leaves the picture alone.
    if (!any)
        return;
    // Each step starts from the grid as it is: an undo in the middle of a
    // drag leaves nothing stale to bring back.
    W.document().edit(QStringLiteral("Paint"), [&] {
        for (int i = 0; i < n; ++i) {
            if (!changed[i])
                continue;
            const int x = cells[i].x, y = cells[i].y;
            W.grid().Numbers[x][y] = letter ? NoNumber : 0;
            W.grid().Letters[x][y] = letter ? Blank : 0;
            W.grid().Fixed[x][y] = 0;
            W.grid().Rebus.Set(x, y, {});
            if (!letter)
                W.grid().Marks[x][y] = 0;
        }
    }, PaintStrokeId, stroke_);
}

void PaintTool::Move(MouseButtons held, int, int, int c, int r)
{
    platform::SetCursorShape(W.Image, platform::crDefault);
    if (held.Right && right_)
        PaintCell(MouseButton::Right, c, r);
    else if (held.Left && left_)
        PaintCell(MouseButton::Left, c, r);
}

void PaintTool::Release(MouseButton)
{
    // Any release ends both: the stroke is over.
    left_ = right_ = false;
}

} // namespace quill
