// The Across Lite .puz file: a 52-byte header, the solution and player
// grids, NUL-terminated ISO-8859-1 strings, then optional extra sections.
// Encoded and decoded in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "grid/Grid.h"

namespace quill {

// The checksum every .puz checksum is built from.
std::uint16_t PuzChecksum(const std::uint8_t* data, std::size_t size, std::uint16_t seed);

// The grid's entries (numbered afresh) get their clues from withClues by
// start and direction. Without the solution the solution grid holds '-'
// for every letter cell, as it does for an empty cell of the grid. Text
// beyond ISO-8859-1 becomes '?', and a warning says so.
std::vector<std::uint8_t> WritePuz(const Grid& g, const PuzzleInfo& info,
                                   const std::vector<Entry>& withClues, bool solution = true,
                                   std::vector<std::string>* warnings = nullptr);

// Reads into g (letters only; the caller renumbers with Re), info and
// entries (with their clues). Wrong checksums add a warning and the file
// still opens; what the grid model cannot hold is refused.
ReadResult ReadPuz(const std::uint8_t* data, std::size_t size, Grid& g, PuzzleInfo& info,
                   std::vector<Entry>& entries, std::vector<std::string>& warnings);

} // namespace quill
