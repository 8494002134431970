#include "grid/Grid.h"

#include <cstring>

namespace quill {

void RingLayer::Clear() { std::memset(cells, 0, sizeof cells); }

void GridPainter::RePMarked(const bool (&cells)[RingSide][RingSide])
{
    for (int y = 0; y < RingSide; ++y)
        for (int x = 0; x < RingSide; ++x)
            if (cells[x][y])
                ReP(x - 1, y - 1);
}

Grid::Grid() = default;

void Grid::ClearLayers()
{
    Letters.Clear();
    Fixed.Clear();
    std::memset(Numbers, 0, sizeof Numbers);
}

std::uint16_t Grid::Get(int x, int y) const
{
    if (!InGrid(x, y))
        return 0;
    return Floats(x, y) ? FloatNumbers[x][y] : Numbers[x][y];
}

void Grid::_Set(int x, int y, std::uint16_t v)
{
    if (!InGrid(x, y))
        return;
    if (Floats(x, y))
        FloatNumbers[x][y] = v;
    else
        Numbers[x][y] = v;
}

std::uint8_t Grid::GetA(int x, int y) const
{
    if (!InGrid(x, y))
        return 0;
    return Floats(x, y) ? FloatLetters[x][y] : Letters[x][y];
}

std::int16_t Grid::GetC(int x, int y) const
{
    if (x < -1 || y < -1 || x > ColCount || y > RowCount)
        return 1;
    return Outside[x][y];
}

// Flood fill with an explicit stack: a recursive walk would nest once per
// cell, over ten thousand deep on the largest grid. A cell is marked when
// it is pushed, so the stack never holds more than the region's cells.
void Grid::CellFill(int x, int y)
{
    struct Cell { std::int16_t x, y; };
    // On the stack of whichever thread numbers this grid; left uninitialised.
    Cell stack[RingSide * RingSide];
    int top = 0;

    auto visit = [&](int cx, int cy) {
        if (Get(cx, cy) != 0 || GetC(cx, cy) != 0)
            return;
        Outside[cx][cy] = 1;
        stack[top++] = {static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy)};
    };

    visit(x, y);
    while (top > 0) {
        const Cell c = stack[--top];
        if (c.x >= 0) visit(c.x - 1, c.y);
        if (c.y >= 0) visit(c.x, c.y - 1);
        if (c.x < ColCount) visit(c.x + 1, c.y);
        if (c.y < RowCount) visit(c.x, c.y + 1);
    }
}

void Grid::Re(int X, int Y)
{
    // Only the cells whose outside mark changed need drawing.
    RingLayer oldOutside;
    std::memcpy(oldOutside.cells, Outside.cells, sizeof Outside.cells);
    Outside.Clear();
    CellFill(-1, -1);

    std::uint16_t counter = 0;
    for (int y = 0; y < RowCount; ++y) {
        for (int x = 0; x < ColCount; ++x) {
            const std::uint16_t a = Get(x, y);
            const std::uint8_t b = GetA(x, y);
            if (a != 0) {
                const bool across = Get(x - 1, y) == 0 && Get(x + 1, y) != 0;
                const bool down = Get(x, y - 1) == 0 && Get(x, y + 1) != 0;
                _Set(x, y, (across || down) ? ++counter : NoNumber);
            }
            if (!Painter)
                continue;
            if (x == X && y == Y)
                Painter->ReP9(x, y);
            else if (Letters[x][y] != b || Get(x, y) != a || Outside[x][y] != oldOutside[x][y]
                     || X == ReAll || (X == ReFiller && Letters[x][y] != 0))
                Painter->ReP(x, y);
        }
    }
    if (Painter && X != ReMoved && X != ReFiller)
        Painter->ShowPicture();
}

void Grid::SelDown()
{
    if (!SelFloating)
        return;
    for (int x = SelMinX(); x <= SelMaxX(); ++x)
        for (int y = SelMinY(); y <= SelMaxY(); ++y) {
            Letters[x][y] = FloatLetters[x][y];
            Numbers[x][y] = FloatNumbers[x][y];
            Fixed[x][y] = FloatFixed[x][y];
        }
    SelFloating = false;
}

} // namespace quill
