#include "filler/FillRun.h"

#include <atomic>
#include <chrono>
#include <cstring>

#include "dictionary/PatternIndex.h"
#include "dictionary/UnitWord.h"
#include "filler/FillState.h"
#include "filler/Filler.h"
#include "filler/Slots.h"
#include "filler/SmartFill.h"

namespace quill {

using namespace slots;

void ResetFillRun()
{
    VariantCount = 0;
    LastTickLook = LastTickFill = Progress->Clock();
    StopState = StopNone;
    for (std::int32_t i = 0; i <= WordCount && i < IndexSize; ++i)
        WordIndex[i].Used = false;
    ResetSearchLevels();
}

void PrepareGrid(Grid& g, std::uint32_t seed)
{
    ShuffleDictionary(seed);
    std::memset(Cover, 0, sizeof Cover);
    g.SelDown();
    g.FloatLetters.Clear();
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y)
            if (g.Letters[x][y] != 0)
                g.Letters[x][y] = Blank;
}

namespace {

// Weight of the D slot starting at (x, y), or 0 when no slot starts there.
template <class D>
int StartWeight(const Grid& g, int x, int y)
{
    if (IsLetter(g, x - D::dx, y - D::dy) || !IsLetter(g, x, y) || !IsLetter(g, x + D::dx, y + D::dy))
        return 0;
    int weight = 0;
    for (; IsLetter(g, x, y); x += D::dx, y += D::dy)
        weight += Crossed<D>(g, x, y) ? 1 : 0;
    return weight;
}

} // namespace

StartSlot ChooseStartSlot(const Grid& g)
{
    StartSlot best;
    int bestWeight = 0;
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y) {
            // Across before down, and only a strictly heavier slot replaces
            // the one met first.
            const int across = StartWeight<Across>(g, x, y);
            if (across > bestWeight) {
                bestWeight = across;
                best = {true, x, y, true};
            }
            const int down = StartWeight<Down>(g, x, y);
            if (down > bestWeight) {
                bestWeight = down;
                best = {true, x, y, false};
            }
        }
    return best;
}

bool SearchFrom(Grid& g, const StartSlot& slot)
{
    if (!slot.Found)
        return false;
    return slot.Across ? FillH(g, slot.X, slot.Y) : FillV(g, slot.X, slot.Y);
}

namespace {
int SmartDispatchMs = 50;
} // namespace

void SetSmartDispatchInterval(int milliseconds) { SmartDispatchMs = milliseconds; }

SmartResult SmartFillRun(Grid& g, std::uint32_t seed, const FillRegion* region, int threads, int firstRestart)
{
    std::atomic<bool> stop{false};
    SmartOptions options(DictionaryPatterns());
    options.Seed = seed;
    options.Threads = threads;
    options.FirstRestart = firstRestart;
    if (region)
        options.Region = *region;
    options.Stop = &stop;
    options.ProgressMs = SmartDispatchMs;
    options.Progress = [&](const SmartProgress& p) {
        VariantCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.Steps));
        Progress->ShowCount(VariantCount);
        Progress->DispatchPending();
        if (StopState != StopNone)
            stop = true;
    };
    SmartResult r = SmartFill(g, options);
    VariantCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Steps));
    return r;
}

FillResult FillOnce(Grid& g, std::uint32_t seed, const FillRegion* region, int threads)
{
    FillResult result;
    ResetFillRun();
    if (Method == MethodSmart) {
        const SmartResult smart = SmartFillRun(g, seed, region, threads);
        result.Seconds = smart.Seconds;
        result.Reason = smart.Reason;
        switch (smart.Outcome) {
        case SmartOutcome::Yes: result.Outcome = FillOutcome::Yes; break;
        case SmartOutcome::No: result.Outcome = FillOutcome::No; break;
        case SmartOutcome::NothingToFill: result.Outcome = FillOutcome::NoStart; break;
        case SmartOutcome::Stopped: result.Outcome = FillOutcome::Stopped; break;
        }
        return result;
    }
    PrepareGrid(g, seed);
    result.Start = ChooseStartSlot(g);
    if (!result.Start.Found) {
        result.Outcome = FillOutcome::NoStart;
        return result;
    }
    const auto begin = std::chrono::steady_clock::now();
    const bool filled = SearchFrom(g, result.Start);
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (StopState > 0)
        result.Outcome = FillOutcome::Stopped;
    else
        result.Outcome = filled ? FillOutcome::Yes : FillOutcome::No;
    return result;
}

} // namespace quill
