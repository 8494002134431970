// The frames of the classic search, one per nesting level, kept off the
// call stack and out of the hot loops: the state makes them once.
#pragma once

#include <cstdint>

#include "filler/Filler.h"
#include "filler/Slots.h"

namespace quill {

struct LookFrame {
    std::uint8_t Pattern[slots::MaxSlot];  // crossed cells' letters, blanks elsewhere
    bool Pinned[slots::MaxSlot];           // Cover was 2: a placement in progress crosses here
    bool Crossed[slots::MaxSlot];
};

constexpr int MaxTried = 140;

struct Crossing {
    std::int32_t Weight;
    std::int32_t Pos;  // column of an across slot's cell, row of a down slot's
};

struct FillFrame {
    std::uint8_t Pattern[slots::MaxSlot];  // the slot as read at entry
    bool Pinned[slots::MaxSlot];           // Cover was 2: a placement in progress crosses here
    Crossing Crossings[MaxWordLen];
    // Remembered failures, at full slot length: a cut pattern would skip
    // candidates that differ only beyond the cut.
    std::uint8_t TriedPatterns[MaxTried][MaxWordLen];
    std::int32_t TriedCount;
    std::uint8_t Candidate[MaxWordLen];
};

struct Removing {
    std::int16_t X, Y;  // first cell of the slot
    std::int16_t Len;
    std::int16_t At;    // next cell to look at
    bool Across;
    bool Visited;       // the crossing word at cell At has been dealt with
};

struct SearchFrames {
    // Provided, so that even a value-initialisation leaves the frames
    // uninitialised: most are never touched, and a page never touched
    // costs nothing.
    SearchFrames() {}

    FillFrame Fill[MaxFillLevels];
    int FillLevel = 0;
    int LevelLimit = MaxFillLevels;
    int Deepest = 0;

    LookFrame Look[MaxLookLevels];
    int LookLevel = 0;

    // Every open removal is a distinct placed word, and a grid holds fewer
    // placed words than the search has levels.
    Removing Open[MaxFillLevels + 1];
    int Top = 0;
};

} // namespace quill
