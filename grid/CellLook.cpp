#include "grid/CellLook.h"

#include <algorithm>

namespace quill {

CellLook LookOf(const Grid& g, int x, int y, bool withLetters)
{
    CellLook look;
    const std::uint16_t n = g.Get(x, y);
    if (n == 0) {
        // Outside is 0 where the flood from the ring did not reach: enclosed.
        // BlackSquares paints every blocked cell of the grid, not the ring.
        if (g.Outside[x][y] == 0 || (g.BlackSquares && g.InGrid(x, y)))
            look.Fill = CellLook::Ground::Black;
        auto open = [&g](int cx, int cy) { return g.Get(cx, cy) != 0; };
        if (open(x - 1, y)) look.Edges |= CellLook::Left;
        if (open(x + 1, y)) look.Edges |= CellLook::Right;
        if (open(x, y - 1)) look.Edges |= CellLook::Top;
        if (open(x, y + 1)) look.Edges |= CellLook::Bottom;
        if (open(x - 1, y - 1)) look.Edges |= CellLook::TopLeft;
        if (open(x + 1, y - 1)) look.Edges |= CellLook::TopRight;
        if (open(x - 1, y + 1)) look.Edges |= CellLook::BottomLeft;
        if (open(x + 1, y + 1)) look.Edges |= CellLook::BottomRight;
        return look;
    }
    look.Letter = true;
    if (g.Get(x - 1, y) == 0 && g.Get(x + 1, y) == 0 && g.Get(x, y - 1) == 0 && g.Get(x, y + 1) == 0)
        look.Fill = CellLook::Ground::Lone;
    const std::uint8_t marks = g.GetMarks(x, y);
    look.Circled = (marks & MarkCircle) != 0;
    look.Shaded = (marks & MarkShade) != 0;
    look.Number = n == NoNumber ? 0 : n;
    if (withLetters) {
        look.Text = g.CellText(x, y);
        look.Fixed = g.IsFixed(x, y);
        // Capitals of a bold sans face are about 0.7 of their size wide: a
        // rebus of n letters fits in nine tenths of the cell at 1.25 / n.
        if (look.Text.size() > 1)
            look.TextSize = std::min(0.48, 1.25 / static_cast<double>(look.Text.size()));
    }
    return look;
}

} // namespace quill
