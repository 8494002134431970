// The filler's search: placement (FillH/FillV), look-ahead (LookAheadH/LookAheadV)
// and removal (ClearH/ClearV). H works on across slots, V on down slots.
// Each call works in the run's state.
#pragma once

#include "filler/FillState.h"
#include "grid/Grid.h"

namespace quill {

bool FillH(FillState& s, Grid& g, int X, int Y);
bool FillV(FillState& s, Grid& g, int X, int Y);
bool LookAheadH(FillState& s, Grid& g, int X, int Y, int depth);
bool LookAheadV(FillState& s, Grid& g, int X, int Y, int depth);
void ClearH(FillState& s, Grid& g, int X, int Y);
void ClearV(FillState& s, Grid& g, int X, int Y);

// The search keeps its per-call state in frames set aside once per run,
// one per nesting level, so that the deepest chain of a 100 x 100 grid
// fits. Each level of FillH/FillV is a distinct slot in progress, of at
// least two cells: at most 33 per row and 33 per column.
constexpr int MaxFillLevels = 2 * MaxSide * ((MaxSide + 1) / 3);
// Levels of one look-ahead: Method + 1 of them.
constexpr int MaxLookLevels = 64;

} // namespace quill
