// The state of one fill run, owned by its job and passed by reference
// through the search: method, stop state, step count, refresh timestamps,
// coverage counts, the words in use and the search's frames.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "filler/JobWords.h"
#include "filler/SmartFill.h"
#include "grid/Grid.h"

namespace quill {

// Fill methods: 1 to 3 are the look-ahead depths of the classic search.
constexpr std::int32_t MethodEasy = 1;
constexpr std::int32_t MethodNormal = 2;
constexpr std::int32_t MethodHard = 3;
// MethodSmart (4) comes with the Smart fill.

constexpr std::int32_t StopNone = 0;
constexpr std::int32_t StopPressed = 1;
constexpr std::int32_t RestartPressed = 2;
constexpr std::int32_t StopTooDeep = 3;  // the search ran out of frames

constexpr double OneSecond = 1.0 / 86400.0;

struct FillState;

// How the search reports progress. The default is headless: the system
// clock in days, and nothing shown.
class ProgressServices {
public:
    virtual ~ProgressServices() = default;
    virtual double Clock();  // days, increasing across midnight
    virtual void ShowCount(std::int32_t) {}
    // The search's grid holds its latest letters; requests to stop or to
    // change the method are written into the state here.
    virtual void DispatchPending(FillState&) {}
};

// The frames of the classic search's levels (SearchFrames.h).
struct SearchFrames;

struct FillState {
    // The words as loaded, each run shuffles them by its seed.
    explicit FillState(JobWords words, ProgressServices* progress = nullptr);
    ~FillState();
    FillState(const FillState&) = delete;
    FillState& operator=(const FillState&) = delete;

    std::int32_t Method = MethodHard;
    std::int32_t StopState = StopNone;
    std::int32_t VariantCount = 0;
    double LastTickLook = 0;  // clock of the look-ahead's last refresh
    double LastTickFill = 0;  // clock of the placement's last refresh
    std::uint8_t Cover[LayerSide][LayerSide] = {};
    JobWords Words;
    // One flag per word record: the word stands in the grid in this run.
    std::vector<std::uint8_t> Used;
    // Smart: milliseconds between two dispatches (tests set 0), searches
    // at once (0: one per hardware thread), and failures before its first
    // restart (0: its own choice).
    int SmartDispatchMs = 50;
    int SmartThreads = 1;
    int SmartFirstRestart = 0;
    std::uint64_t SmartMaxSteps = 0;  // 0: no cap

    ProgressServices& Progress() { return *progress_; }
    void SetProgress(ProgressServices* services);  // null: headless

    // Levels the placement search may use (tests lower it), clamped to
    // 0..MaxFillLevels. A search that needs more sets StopTooDeep.
    void SetFillLevelLimit(int levels);
    int FillLevelLimit() const;
    // Deepest nesting of FillH/FillV since the run began.
    int DeepestFillLevel() const;

    // The first step of a run: counts, stop state, Used marks and levels
    // back to their start, the clock read.
    void Reset();

    // One search step. The count is shown to the user and may run past
    // the 32-bit range on a long fill: it wraps instead of overflowing.
    void CountVariant() { VariantCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(VariantCount) + 1u); }

    // Made at the classic search's first use (some 40 MB): a Smart fill,
    // such as each of the fill assistant's trials, never pays for them.
    SearchFrames& Frames();

private:
    std::unique_ptr<SearchFrames> frames_;
    int levelLimit_;
    ProgressServices headless_;
    ProgressServices* progress_ = &headless_;
};

// True when the clock has moved more than a second past the timestamp.
inline bool RefreshDue(double now, double last) { return now - last > OneSecond; }

} // namespace quill
