// One fill run without windows: the reset, the preparation of the grid,
// the choice of the starting slot and the search on it.
#pragma once

#include <cstdint>
#include <string>

#include "grid/Grid.h"

namespace quill {

struct FillRegion;

struct StartSlot {
    bool Found = false;
    int X = 0;
    int Y = 0;
    bool Across = true;
};

// Resets the fill state and every Used mark (the first step of a run).
void ResetFillRun();
// Shuffles the dictionary with the seed, zeroes Cover, drops a floating
// block, zeroes the marks and wipes the letters to blanks.
void PrepareGrid(Grid& g, std::uint32_t seed);
// The slot with the most crossed cells, first met in a column-by-column scan.
StartSlot ChooseStartSlot(const Grid& g);
// FillH or FillV on the slot's first cell.
bool SearchFrom(Grid& g, const StartSlot& slot);

enum class FillOutcome { Yes, No, NoStart, Stopped };

struct FillResult {
    FillOutcome Outcome = FillOutcome::NoStart;
    StartSlot Start;
    double Seconds = 0;  // wall time of the search
    std::string Reason;  // Smart's reason for No
};

// Reset, prepare, choose and search: one whole run as the fill command
// makes it, without showing anything. With Method 4 the run is a Smart
// fill of the whole grid (or of region when given) by that many searches
// (0: one per hardware thread), reporting through Progress and stopping on
// StopState like the others.
FillResult FillOnce(Grid& g, std::uint32_t seed, const FillRegion* region = nullptr, int threads = 1);

// A Smart run driven by the fill state: words from the loaded dictionary,
// the step count in VariantCount, Progress->ShowCount and DispatchPending
// about every SmartDispatchInterval ms with g holding the words so far,
// and a stop as soon as StopState is above 0 after a dispatch.
struct SmartResult;
// firstRestart as in SmartOptions::FirstRestart.
SmartResult SmartFillRun(Grid& g, std::uint32_t seed, const FillRegion* region, int threads, int firstRestart = 0);
// Milliseconds between two dispatches of a Smart run (50); tests set 0 to
// dispatch at every step.
void SetSmartDispatchInterval(int milliseconds);

} // namespace quill
