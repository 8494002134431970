#include "grid/Symmetry.h"

namespace quill {

namespace {

// The image of (x, y); (x, y) itself for None.
CellXY Image(Symmetry s, int cols, int rows, int x, int y)
{
    switch (s) {
    case Symmetry::Rotate180: return {cols - 1 - x, rows - 1 - y};
    case Symmetry::LeftRight: return {cols - 1 - x, y};
    case Symmetry::TopBottom: return {x, rows - 1 - y};
    case Symmetry::None: break;
    }
    return {x, y};
}

// True when (x, y) belongs to the half the pattern is copied from.
bool IsSource(Symmetry s, int cols, int rows, int x, int y)
{
    switch (s) {
    case Symmetry::Rotate180: {
        const int i = x * rows + y;  // column-major; the image is at n - 1 - i
        return i < cols * rows - 1 - i;
    }
    case Symmetry::LeftRight: return x < cols - 1 - x;
    case Symmetry::TopBottom: return y < rows - 1 - y;
    case Symmetry::None: break;
    }
    return false;
}

} // namespace

int Partners(Symmetry s, int cols, int rows, int x, int y, CellXY out[MaxPartners])
{
    if (x < 0 || y < 0 || x >= cols || y >= rows)
        return 0;
    out[0] = {x, y};
    const CellXY image = Image(s, cols, rows, x, y);
    if (image == out[0])
        return 1;
    out[1] = image;
    return 2;
}

void MakeSymmetric(Grid& g, Symmetry s)
{
    g.SelDown();
    const int cols = g.ColCount, rows = g.RowCount;
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) {
            if (!IsSource(s, cols, rows, x, y))
                continue;
            const CellXY t = Image(s, cols, rows, x, y);
            std::uint8_t& letter = g.Letters[t.x][t.y];
            if (g.Letters[x][y] == 0) {
                letter = 0;
                g.Fixed[t.x][t.y] = 0;
                g.Marks[t.x][t.y] = 0;
                g.Rebus.Set(t.x, t.y, {});
                g.Numbers[t.x][t.y] = 0;
            } else if (letter == 0) {
                letter = Blank;
                g.Fixed[t.x][t.y] = 0;
                g.Numbers[t.x][t.y] = NoNumber;
            }
        }
}

bool IsSymmetric(const Grid& g, Symmetry s)
{
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y) {
            const CellXY t = Image(s, g.ColCount, g.RowCount, x, y);
            if ((g.GetA(x, y) == 0) != (g.GetA(t.x, t.y) == 0))
                return false;
        }
    return true;
}

const char* SymmetryName(Symmetry s)
{
    switch (s) {
    case Symmetry::Rotate180: return "rotate180";
    case Symmetry::LeftRight: return "leftright";
    case Symmetry::TopBottom: return "topbottom";
    case Symmetry::None: break;
    }
    return "none";
}

std::optional<Symmetry> SymmetryFromName(std::string_view name)
{
    for (Symmetry s : {Symmetry::None, Symmetry::Rotate180, Symmetry::LeftRight, Symmetry::TopBottom}) {
        const std::string_view want = SymmetryName(s);
        if (name.size() != want.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            const char c = name[i];
            same = (c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) == want[i];
        }
        if (same)
            return s;
    }
    return std::nullopt;
}

} // namespace quill
