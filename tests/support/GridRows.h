// Grids written as rows of text, for every test that needs a shape: '#' a
// blocked cell, '.' an empty letter cell, any other character that letter.
// Core only, so that window and core tests share it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/Grid.h"

namespace quill::testing {

// Writes the rows into g with their top left corner at (x0, y0); cells
// outside them keep what they held. Nothing is numbered.
inline void PutRows(Grid& g, const std::vector<std::string>& rows, int x0 = 0, int y0 = 0)
{
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            g.Letters[x0 + x][y0 + y] = c == '#' ? 0 : c == '.' ? Blank : static_cast<std::uint8_t>(c);
            g.Numbers[x0 + x][y0 + y] = c == '#' ? 0 : NoNumber;
        }
}

// A grid of the rows' size, numbered.
inline std::unique_ptr<Grid> GridFromRows(const std::vector<std::string>& rows)
{
    auto g = std::make_unique<Grid>();
    g->ColCount = static_cast<int>(rows.at(0).size());
    g->RowCount = static_cast<int>(rows.size());
    PutRows(*g, rows);
    g->Number();
    return g;
}

// The grid as it shows (a floating block where it floats), in the same notation.
inline std::vector<std::string> RowsOf(const Grid& g)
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

} // namespace quill::testing
