// The .ipuz importer as Open uses it (ReadForeign, then numbering and clues).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/IpuzFormat.h"
#include "fuzz/FuzzSupport.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto g = std::make_unique<Grid>();
    PuzzleInfo info;
    std::vector<Entry> entries;
    std::vector<std::string> warnings;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ReadResult r = ReadIpuz(text, *g, info, entries, warnings);
    FUZZ_CHECK(r.ok() == r.Message.empty(), "status and message disagree: %s", r.Message.c_str());
    if (!r.ok()) {
        FUZZ_CHECK(entries.empty(), "a refused file left %zu entries", entries.size());
        return 0;
    }
    g->Re(ReAll, 0);
    std::vector<Entry> own = Entries(*g);
    TakeClues(own, entries);
    ClueSet clues;
    for (const Entry& e : own)
        if (!e.Clue.empty())
            clues.Add(e);
    return 0;
}
