// The open .ipuz crossword format (JSON, version 2, kind crossword).
#pragma once

#include <string>
#include <vector>

#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "grid/Grid.h"

namespace quill {

// The grid's entries (numbered afresh) get their clues from withClues by
// start and direction. Without the solution, no "solution" member is written.
std::string WriteIpuz(const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& withClues,
                      bool solution = true);

// Reads into g (letters only; the caller renumbers with Re), info and
// entries with their clues. What the grid model cannot hold is refused.
ReadResult ReadIpuz(const std::string& text, Grid& g, PuzzleInfo& info,
                    std::vector<Entry>& entries, std::vector<std::string>& warnings);

} // namespace quill
