// How one cell of a grid looks when drawn, whatever draws it: the window's
// bitmap, the printer, PDF, SVG and PNG all paint from this, so a feature of
// a cell is decided once. Free of window code; colours are the painter's.
#pragma once

#include <cstdint>
#include <string>

#include "grid/Grid.h"

namespace quill {

struct CellLook {
    enum class Ground {
        Blank,  // a letter cell, or a blocked cell outside the shape
        Black,  // a blocked cell enclosed by the shape (any, with black squares)
        Lone,   // a letter cell no letter cell touches: shown as a warning
    };
    bool Letter = false;       // a letter cell: framed, may hold a number and text
    Ground Fill = Ground::Blank;
    bool Shaded = false;       // a shaded letter cell's ground is grey
    bool Circled = false;      // a circle inside the frame
    std::uint16_t Number = 0;  // clue number, 0 for none
    std::string Text;          // the letter(s) shown, empty for none
    bool Fixed = false;        // typed by the user: ink of its own
    // The text's size as a share of the cell side: a rebus shrinks to fit.
    double TextSize = 0.48;
    // A blocked cell marks the sides and corners that face letter cells:
    // the shape's outline (black on black unless a tint shows it). Bits of Edge.
    std::uint8_t Edges = 0;

    enum Edge : std::uint8_t {
        Left = 1, Right = 2, Top = 4, Bottom = 8,
        TopLeft = 16, TopRight = 32, BottomLeft = 64, BottomRight = 128,
    };
};

// The cell (x, y) as the grid shows it (a floating block where it floats),
// with its letters when withLetters, else the blank puzzle.
CellLook LookOf(const Grid& g, int x, int y, bool withLetters = true);

} // namespace quill
