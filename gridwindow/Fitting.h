// Fitting a grid window into the frame's child area: the size that shows
// the whole grid where it can, cut to the area with room for scroll bars
// where it cannot, and the position that keeps the window inside.
#pragma once

class QMdiArea;

namespace quill {

class GridView;

enum class FitVariant { Create, ReMake };

struct FitInput {
    // System measures: edge width and height, scroll-bar thickness.
    int EX = 0, EY = 0, HS = 0, VS = 0;
    // The room for child windows.
    int AW = 0, AH = 0;
    // The window's outer bounds now, and what its frame adds to the client
    // size (outer minus client).
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int FrameW = 0, FrameH = 0;
    // The grid, and the picture's size as it stands.
    int ColCount = 0, RowCount = 0, CellWidth = 0, CellHeight = 0;
    int ImageW = 0, ImageH = 0;
};

struct FitBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

FitBounds FitWindow(FitVariant variant, const FitInput& in);

// Reads the measures, the room and the window's bounds, fits, and applies
// the result to the window's frame child.
void FitView(GridView* w, FitVariant variant);

// When the frame's room grows (the frame shown and sized by the desktop
// after a file opened, or made larger), the windows the last fitting cut
// are fitted again.
void RefitWhenRoomGrows(QMdiArea* area);

// Where the frame puts its index-th new child before fitting: a cascade
// down and to the right, starting again at the top-left once it would
// leave the upper-left half of the room.
struct CascadePos { int Left = 0, Top = 0; };
CascadePos CascadeAt(int index, int step, int AW, int AH);

} // namespace quill
