// A rectangle of cells lifted out of a grid: the unit of copy and paste,
// flips, rotations and whole-grid snapshots. Plain data, free of window code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/Grid.h"

namespace quill {

class CellBlock {
public:
    CellBlock() = default;
    // A block of blocked cells.
    CellBlock(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // 0 blocked, Blank an empty letter cell, else a letter.
    std::uint8_t Letter(int x, int y) const { return letters_[Index(x, y)]; }
    bool IsFixed(int x, int y) const { return fixed_[Index(x, y)] != 0; }
    // A fixed mark stays only on a cell holding a letter, as in the grid.
    void Set(int x, int y, std::uint8_t letter, bool fixed = false);

    // The inclusive rectangle (corners in either order), clipped to the
    // grid, as the grid shows it: a floating block where it floats.
    static CellBlock CopyFrom(const Grid& g, int x1, int y1, int x2, int y2);

    // Writes the cells into Letters and Fixed with the top-left corner at
    // (x, y), clipped to the grid. Numbers of the written cells are made
    // to agree with their letters so that Re can renumber next. A floating
    // block is not touched: drop it first if the paste must land under it.
    void PasteInto(Grid& g, int x, int y) const;

    CellBlock FlippedHorizontally() const;  // left and right swap
    CellBlock FlippedVertically() const;    // top and bottom swap
    CellBlock RotatedClockwise() const;
    CellBlock RotatedCounterClockwise() const;

    // Clipboard text: a line a row, '#' blocked, '.' an empty letter cell,
    // else the letter; every row ends in '\n'. Fixed marks are not kept.
    std::string ToText() const;
    // Reads the text form. Rows end in "\n" or "\r\n" and one newline after
    // the last row is allowed. Spaces and tabs at the end of a row are
    // ignored (editors and mail add them); anywhere else a space or a
    // control byte makes the text invalid, since guessing what it meant
    // could shift a row. ASCII letters are uppercased: the dictionary is
    // A-Z. The rows must form a rectangle of 1..100 by 1..100. When the
    // text is no grid, *why (if given) says what is wrong with it.
    static std::optional<CellBlock> FromText(std::string_view text, std::string* why = nullptr);

    // Private clipboard form that keeps fixed marks: "QCB" and a version
    // byte, width and height as 32-bit little-endian, then the letters and
    // then the fixed flags (0 or 1), each row by row.
    std::string ToBytes() const;
    static std::optional<CellBlock> FromBytes(std::string_view bytes);

    bool operator==(const CellBlock& other) const = default;

private:
    std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> letters_;  // row by row
    std::vector<std::uint8_t> fixed_;
};

// The whole grid as it shows, ColCount x RowCount.
CellBlock WholeGrid(const Grid& g);

// Makes the grid the block's size and contents. Cells beyond the new size
// end blocked and unmarked, as ClearLayers leaves them. The block replaces
// what the grid shows, so a floating block is dropped, and a selection
// that no longer fits is cleared. False, and the grid untouched, when the
// block's size is not a grid size (5..100). The caller renumbers.
bool ReplaceGrid(Grid& g, const CellBlock& b);

} // namespace quill
