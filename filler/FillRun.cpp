#include "filler/FillRun.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>

#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordList.h"
#include "filler/FillMethods.h"
#include "filler/FillState.h"
#include "filler/Filler.h"
#include "filler/Slots.h"
#include "filler/SmartFill.h"

namespace quill {

using namespace slots;

void PrepareGrid(FillState& s, Grid& g, std::uint32_t seed)
{
    s.Words.Shuffle(seed);
    std::memset(s.Cover, 0, sizeof s.Cover);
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

std::string StopReason(std::int32_t stop)
{
    if (stop == StopTooDeep)
        return "The chain of crossing slots is too deep for the search.";
    return "The fill was stopped.";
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

bool SearchFrom(FillState& s, Grid& g, const StartSlot& slot)
{
    if (!slot.Found)
        return false;
    return slot.Across ? FillH(s, g, slot.X, slot.Y) : FillV(s, g, slot.X, slot.Y);
}

std::string RebusRefusal(const Grid& g, std::int32_t method)
{
    if (method == MethodSmart)
        return {};
    for (int y = 0; y < g.RowCount; ++y)
        for (int x = 0; x < g.ColCount; ++x)
            if (!g.GetRebus(x, y).empty())
                return "the cell at row " + std::to_string(y + 1) + ", column " + std::to_string(x + 1)
                       + " holds the rebus " + std::string(g.GetRebus(x, y))
                       + ": Easy, Normal and Hard put one letter in a cell; Smart fills around a rebus";
    return {};
}

SmartResult SmartFillRun(FillState& s, Grid& g, std::uint32_t seed, const FillRegion* region)
{
    std::atomic<bool> stop{false};
    SmartOptions options(s.Words.Patterns());
    options.Seed = seed;
    options.Threads = s.SmartThreads;
    options.FirstRestart = s.SmartFirstRestart;
    options.MaxSteps = s.SmartMaxSteps;
    if (region)
        options.Region = *region;
    options.Stop = &stop;
    options.ProgressMs = s.SmartDispatchMs;
    options.Progress = [&](const SmartProgress& p) {
        s.VariantCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.Steps));
        s.Progress().ShowCount(s.VariantCount);
        s.Progress().DispatchPending(s);
        if (s.StopState != StopNone)
            stop = true;
    };
    SmartResult r = SmartFill(g, options);
    s.VariantCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Steps));
    return r;
}

FillResult FillOnce(FillState& s, Grid& g, std::uint32_t seed, const FillRegion* region)
{
    FillResult result;
    s.Reset();
    auto finish = [&](FillOutcome outcome) {
        result.Outcome = outcome;
        result.Method = s.Method;
        result.Variants = s.VariantCount;
        result.StopState = s.StopState;
        if (outcome == FillOutcome::Stopped && result.Reason.empty())
            result.Reason = StopReason(s.StopState);
        return result;
    };
    if (IsSmartMethod(s.Method)) {
        const SmartResult smart = SmartFillRun(s, g, seed, region);
        result.Seconds = smart.Seconds;
        result.Reason = smart.Reason;
        switch (smart.Outcome) {
        case SmartOutcome::Yes: return finish(FillOutcome::Yes);
        case SmartOutcome::No: return finish(FillOutcome::No);
        case SmartOutcome::NothingToFill: return finish(FillOutcome::NoStart);
        case SmartOutcome::Stopped: return finish(FillOutcome::Stopped);
        }
        return finish(FillOutcome::NoStart);
    }
    // A switch of method during a fill lands here without the window's check.
    if (std::string why = RebusRefusal(g, s.Method); !why.empty()) {
        result.Reason = std::move(why);
        result.Reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result.Reason[0])));
        result.Reason += '.';
        return finish(FillOutcome::No);
    }
    PrepareGrid(s, g, seed);
    result.Start = ChooseStartSlot(g);
    if (!result.Start.Found)
        return finish(FillOutcome::NoStart);
    const auto begin = std::chrono::steady_clock::now();
    const bool filled = SearchFrom(s, g, result.Start);
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (s.StopState > 0)
        return finish(FillOutcome::Stopped);
    if (!filled)
        result.Reason = "The search tried every word in its first slot without finding a fill; Smart searches further.";
    return finish(filled ? FillOutcome::Yes : FillOutcome::No);
}

} // namespace quill
