// A grid drawn through any QPainter, cell for cell as the grid window draws
// its bitmap, for the printer, PDF, SVG and images.
#pragma once

#include <QSize>

class QPainter;

namespace quill {

class Grid;

struct PictureStyle {
    int Cell = 25;             // cell side in the painter's units
    bool WithLetters = true;   // false: the blank puzzle, numbers only
    bool TwoInks = true;       // fixed letters black, filled ones blue; false: all black
    bool Lines = true;         // the lines between letter cells, as the window shows them
};

// The outline around the shape lies outside the cells, in a margin this
// wide on every side: with each cell's own frame it is thicker than the
// line between two letter cells.
constexpr int PictureBorder = 2;

// The cells and the margin around them.
QSize PictureSize(const Grid& g, int cell);

// Draws the cells 0..ColCount-1, 0..RowCount-1 with the grid's top-left at
// the painter's origin, and the outline in the margin around them (at
// negative coordinates on the left and top). No selection or cursor tint:
// what gets published.
void DrawGrid(QPainter& p, const Grid& g, const PictureStyle& style = {});

// The whole picture, margin included, with its top-left at the origin.
void DrawPicture(QPainter& p, const Grid& g, const PictureStyle& style = {});

} // namespace quill
