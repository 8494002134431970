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
    // look different (every cell after a change of size or black squares).
    // Numbers follow from the letters: a letter cell gets one, a blocked
    // cell none. The caller lays the window out anew when the size changed.
    void Restore(Grid& g, CellSet& changed) const;

    bool operator==(const GridState&) const = default;
};

} // namespace quill
