// Patterns a new grid may start from: an empty grid of any size, and
// blocked patterns in the American and British styles.
#pragma once

#include <string>
#include <vector>

#include "grid/Grid.h"

namespace quill {

struct GridTemplate {
    std::string Name;
    // Rows from the top, '#' blocked and '.' a letter cell; empty for the
    // empty grid, whose size is chosen.
    std::vector<std::string> Rows;

    bool Sized() const { return Rows.empty(); }
    int Columns() const { return Rows.empty() ? 0 : static_cast<int>(Rows.front().size()); }
    int RowCount() const { return static_cast<int>(Rows.size()); }
};

// The library, the empty grid first.
const std::vector<GridTemplate>& GridTemplates();

// Makes g the template's pattern with every letter cell empty, numbered;
// the empty grid takes cols x rows (limited to MinSide..MaxSide). The view
// settings (cell size, lines) are left as they are.
void ApplyTemplate(Grid& g, const GridTemplate& t, int cols = 15, int rows = 15);

} // namespace quill
