// The puzzle as plain text: properties, the grid, the clue lists.
#pragma once

#include <string>
#include <vector>

#include "files/Puzzle.h"
#include "grid/Grid.h"

namespace quill {

// Title and author lines when set, a blank line, one line a row ('#'
// blocked; the letter, or '.' when empty or without the solution), then
// "Across" and "Down" lists of "1. Clue text (5)", the notes under a
// "Notes" line and the copyright. The entries are taken
// afresh from the grid; their clues from withClues by start and direction.
std::string ExportText(const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& withClues,
                       bool solution);

} // namespace quill
