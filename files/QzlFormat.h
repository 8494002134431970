// The .qzl crossword file: a 15-byte magic and tagged blocks, integers
// 32-bit little-endian. Encoded and decoded in memory, so that the file
// commands can write through an atomic save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/Puzzle.h"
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

// Optional: title, author, copyright and notes, each a length and UTF-8
// bytes. Written only when one of them is set.
inline constexpr char PropsTag[] = "QXPROPS___1.1";
// Optional: a count, then for each clued entry x, y, across (0 or 1),
// length, the answer (length and bytes, '?' for an empty cell) and the clue
// (length and UTF-8 bytes). Written only when a clue is non-empty. When any
// clue is a draft, a count and the drafts' places among the entries (0
// first) follow the last entry; readers before them skip them.
inline constexpr char CluesTag[] = "QXCLUES___1.1";

// Optional: circled and shaded cells. Body W, H, then W x H bytes column
// by column (MarkCircle | MarkShade). Written only when a cell is marked.
inline constexpr char MarksTag[] = "QXMARKS___1.1";
// Optional: rebus cells. Body: a count, then for each x, y and the letters
// (length 2..8 and bytes; the grid block holds the first). Written only
// when there is one.
inline constexpr char RebusTag[] = "QXREBUS___1.1";
// Optional: the solving apps' fields of PuzzleInfo: flags (1 diagramless,
// 2 UTF-8 text), then the timer (length and bytes). Written only when one
// is set.
inline constexpr char SolvingTag[] = "QXSOLVING_1.1";
// Optional, after the clues: labels shown for entries' numbers. Body: a
// count, then for each the entry (x, y, across, length, answer as in the
// clues block) and the label (length and UTF-8 bytes). Written only when
// there is one.
inline constexpr char LabelsTag[] = "QXLABELS__1.1";
// Optional, after the labels: clues over several entries. Body: a count,
// then for each the entry holding the clue, the number of entries it runs
// on into and those entries, each as in the labels block. Written only
// when there is one.
inline constexpr char LinksTag[] = "QXLINKS___1.1";

// How the file says its grid is shown (the options block): the window's
// cell side and lines, kept beside the crossword, not in it.
struct ViewOptions {
    std::int32_t CellSize = 25;
    bool ShowLines = true;
};

// The grid block holds each cell as GetA shows it; a fixed-letters block
// follows the options block when any letter is fixed, then a black-squares
// block when that is on, then the marks and rebus blocks when any cell
// has them, then the properties, solving and clues blocks when given and
// not empty, and the labels and links blocks when there are any.
std::vector<std::uint8_t> WriteCrossword(const Grid& g, const ViewOptions& view,
                                         const PuzzleInfo* info = nullptr,
                                         const ClueSet* clues = nullptr);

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
// As above, and fills info and clues (when not null) from their blocks;
// they are emptied first, so a file without them leaves them empty. view
// (when not null) takes each options block before onOptions runs, and is
// left as it was by a file without one.
ReadResult ReadCrossword(Grid& g, const std::uint8_t* data, std::size_t size,
                         const std::function<void()>& onOptions, PuzzleInfo* info,
                         ClueSet* clues, ViewOptions* view = nullptr);

} // namespace quill
