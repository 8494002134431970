// The Smart fill: a constraint search that keeps fixed letters, can refill
// only a region, never places a word twice, favours the dictionary's earlier
// (commoner) words, and says why when no fill exists.
#pragma once

#include <cstdint>
#include <string>

#include "grid/Grid.h"

namespace quill {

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
};

// Fills g. Fixed letters stay. Without a region every other letter is
// wiped and every letter cell filled; with one, letters outside it stay as
// they stand and the cells inside are refilled, so that every slot with an
// empty cell becomes a dictionary word. A floating block is dropped first.
//
// Progress: counts steps in VariantCount and calls Progress->DispatchPending
// (after ShowCount) about every 50 ms of search, with g holding the words
// placed so far; it stops as soon as StopState is above 0 after a dispatch.
// The caller resets the fill state first (ResetFillRun).
SmartResult SmartFill(Grid& g, std::uint32_t seed, const FillRegion* region = nullptr);

// Milliseconds between two dispatches (50); tests set 0 to dispatch at
// every step.
void SetSmartDispatchInterval(int milliseconds);

} // namespace quill
