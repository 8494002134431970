// The .qzl crossword file: a 15-byte magic and tagged blocks, integers
// 32-bit little-endian. Encoded and decoded in memory, so that the file
// commands can write through an atomic save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grid/Grid.h"

namespace quill {

inline constexpr char QzlMagic[] = "VANTORQUADRELLO";
inline constexpr char GridTag[] = "CROSSWORD_1.1";
inline constexpr char OptionsTag[] = "QXOPTIONS_1.1";
// Optional: which letters the user fixed. Written only when there are any,
// so a grid without them gives the same bytes as before; older readers skip it.
inline constexpr char FixedTag[] = "QXFIXEDLT_1.1";
// Optional: blocked cells are all drawn black (Grid::BlackSquares). Written
// only when on; its body is one integer, 1.
inline constexpr char BlackSquaresTag[] = "QXBLACKSQ_1.1";

// The grid block holds each cell as GetA shows it; a fixed-letters block
// follows the options block when any letter is fixed, then a black-squares
// block when that is on.
std::vector<std::uint8_t> WriteCrossword(const Grid& g, std::int32_t cellSize, bool showLines);

enum class ReadStatus {
    Ok,
    NotCrossword,  // too short for the magic, or another magic
    Truncated,     // the file ends inside a tag or a field
    BadValue,      // a size, cell size or block length out of range
};

struct ReadResult {
    ReadStatus Status = ReadStatus::Ok;
    std::string Message;  // empty when Ok; says what is wrong otherwise
    bool ok() const { return Status == ReadStatus::Ok; }
};

// Reads into g; BlackSquares is off unless the file has its block. onOptions runs after each options block has been applied
// (the window lays itself out anew there); it may be empty.
ReadResult ReadCrossword(Grid& g, const std::uint8_t* data, std::size_t size,
                         const std::function<void()>& onOptions = {});

} // namespace quill
