// Slot walking shared by the filler's parts. A slot is a run of letter
// cells in one direction; the filler's pairs (FillH/FillV, LookAheadH/LookAheadV,
// ClearH/ClearV) are one procedure instantiated for Across and for Down.
#pragma once

#include <cstdint>
#include <type_traits>

#include "dictionary/Dictionary.h"
#include "grid/Grid.h"

namespace quill::slots {

// Slots never exceed the grid's side.
constexpr int MaxSlot = MaxSide;

struct Across {
    static constexpr int dx = 1, dy = 0;
    static constexpr bool IsAcross = true;
};
struct Down {
    static constexpr int dx = 0, dy = 1;
    static constexpr bool IsAcross = false;
};
template <class D>
using Perp = std::conditional_t<D::IsAcross, Down, Across>;

// Only cells inside the grid count: content that a larger size left beyond
// the last column or row is never part of a slot.
inline bool IsLetter(const Grid& g, int x, int y)
{
    return static_cast<unsigned>(x) < static_cast<unsigned>(g.ColCount)
        && static_cast<unsigned>(y) < static_cast<unsigned>(g.RowCount) && g.Letters[x][y] != 0;
}

// A cell of a D slot is crossed when a perpendicular neighbour is a letter cell.
template <class D>
inline bool Crossed(const Grid& g, int x, int y)
{
    return IsLetter(g, x - D::dy, y - D::dx) || IsLetter(g, x + D::dy, y + D::dx);
}

// Steps back from a letter cell to the first cell of its D slot.
template <class D>
inline void ToStart(const Grid& g, int& x, int& y)
{
    while (IsLetter(g, x - D::dx, y - D::dy)) {
        x -= D::dx;
        y -= D::dy;
    }
}

// Number of crossed cells of the D slot through a letter cell.
template <class D>
inline int CrossedCells(const Grid& g, int x, int y)
{
    ToStart<D>(g, x, y);
    int n = 0;
    for (; IsLetter(g, x, y); x += D::dx, y += D::dy)
        n += Crossed<D>(g, x, y) ? 1 : 0;
    return n;
}

// True when the bytes agree with the word wherever the pattern is not blank.
inline bool Fits(const std::uint8_t* pattern, const std::uint8_t* word, int len)
{
    for (int i = 0; i < len; ++i)
        if (pattern[i] != Blank && pattern[i] != word[i])
            return false;
    return true;
}

} // namespace quill::slots
