// The Smart fill: a constraint search that keeps fixed letters, can refill
// only a region, never places a word twice, favours the dictionary's earlier
// (commoner) words, and says why when no fill exists.
#pragma once

#include <cstdint>
#include <string>

#include "filler/FillState.h"
#include "grid/Grid.h"

namespace quill {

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
// Progress: counts steps in s.VariantCount and calls DispatchPending (after
// ShowCount) about every s.SmartDispatchMs of search, with g holding the
// words placed so far; it stops as soon as s.StopState is above 0 after a
// dispatch. The words are s.Words' pattern index. The caller resets the
// state first.
SmartResult SmartFill(FillState& s, Grid& g, std::uint32_t seed, const FillRegion* region = nullptr);

} // namespace quill
