// The Smart fill: a constraint search that keeps fixed letters, can refill
// only a region, never places a word twice, favours the word list's earlier
// (better) words, and says why when no fill exists.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "grid/Grid.h"

namespace quill {

class PatternIndex;

constexpr std::int32_t MethodSmart = 4;

// Cell bounds of a region to refill, inclusive.
struct FillRegion {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

enum class SmartOutcome { Yes, No, NothingToFill, Stopped };

struct SmartResult {
    SmartOutcome Outcome = SmartOutcome::NothingToFill;
    // With No: why, naming a slot by its clue number and direction.
    std::string Reason;
    double Seconds = 0;
    std::uint64_t Steps = 0;  // choices made by every search together
};

// What a progress call sees.
struct SmartProgress {
    std::uint64_t Steps = 0;  // choices made so far by every search together
    // The words one search has placed so far, blank elsewhere; valid for
    // the call only. It is the grid SmartFill was given.
    const Grid* Picture = nullptr;
};

struct SmartOptions {
    explicit SmartOptions(const PatternIndex& words) : Words(&words) {}

    // The words to fill with, best first within a length; never null.
    const PatternIndex* Words;
    std::uint32_t Seed = 1;
    // Searches run at once, sharing what they learn; the first to decide
    // ends the others. 0: one per hardware thread. With 1, the same seed
    // gives the same fill.
    int Threads = 0;
    // Refill only these cells; otherwise the whole grid.
    std::optional<FillRegion> Region;
    // Set from any thread to end the run; every search sees it within a step.
    std::atomic<bool>* Stop = nullptr;
    // Called on the thread that called SmartFill, about every ProgressMs of
    // search (0: at every step), never during another call.
    std::function<void(const SmartProgress&)> Progress;
    int ProgressMs = 50;
    // Failures before the first restart; 0 for the default. Restarts keep
    // what they learnt, so any value stays complete.
    int FirstRestart = 0;
};

// Fills g. Fixed letters stay. Without a region every other letter is
// wiped and every letter cell filled; with one, letters outside it stay as
// they stand and the cells inside are refilled, so that every slot with an
// empty cell becomes a word of the list. A floating block is dropped first.
// No is a proof that no fill exists; Stopped leaves g as the last progress
// call saw it.
SmartResult SmartFill(Grid& g, const SmartOptions& options);

} // namespace quill
