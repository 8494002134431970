#include "grid/Grid.h"

#include <algorithm>
#include <cstring>

namespace quill {

void RingLayer::Clear() { std::memset(cells, 0, sizeof cells); }

void CellSet::AddAround(int x, int y)
{
    for (int i = std::max(x - 1, -1); i <= std::min(x + 1, RingSide - 2); ++i)
        for (int j = std::max(y - 1, -1); j <= std::min(y + 1, RingSide - 2); ++j)
            cells[i + 1][j + 1] = true;
}

bool CellSet::Empty() const
{
    if (all)
        return false;
    const bool* c = &cells[0][0];
    return std::find(c, c + RingSide * RingSide, true) == c + RingSide * RingSide;
}

Grid::Grid() = default;

std::string_view RebusLayer::At(int x, int y) const
{
    const char* c = cells[x][y];
    std::size_t n = 0;
    while (n < MaxRebus && c[n] != 0)
        ++n;
    return n >= 2 ? std::string_view(c, n) : std::string_view();
}

void RebusLayer::Set(int x, int y, std::string_view letters)
{
    char* c = cells[x][y];
    std::memset(c, 0, MaxRebus);
    if (letters.size() >= 2)
        std::memcpy(c, letters.data(), std::min<std::size_t>(letters.size(), MaxRebus));
}

void RebusLayer::Clear() { std::memset(cells, 0, sizeof cells); }

bool IsRebusText(std::string_view letters)
{
    if (letters.size() < 2 || letters.size() > MaxRebus || letters[0] < 'A' || letters[0] > 'Z')
        return false;
    for (const char c : letters)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

std::string_view Grid::GetRebus(int x, int y) const
{
    if (!InGrid(x, y))
        return {};
    const std::string_view r = (Floats(x, y) ? FloatRebus : Rebus).At(x, y);
    const std::uint8_t a = GetA(x, y);
    if (r.empty() || a == 0 || a == Blank || static_cast<std::uint8_t>(r[0]) != a)
        return {};
    return r;
}

std::string Grid::CellText(int x, int y) const
{
    if (const std::string_view r = GetRebus(x, y); !r.empty())
        return std::string(r);
    const std::uint8_t a = GetA(x, y);
    return a == 0 || a == Blank ? std::string() : std::string(1, static_cast<char>(a));
}

void Grid::SetCellText(int x, int y, std::string_view text)
{
    if (!InGrid(x, y))
        return;
    const bool f = Floats(x, y);
    RingLayer& letters = f ? FloatLetters : Letters;
    letters[x][y] = text.empty() ? Blank : static_cast<std::uint8_t>(text[0]);
    (f ? FloatRebus : Rebus).Set(x, y, text);
    std::uint16_t& n = f ? FloatNumbers[x][y] : Numbers[x][y];
    if (n == 0)
        n = NoNumber;
}

void Grid::ClearLayers()
{
    Letters.Clear();
    Fixed.Clear();
    Marks.Clear();
    Rebus.Clear();
    std::memset(Numbers, 0, sizeof Numbers);
}

std::uint16_t Grid::Get(int x, int y) const
{
    if (!InGrid(x, y))
        return 0;
    return Floats(x, y) ? FloatNumbers[x][y] : Numbers[x][y];
}

void Grid::SetNumber(int x, int y, std::uint16_t v)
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

void Grid::Number(CellSet* changed)
{
    // Only the cells whose outside mark changed need drawing.
    std::uint8_t oldOutside[RingSide][RingSide];  // [x + 1][y + 1], taken only for a set
    if (changed)
        std::memcpy(oldOutside, Outside.cells, sizeof oldOutside);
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
                SetNumber(x, y, (across || down) ? ++counter : NoNumber);
            }
            if (changed && (Letters[x][y] != b || Get(x, y) != a || Outside[x][y] != oldOutside[x + 1][y + 1]))
                changed->Add(x, y);
        }
    }
}

bool ToggleMark(Grid& g, int x1, int y1, int x2, int y2, std::uint8_t mark)
{
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), g.ColCount - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), g.RowCount - 1);
    bool any = false, all = true;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (g.GetA(x, y) != 0) {
                any = true;
                all = all && (g.GetMarks(x, y) & mark);
            }
    if (!any)
        return false;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (g.GetA(x, y) != 0)
                g.SetMarks(x, y, all ? g.GetMarks(x, y) & ~mark : g.GetMarks(x, y) | mark);
    return true;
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
            Marks[x][y] = FloatMarks[x][y];
            std::memcpy(Rebus.cells[x][y], FloatRebus.cells[x][y], MaxRebus);
        }
    SelFloating = false;
}

} // namespace quill
