#include "filler/FillJob.h"

#include "filler/FillMethods.h"

#include <chrono>
#include <utility>

namespace quill {

// Sits between the search and the caller's services: the requests land in
// the state right after the caller's dispatch, as the search would see
// them had they been made on its own thread.
class FillJob::Relay : public ProgressServices {
public:
    Relay(FillJob& job, ProgressServices& client) : job_(job), client_(client) {}
    double Clock() override { return client_.Clock(); }
    void ShowCount(std::int32_t count) override { client_.ShowCount(count); }
    void DispatchPending(FillState& s) override
    {
        client_.DispatchPending(s);
        job_.ApplyRequests();
    }

private:
    FillJob& job_;
    ProgressServices& client_;
};

FillJob::FillJob(const Grid& grid, JobWords words, FillJobOptions options)
    : before_(std::make_unique<Grid>(grid)), work_(std::make_unique<Grid>(grid)), state_(std::move(words)),
      options_(std::move(options))
{
    state_.Method = options_.Method;
    state_.SmartThreads = options_.Threads;
    state_.SmartFirstRestart = options_.FirstRestart;
    state_.SmartMaxSteps = options_.MaxSteps;
}

FillJob::~FillJob() = default;

void FillJob::RequestStop(std::int32_t state) { stop_ = state; }

void FillJob::RequestMethod(std::int32_t method) { method_ = method; }

void FillJob::ApplyRequests()
{
    if (const std::int32_t stop = stop_.exchange(StopNone); stop != StopNone)
        state_.StopState = stop;
    const std::int32_t method = method_.exchange(0);
    if (!FindFillMethod(method) || method == state_.Method)
        return;
    const bool switches = IsSmartMethod(method) != IsSmartMethod(state_.Method);
    state_.Method = method;
    if (switches && state_.StopState == StopNone)
        state_.StopState = RestartPressed;
}

FillResult FillJob::Run(ProgressServices* progress)
{
    ProgressServices headless;
    Relay relay(*this, progress ? *progress : headless);
    state_.SetProgress(&relay);
    const auto begin = std::chrono::steady_clock::now();
    struct Ending {
        FillJob& job;
        std::chrono::steady_clock::time_point begin;
        bool filled = false;
        ~Ending()
        {
            job.state_.SetProgress(nullptr);
            job.seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            // Whatever did not fill leaves the grid exactly as it was.
            if (!filled)
                *job.work_ = *job.before_;
        }
    } ending{*this, begin};

    std::uint32_t seed = options_.Seed;
    const FillRegion* region = options_.Region ? &*options_.Region : nullptr;
    FillResult r;
    for (;;) {
        ++runs_;
        r = FillOnce(state_, *work_, seed, region);
        if (r.Outcome != FillOutcome::Stopped || state_.StopState != RestartPressed)
            break;
        seed = options_.NextSeed ? options_.NextSeed() : seed + 1;
        *work_ = *before_;
    }
    ending.filled = r.Outcome == FillOutcome::Yes;
    return r;
}

} // namespace quill
