// A grid's editable state as a value: the size, every cell's letter,
// fixed mark, circle, shade and rebus, the selection and a floating block's cells. An undo command
// keeps one from before and one from after its edit; restoring either puts
// back exactly what the file would hold and what the window shows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "grid/Grid.h"

namespace quill {

struct GridState {
    std::int32_t Cols = 0;
    std::int32_t Rows = 0;
    bool BlackSquares = false;
    std::vector<std::uint8_t> Letters;  // base layer, Cols x Rows column by column
    std::vector<std::uint8_t> Fixed;
    std::vector<std::uint8_t> Marks;
    // Rebus cells by their index in Letters: few, so kept apart.
    std::vector<std::pair<std::size_t, std::string>> Rebus;
    bool SelActive = false;
    bool SelFloating = false;
    std::int32_t SelX1 = 0, SelY1 = 0, SelX2 = 0, SelY2 = 0;
    std::vector<std::uint8_t> FloatLetters;  // the rectangle's cells when floating
    std::vector<std::uint8_t> FloatFixed;
    std::vector<std::uint8_t> FloatMarks;
    std::vector<std::pair<std::size_t, std::string>> FloatRebus;  // by index in FloatLetters

    static GridState Capture(const Grid& g);

    // Writes the state into g, renumbers, and adds to changed the cells that
    // look different (CellsShown).
    // Numbers follow from the letters: a letter cell gets one, a blocked
    // cell none. The caller lays the window out anew when the size changed.
    void Restore(Grid& g, CellSet& changed) const;

    bool operator==(const GridState&) const = default;
};

// What each cell of a grid shows, taken before a change: compared after
// it, it says which cells must be drawn again.
class CellsShown {
public:
    void Take(const Grid& g);
    // Adds the cells that look different now (letter, tint, ink, marks,
    // rebus, number, outside mark), with their neighbours where a cell was
    // blocked or opened: its outline marks and the lone cell's colour show
    // on them. Every cell after a change of size or black squares.
    void Compare(const Grid& g, CellSet& changed) const;
    bool SizeDiffers(const Grid& g) const { return g.ColCount != cols_ || g.RowCount != rows_; }

private:
    struct Cell {
        std::uint16_t number = 0;
        std::uint8_t letter = 0, marks = 0;
        bool tint = false, ink = false, outside = false;
        char rebus[MaxRebus] = {};
        bool operator==(const Cell&) const = default;
    };
    static Cell Of(const Grid& g, int x, int y);
    int cols_ = 0, rows_ = 0;
    bool black_ = false;
    std::vector<Cell> cells_;  // cols_ x rows_, column by column
};

} // namespace quill
