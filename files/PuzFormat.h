// The Across Lite .puz file: a 52-byte header, the solution and player
// grids, NUL-terminated strings (Windows-1252; UTF-8 from version 2.0),
// then optional extra sections: rebus (GRBS, RTBL), timer (LTIM), circles
// (GEXT).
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
// for every letter cell, as it does for an empty cell of the grid, and no
// rebus is written. Text beyond Windows-1252 becomes '?' (unless info asks
// for UTF-8), and a warning says so, as it does for shading, which the
// format cannot hold.
std::vector<std::uint8_t> WritePuz(const Grid& g, const PuzzleInfo& info,
                                   const std::vector<Entry>& withClues, bool solution = true,
                                   std::vector<std::string>* warnings = nullptr);

// Reads into g (letters, circles, rebus; the caller renumbers with Re),
// info and entries (with their clues). Bytes before the magic are skipped;
// a scrambled solution is unlocked by the key its checksum names, or left
// blank. Wrong checksums add a warning and the file still opens; what the
// grid model cannot hold is refused.
ReadResult ReadPuz(const std::uint8_t* data, std::size_t size, Grid& g, PuzzleInfo& info,
                   std::vector<Entry>& entries, std::vector<std::string>& warnings);

} // namespace quill
