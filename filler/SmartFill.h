// The Smart fill: a constraint search that keeps fixed letters, can refill
// only a region, never places a word twice, favours the word list's earlier
// (better) words, and says why when no fill exists.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    // Each search stops after this many steps (0: never): for tuning
    // without the machine's load in the figures.
    std::uint64_t MaxSteps = 0;
    // Every search branches on cells' letters from the start, without
    // restarts or probes: the proof search alone, for tests.
    bool Letters = false;
};

// Fills g. Fixed letters and rebus cells stay: a slot through a rebus cell
// takes a word with the rebus's letters in its place. Without a region every other letter is
// wiped and every letter cell filled; with one, letters outside it stay as
// they stand and the cells inside are refilled, so that every slot with an
// empty cell becomes a word of the list. A floating block is dropped first.
// No is a proof that no fill exists; Stopped leaves g as the last progress
// call saw it.
SmartResult SmartFill(Grid& g, const SmartOptions& options);

// Smart's propagation without its search, to look ahead by hand: every
// letter of the grid stays, the open slots (those with an empty cell) are
// made arc consistent once, and then single words are tried against that.
// Not for use from two threads at once.
class SmartProbe {
public:
    // words must outlive the probe; stop, when set, ends a propagation.
    SmartProbe(const Grid& g, const PatternIndex& words, std::atomic<bool>* stop = nullptr);
    ~SmartProbe();
    SmartProbe(const SmartProbe&) = delete;
    SmartProbe& operator=(const SmartProbe&) = delete;

    // False when, as the grid stands, some open slot keeps no word.
    bool Consistent() const;
    bool Stopped() const;
    // The letters a cell of an open slot can still take, in byte order;
    // empty when the grid is not consistent or no open slot holds the cell.
    std::string Letters(int x, int y);

    enum class Outcome { Ok, Dead, Stopped };
    // The word in the open slot that starts at (x, y): Ok when every open
    // slot still keeps a word after propagation. A word of another length,
    // of no list, already standing elsewhere, or a slot that is not open: Dead.
    Outcome Try(int x, int y, bool across, std::string_view word);
    // The same by the word's number in the probe's list (PatternIndex ids).
    Outcome TryId(int x, int y, bool across, int id);
    // Only the slot's words with this letter at pos (0-based) kept: Dead
    // rules out every such word at once.
    Outcome TryLetter(int x, int y, bool across, int pos, char letter);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace quill
