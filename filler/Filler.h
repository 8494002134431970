// The filler's search: placement (FillH/FillV), look-ahead (_FillH/_FillV)
// and removal (ClearH/ClearV). H works on across slots, V on down slots.
#pragma once

#include "grid/Grid.h"

namespace quill {

bool FillH(Grid& g, int X, int Y);
bool FillV(Grid& g, int X, int Y);
bool _FillH(Grid& g, int X, int Y, int depth);
bool _FillV(Grid& g, int X, int Y, int depth);
void ClearH(Grid& g, int X, int Y);
void ClearV(Grid& g, int X, int Y);

} // namespace quill
