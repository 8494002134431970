// Symmetric patterns: which cells a paint must also paint, and making a
// grid's pattern of blocked and letter cells symmetric.
#pragma once

#include <optional>
#include <string_view>

#include "grid/Grid.h"

namespace quill {

enum class Symmetry { None, Rotate180, LeftRight, TopBottom };

struct CellXY {
    int x = 0;
    int y = 0;
    bool operator==(const CellXY&) const = default;
};

constexpr int MaxPartners = 4;

// The cells a paint at (x, y) paints on a cols x rows grid: (x, y) first,
// then its images, without repeats. 0 when (x, y) lies outside.
int Partners(Symmetry s, int cols, int rows, int x, int y, CellXY out[MaxPartners]);

// Copies the source half's pattern onto the other half: for Rotate180 the
// cells before the centre in column-major order, for LeftRight the left
// half, for TopBottom the top half. An image of a blocked cell is blocked.
// An image of a letter cell keeps its letter and fixed mark if it already
// was a letter cell, else it becomes an empty letter cell: no letter is
// invented or moved. Numbers of the changed cells agree with their letters
// so Re can run next. A floating block is dropped first.
void MakeSymmetric(Grid& g, Symmetry s);

// True when the pattern (blocked vs letter cell, as the grid shows it) is
// symmetric; letters are not compared.
bool IsSymmetric(const Grid& g, Symmetry s);

// Settings names: "none", "rotate180", "leftright", "topbottom".
const char* SymmetryName(Symmetry s);
// Any case of those names; nullopt for anything else.
std::optional<Symmetry> SymmetryFromName(std::string_view name);

} // namespace quill
