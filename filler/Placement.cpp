// The placement search: tries the words of a slot's length in bucket order,
// checks each candidate's blank crossings with the look-ahead, fills the
// crossings most constrained first, and takes back what a failed candidate
// brought in.
#include <cstring>

#include "filler/FillState.h"
#include "filler/Filler.h"
#include "filler/Slots.h"

namespace quill {

namespace {

using namespace slots;

constexpr int MaxTried = 140;

struct Crossing {
    std::int32_t Weight;
    std::int32_t Pos;  // column of an across slot's cell, row of a down slot's
};

// Per-call state, kept off the call stack: one frame per nesting level.
struct FillFrame {
    std::uint8_t Pattern[MaxSlot];  // the slot as read at entry
    bool Pinned[MaxSlot];           // Cover was 2: a placement in progress crosses here
    Crossing Crossings[MaxWordLen];
    // Remembered failures, at full slot length: a cut pattern would skip
    // candidates that differ only beyond the cut.
    std::uint8_t TriedPatterns[MaxTried][MaxWordLen];
    std::int32_t TriedCount;
    std::uint8_t Candidate[MaxWordLen];
};

FillFrame FillFrames[MaxFillLevels];
int FillLevel = 0;
int LevelLimit = MaxFillLevels;
int Deepest = 0;

void RefreshFill(Grid& g)
{
    const double now = Progress->Clock();
    if (RefreshDue(now, LastTickFill)) {
        g.Re(ReFiller, 0);
        Progress->ShowCount(VariantCount);
        Progress->DispatchPending();
        LastTickFill = now;
    }
}

template <class D>
bool Fill(Grid& g, int X, int Y);

template <class D>
bool LookAhead(Grid& g, int x, int y, int depth)
{
    if constexpr (D::IsAcross)
        return _FillH(g, x, y, depth);
    else
        return _FillV(g, x, y, depth);
}

template <class D>
void Clear(Grid& g, int x, int y)
{
    if constexpr (D::IsAcross)
        ClearH(g, x, y);
    else
        ClearV(g, x, y);
}

bool Remembered(const FillFrame& f, const std::uint8_t* word, int len)
{
    for (int p = 0; p < f.TriedCount; ++p)
        if (Fits(f.TriedPatterns[p], word, len))
            return true;
    return false;
}

template <class D>
bool Place(Grid& g, int X, int Y, FillFrame& f)
{
    using P = Perp<D>;
    f.TriedCount = 0;

    int sx = X, sy = Y;
    ToStart<D>(g, sx, sy);
    int len = 0;
    bool blank = false;
    for (int x = sx, y = sy; IsLetter(g, x, y); x += D::dx, y += D::dy, ++len) {
        f.Pattern[len] = g.Letters[x][y];
        f.Pinned[len] = Cover[x][y] == 2;
        blank = blank || f.Pattern[len] == Blank;
    }
    // The cell at position i of the slot.
    auto cellX = [&](int i) { return sx + i * D::dx; };
    auto cellY = [&](int i) { return sy + i * D::dy; };

    const std::int32_t first = BucketFirst(len), end = BucketEnd(len);
    if (!blank) {
        // A full slot stands if it spells a word, placed or not.
        for (std::int32_t w = first; w < end; ++w)
            if (std::memcmp(WordText(w), f.Pattern, static_cast<std::size_t>(len)) == 0)
                return true;
        return false;
    }
    if (len > MaxWordLen)
        return false;

    for (int i = 0; i < len; ++i)
        Cover[cellX(i)][cellY(i)] += 2;

    int crossings = 0;
    for (int i = 0; i < len; ++i)
        if (f.Pattern[i] == Blank && Crossed<D>(g, cellX(i), cellY(i)))
            f.Crossings[crossings++] = {CrossedCells<P>(g, cellX(i), cellY(i)), D::IsAcross ? cellX(i) : cellY(i)};
    // Heaviest first; this exchange sort's treatment of equal weights is
    // part of the search order.
    for (int i = 0; i < crossings; ++i)
        for (int j = i + 1; j < crossings; ++j)
            if (f.Crossings[j].Weight > f.Crossings[i].Weight) {
                const Crossing c = f.Crossings[i];
                f.Crossings[i] = f.Crossings[j];
                f.Crossings[j] = c;
            }

    for (std::int32_t w = first; w < end; ++w) {
        WordEntry& entry = WordIndex[w];
        if (entry.Used)
            continue;
        const std::uint8_t* word = WordText(w);
        if (!Fits(f.Pattern, word, len))
            continue;
        std::memcpy(f.Candidate, word, static_cast<std::size_t>(len));
        if (Remembered(f, f.Candidate, len))
            continue;

        for (int i = 0; i < len; ++i) {
            g.Letters[cellX(i)][cellY(i)] = f.Candidate[i];
            g.FloatLetters[cellX(i)][cellY(i)] = f.Pinned[i] ? 2 : 1;
        }

        // The one real difference between the two directions: FillH makes
        // its candidate Used before the look-ahead, FillV only after it, so
        // a crossing across slot of the same length may pass the look-ahead
        // by the very word FillV is trying.
        if constexpr (D::IsAcross)
            entry.Used = true;
        bool passed = true;
        for (int i = 0; i < len; ++i)
            if (f.Pattern[i] == Blank && Crossed<D>(g, cellX(i), cellY(i))
                && !LookAhead<P>(g, cellX(i), cellY(i), Method)) {
                passed = false;
                break;
            }
        if (!passed) {
            if (StopState > 0)
                return false;
            entry.Used = false;
            continue;
        }
        if constexpr (!D::IsAcross)
            entry.Used = true;

        bool filledAny = false, ok = true;
        for (int k = 0; k < crossings; ++k) {
            const int pos = f.Crossings[k].Pos;
            if (Fill<P>(g, D::IsAcross ? pos : sx, D::IsAcross ? sy : pos)) {
                filledAny = true;
            } else {
                if (StopState > 0)
                    return false;
                ok = false;
                break;
            }
        }

        // Keep the letters that crossing words pinned (mark 2); a later
        // candidate agreeing with them would meet the same crossings.
        if (f.TriedCount < MaxTried) {
            std::uint8_t* remembered = f.TriedPatterns[f.TriedCount++];
            for (int i = 0; i < len; ++i)
                remembered[i] = g.FloatLetters[cellX(i)][cellY(i)] < 2 ? Blank : f.Candidate[i];
        }

        if (!ok && filledAny)
            for (int i = 0; i < len; ++i)
                if (Cover[cellX(i)][cellY(i)] == 3 && Crossed<D>(g, cellX(i), cellY(i)))
                    Clear<P>(g, cellX(i), cellY(i));

        if (ok) {
            for (int i = 0; i < len; ++i)
                --Cover[cellX(i)][cellY(i)];
            return true;
        }
        entry.Used = false;
    }

    for (int i = 0; i < len; ++i) {
        Cover[cellX(i)][cellY(i)] -= 2;
        g.Letters[cellX(i)][cellY(i)] = f.Pattern[i];
    }
    return false;
}

template <class D>
bool Fill(Grid& g, int X, int Y)
{
    if constexpr (D::IsAcross) {
        CountVariant();
        RefreshFill(g);
    } else {
        // FillV reads the clock before it counts itself.
        RefreshFill(g);
        CountVariant();
    }
    if (StopState > 0)
        return false;
    if (FillLevel >= LevelLimit) {
        StopState = StopTooDeep;
        return false;
    }
    FillFrame& f = FillFrames[FillLevel++];
    if (FillLevel > Deepest)
        Deepest = FillLevel;
    const bool placed = Place<D>(g, X, Y, f);
    --FillLevel;
    return placed;
}

} // namespace

bool FillH(Grid& g, int X, int Y) { return Fill<Across>(g, X, Y); }
bool FillV(Grid& g, int X, int Y) { return Fill<Down>(g, X, Y); }

void SetFillLevelLimit(int levels)
{
    LevelLimit = levels < 0 ? 0 : levels > MaxFillLevels ? MaxFillLevels : levels;
}
int FillLevelLimit() { return LevelLimit; }
int DeepestFillLevel() { return Deepest; }
void ResetDeepestFillLevel() { Deepest = 0; }

} // namespace quill
