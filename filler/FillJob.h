// A whole fill as one object: its own copy of the grid and of the words,
// its search state, and the requests (stop, restart, another method) that
// reach the search at its next dispatch. The window, the command line and
// the benchmarks all fill through it; it runs on whatever thread calls Run.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "filler/FillRun.h"
#include "filler/FillState.h"
#include "filler/JobWords.h"
#include "filler/SmartFill.h"
#include "grid/Grid.h"

namespace quill {

struct FillJobOptions {
    std::int32_t Method = MethodHard;
    std::uint32_t Seed = 0;
    // Smart refills only the cells inside it; the other methods ignore it.
    std::optional<FillRegion> Region = {};
    // The seed of each restart; without it the last seed plus one.
    std::function<std::uint32_t()> NextSeed = {};
    // Smart's searches at once (0: one per hardware thread; with 1 a seed
    // repeats its fill) and failures before its first restart (0: its own).
    int Threads = 1;
    int FirstRestart = 0;
    std::uint64_t MaxSteps = 0;  // Smart's steps a search (0: no cap)
};

class FillJob {
public:
    // Copies the grid as it stands and takes the words.
    FillJob(const Grid& grid, JobWords words, FillJobOptions options);
    ~FillJob();
    FillJob(const FillJob&) = delete;
    FillJob& operator=(const FillJob&) = delete;

    // Runs the fill on the calling thread, restarts included, and returns
    // how its last run ended. progress (may be null) is called from here.
    // Whatever the end, Grid() then holds the fill (Yes) or the grid as it
    // stood before (any other end, an exception included).
    FillResult Run(ProgressServices* progress = nullptr);

    // From any thread; the search sees them at its next dispatch. The later
    // of Stop and Restart wins. A switch between Smart and the other
    // methods cannot apply inside a running search: it restarts the run.
    void RequestStop(std::int32_t state = StopPressed);
    void RequestMethod(std::int32_t method);

    // The grid the fill started from.
    const Grid& Before() const { return *before_; }
    // The search's grid: while Run runs, read it only from its dispatches.
    const Grid& Work() const { return *work_; }
    FillState& State() { return state_; }
    const FillState& State() const { return state_; }
    // Runs made so far (restarts count).
    int Runs() const { return runs_; }
    // Wall time of Run, restarts included.
    double Seconds() const { return seconds_; }

private:
    class Relay;
    void ApplyRequests();

    std::unique_ptr<Grid> before_;
    std::unique_ptr<Grid> work_;
    FillState state_;
    FillJobOptions options_;
    std::atomic<std::int32_t> stop_{StopNone};
    std::atomic<std::int32_t> method_{0};
    int runs_ = 0;
    double seconds_ = 0;
};

} // namespace quill
