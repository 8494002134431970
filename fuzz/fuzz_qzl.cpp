// The .qzl reader with every block, as Open uses it: read, then number the
// grid and list its entries as the window does.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "fuzz/FuzzSupport.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto g = std::make_unique<Grid>();
    PuzzleInfo info;
    ClueSet clues;
    ViewOptions view;
    int layouts = 0;
    const ReadResult r = ReadCrossword(*g, data, size, [&] { ++layouts; }, &info, &clues, &view);
    FUZZ_CHECK(r.ok() == r.Message.empty(), "status and message disagree: %s", r.Message.c_str());
    FUZZ_CHECK(g->ColCount >= MinSide && g->ColCount <= MaxSide && g->RowCount >= MinSide
                   && g->RowCount <= MaxSide,
               "grid size %d x %d", g->ColCount, g->RowCount);
    FUZZ_CHECK(view.CellSize >= MinCellSize && view.CellSize <= MaxCellSize, "cell size %d", view.CellSize);
    if (!r.ok())
        return 0;
    FUZZ_CHECK(IsValidUtf8(info.Title) && IsValidUtf8(info.Author) && IsValidUtf8(info.Copyright)
                   && IsValidUtf8(info.Notes),
               "properties are not UTF-8");
    g->Number();
    for (const Entry& e : Entries(*g))
        (void)clues.Find(e);
    return 0;
}
