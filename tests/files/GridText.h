// Grids drawn as text for the file-format tests: '#' blocked, '.' an empty
// letter cell, any other character that letter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "grid/Grid.h"

namespace quill::gridtext {

inline std::unique_ptr<Grid> MakeGrid(const std::vector<std::string>& rows)
{
    auto g = std::make_unique<Grid>();
    g->ClearLayers();
    g->ColCount = static_cast<int>(rows[0].size());
    g->RowCount = static_cast<int>(rows.size());
    for (int y = 0; y < g->RowCount; ++y)
        for (int x = 0; x < g->ColCount; ++x) {
            const char c = rows[y][x];
            g->Letters[x][y] = c == '#' ? 0 : c == '.' ? Blank : static_cast<std::uint8_t>(c);
            g->Numbers[x][y] = c == '#' ? 0 : NoNumber;
        }
    g->Re(0, 0);
    return g;
}

// The grid as it shows, in the same notation.
inline std::vector<std::string> Rows(const Grid& g)
{
    std::vector<std::string> rows;
    for (int y = 0; y < g.RowCount; ++y) {
        std::string r;
        for (int x = 0; x < g.ColCount; ++x) {
            const std::uint8_t a = g.GetA(x, y);
            r += a == 0 ? '#' : a == Blank ? '.' : static_cast<char>(a);
        }
        rows.push_back(r);
    }
    return rows;
}

} // namespace quill::gridtext
