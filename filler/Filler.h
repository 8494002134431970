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

// The search keeps its per-call state in frames set aside once, one per
// nesting level, so that the deepest chain of a 100 x 100 grid fits. Each
// level of FillH/FillV is a distinct slot in progress, of at least two
// cells: at most 33 per row and 33 per column.
constexpr int MaxFillLevels = 2 * MaxSide * ((MaxSide + 1) / 3);
// Levels of one look-ahead: Method + 1 of them.
constexpr int MaxLookLevels = 64;

// Levels the placement search may use (tests lower it); clamped to
// 0..MaxFillLevels. A search that needs more sets StopState to StopTooDeep.
void SetFillLevelLimit(int levels);
int FillLevelLimit();
// Deepest nesting of FillH/FillV since the last ResetSearchLevels.
int DeepestFillLevel();
// Frees every level, as a run starts: a search that an exception from the
// progress services cut short has not given its levels back.
void ResetSearchLevels();

} // namespace quill
