// What the .puz and .ipuz targets check once a file is read: a refused file
// leaves no entries, and one that reads numbers and takes its clues as Open
// does. The .puz reader converts its text, so it must always give UTF-8.
#pragma once

#include <string>
#include <vector>

#include "files/Puzzle.h"
#include "fuzz/FuzzSupport.h"

namespace quill {

inline void CheckImported(const ReadResult& r, Grid& g, const PuzzleInfo& info, std::vector<Entry>& entries,
                          bool textIsUtf8)
{
    FUZZ_CHECK(r.ok() == r.Message.empty(), "status and message disagree: %s", r.Message.c_str());
    if (!r.ok()) {
        FUZZ_CHECK(entries.empty(), "a refused file left %zu entries", entries.size());
        return;
    }
    if (textIsUtf8)
        FUZZ_CHECK(IsValidUtf8(info.Title) && IsValidUtf8(info.Notes), "text is not UTF-8");
    g.Number();
    std::vector<Entry> own = Entries(g);
    TakeClues(own, entries);
    ClueSet clues;
    for (const Entry& e : own) {
        if (textIsUtf8)
            FUZZ_CHECK(IsValidUtf8(e.Clue), "clue is not UTF-8");
        if (!e.Clue.empty())
            clues.Add(e);
    }
}

} // namespace quill
