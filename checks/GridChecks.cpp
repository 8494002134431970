#include "checks/GridChecks.h"

#include <algorithm>
#include <array>

namespace quill {

namespace {

// Labels each letter cell with its group's index; returns the group sizes.
// The walk keeps its own stack: a grid of 100 x 100 is one group of 10,000.
std::vector<int> Groups(const Grid& g, std::array<std::array<int, LayerSide>, LayerSide>& group)
{
    for (auto& column : group)
        column.fill(-1);
    std::vector<int> sizes;
    std::vector<CellXY> stack;
    stack.reserve(static_cast<std::size_t>(g.ColCount) * static_cast<std::size_t>(g.RowCount));
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y) {
            if (g.GetA(x, y) == 0 || group[x][y] >= 0)
                continue;
            const int id = static_cast<int>(sizes.size());
            sizes.push_back(0);
            group[x][y] = id;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const CellXY c = stack.back();
                stack.pop_back();
                ++sizes.back();
                const CellXY next[4] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
                for (const CellXY n : next)
                    if (g.InGrid(n.x, n.y) && g.GetA(n.x, n.y) != 0 && group[n.x][n.y] < 0) {
                        group[n.x][n.y] = id;
                        stack.push_back(n);
                    }
            }
        }
    return sizes;
}

} // namespace

GridReport CheckGrid(const Grid& g, Symmetry s, const WordLookup& listed)
{
    GridReport r;
    const std::vector<Entry> entries = Entries(g);
    r.Words = static_cast<int>(entries.size());
    long letters = 0;
    for (const Entry& e : entries) {
        letters += e.Length;
        if (e.Length < 3)
            r.Short.push_back(e);
    }
    r.AverageLength = entries.empty() ? 0.0 : static_cast<double>(letters) / static_cast<double>(entries.size());

    auto open = [&g](int x, int y) { return g.InGrid(x, y) && g.GetA(x, y) != 0; };
    for (int y = 0; y < g.RowCount; ++y)
        for (int x = 0; x < g.ColCount; ++x) {
            const std::uint8_t a = g.GetA(x, y);
            if (a == 0) {
                ++r.Blocks;
                continue;
            }
            ++r.LetterCells;
            r.Filled += a != Blank;
            const bool across = open(x - 1, y) || open(x + 1, y);
            const bool down = open(x, y - 1) || open(x, y + 1);
            if (!across || !down)
                r.Unchecked.push_back({x, y});
        }

    static thread_local std::array<std::array<int, LayerSide>, LayerSide> group;
    const std::vector<int> sizes = Groups(g, group);
    if (sizes.size() > 1) {
        const int main = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
        for (int y = 0; y < g.RowCount; ++y)
            for (int x = 0; x < g.ColCount; ++x)
                if (open(x, y) && group[x][y] != main)
                    r.CutOff.push_back({x, y});
    }

    r.Checked = s;
    if (s != Symmetry::None)
        for (int y = 0; y < g.RowCount; ++y)
            for (int x = 0; x < g.ColCount; ++x) {
                CellXY p[MaxPartners];
                const int n = Partners(s, g.ColCount, g.RowCount, x, y, p);
                // Each pair once: from the cell that comes first, row by row.
                for (int i = 1; i < n; ++i)
                    if ((p[i].y > y || (p[i].y == y && p[i].x > x)) && open(x, y) != open(p[i].x, p[i].y)) {
                        r.Asymmetric.push_back({x, y});
                        break;
                    }
            }
    if (listed)
        r.Given = GivenEntriesToName(g, listed);
    return r;
}

} // namespace quill
