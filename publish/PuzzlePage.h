// The printed puzzle: a page with the title, author, the empty numbered
// grid and the clues in columns, and a page with the solution.
#pragma once

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace quill {

class Grid;
struct PuzzleInfo;
struct Entry;

// Paints the puzzle page, then (when withSolution) the solution page, on a
// printer or PDF writer. The entries are numbered afresh from the grid and
// take their clues from withClues by start and direction.
// False when no painter could be opened on the device.
bool PaintPuzzle(QPagedPaintDevice& device, const Grid& g, const PuzzleInfo& info,
                 const std::vector<Entry>& withClues, bool withSolution = true);

// The same on a painter already open on the device.
void PaintPuzzle(QPainter& p, QPagedPaintDevice& device, const Grid& g, const PuzzleInfo& info,
                 const std::vector<Entry>& withClues, bool withSolution = true);

} // namespace quill
