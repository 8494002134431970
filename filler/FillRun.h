// One fill run without windows: the reset, the preparation of the grid,
// the choice of the starting slot and the search on it, all in the run's
// state. A whole fill, restarts included, is a FillJob (FillJob.h).
#pragma once

#include <cstdint>
#include <string>

#include "filler/FillState.h"
#include "grid/Grid.h"

namespace quill {


struct StartSlot {
    bool Found = false;
    int X = 0;
    int Y = 0;
    bool Across = true;
};

// Shuffles the run's words with the seed, zeroes Cover, drops a floating
// block, zeroes the marks and wipes the letters to blanks.
void PrepareGrid(FillState& s, Grid& g, std::uint32_t seed);
// The slot with the most crossed cells, first met in a column-by-column scan.
StartSlot ChooseStartSlot(const Grid& g);
// FillH or FillV on the slot's first cell.
bool SearchFrom(FillState& s, Grid& g, const StartSlot& slot);

enum class FillOutcome { Yes, No, NoStart, Stopped };

struct FillResult {
    FillOutcome Outcome = FillOutcome::NoStart;
    StartSlot Start;
    double Seconds = 0;  // wall time of the search
    std::string Reason;  // why No or Stopped, when known
    std::int32_t Method = MethodHard;  // in use when the run ended
    std::int32_t Variants = 0;
    std::int32_t StopState = StopNone;  // what stopped it
};

// Empty when the method can take the grid on; else why not, for the user.
// Easy, Normal and Hard know one letter a cell and would wipe a rebus, so a
// grid holding one is Smart's (which matches words through it) or the user's.
std::string RebusRefusal(const Grid& g, std::int32_t method);

// Reset, prepare, choose and search: one run in s on g, the words shuffled
// by the seed (each run's shuffle starts from the order the last one left).
// With Method 4 the run is a Smart fill of the whole grid (or of region).
FillResult FillOnce(FillState& s, Grid& g, std::uint32_t seed, const FillRegion* region = nullptr);

// The Smart fill driven by the state: its words, s.Smart* settings, the
// step count in VariantCount, ShowCount and DispatchPending about every
// SmartDispatchMs with g holding the words so far, and a stop as soon as
// StopState is above 0 after a dispatch. The caller resets the state.
SmartResult SmartFillRun(FillState& s, Grid& g, std::uint32_t seed, const FillRegion* region = nullptr);

} // namespace quill
