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

// The slot being placed: its first cell and its length.
struct Slot {
    int X, Y, Len;
};

// The helpers below are kept out of Place: the search nests once per slot,
// thousands of levels on a large grid, so its real stack frame has to stay
// small, and these loops only run between the nested calls.

template <class D>
[[gnu::noinline]] Slot ReadSlot(const Grid& g, int X, int Y, FillFrame& f, bool& blank)
{
    Slot s{X, Y, 0};
    ToStart<D>(g, s.X, s.Y);
    blank = false;
    for (int x = s.X, y = s.Y; IsLetter(g, x, y); x += D::dx, y += D::dy, ++s.Len) {
        f.Pattern[s.Len] = g.Letters[x][y];
        f.Pinned[s.Len] = Cover[x][y] == 2;
        blank = blank || f.Pattern[s.Len] == Blank;
    }
    return s;
}

// A full slot stands if it spells a word, whether the word is Used or not.
[[gnu::noinline]] bool SpellsWord(const std::uint8_t* text, int len)
{
    const std::int32_t end = BucketEnd(len);
    for (std::int32_t w = BucketFirst(len); w < end; ++w)
        if (std::memcmp(WordText(w), text, static_cast<std::size_t>(len)) == 0)
            return true;
    return false;
}

template <class D>
[[gnu::noinline]] void AddCover(const Slot& s, int delta)
{
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        Cover[x][y] = static_cast<std::uint8_t>(Cover[x][y] + delta);
}

// The blank crossed cells, weighed by the crossed cells of their crossing
// slot and ordered heaviest first by an exchange sort whose treatment of
// equal weights is part of the search order.
template <class D>
[[gnu::noinline]] int BuildCrossings(const Grid& g, const Slot& s, FillFrame& f)
{
    int n = 0;
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        if (f.Pattern[i] == Blank && Crossed<D>(g, x, y))
            f.Crossings[n++] = {CrossedCells<Perp<D>>(g, x, y), D::IsAcross ? x : y};
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (f.Crossings[j].Weight > f.Crossings[i].Weight) {
                const Crossing c = f.Crossings[i];
                f.Crossings[i] = f.Crossings[j];
                f.Crossings[j] = c;
            }
    return n;
}

[[gnu::noinline]] bool Remembered(const FillFrame& f, int len)
{
    for (int p = 0; p < f.TriedCount; ++p)
        if (Fits(f.TriedPatterns[p], f.Candidate, len))
            return true;
    return false;
}

template <class D>
[[gnu::noinline]] void WriteCandidate(Grid& g, const Slot& s, const FillFrame& f)
{
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy) {
        g.Letters[x][y] = f.Candidate[i];
        g.FloatLetters[x][y] = f.Pinned[i] ? 2 : 1;
    }
}

template <class D>
[[gnu::noinline]] bool PassesLookAhead(Grid& g, const Slot& s, const FillFrame& f)
{
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        if (f.Pattern[i] == Blank && Crossed<D>(g, x, y) && !LookAhead<Perp<D>>(g, x, y, Method))
            return false;
    return true;
}

// Keeps the letters that crossing words pinned (mark 2): a later candidate
// agreeing with them would meet the same crossings.
template <class D>
[[gnu::noinline]] void Remember(const Grid& g, const Slot& s, FillFrame& f)
{
    if (f.TriedCount >= MaxTried)
        return;
    std::uint8_t* pattern = f.TriedPatterns[f.TriedCount++];
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        pattern[i] = g.FloatLetters[x][y] < 2 ? Blank : f.Candidate[i];
}

// Removes the crossing words the failed candidate brought in: where a
// placed crossing word (1) meets this placement (2).
template <class D>
[[gnu::noinline]] void TakeBack(Grid& g, const Slot& s)
{
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        if (Cover[x][y] == 3 && Crossed<D>(g, x, y))
            Clear<Perp<D>>(g, x, y);
}

template <class D>
[[gnu::noinline]] void GiveUp(Grid& g, const Slot& s, const FillFrame& f)
{
    AddCover<D>(s, -2);
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        g.Letters[x][y] = f.Pattern[i];
}

template <class D>
bool Place(Grid& g, int X, int Y, FillFrame& f)
{
    f.TriedCount = 0;
    bool blank;
    const Slot s = ReadSlot<D>(g, X, Y, f, blank);
    if (!blank)
        return SpellsWord(f.Pattern, s.Len);
    if (s.Len > MaxWordLen)
        return false;
    AddCover<D>(s, 2);
    const int crossings = BuildCrossings<D>(g, s, f);

    const std::int32_t end = BucketEnd(s.Len);
    for (std::int32_t w = BucketFirst(s.Len); w < end; ++w) {
        WordEntry& entry = WordIndex[w];
        if (entry.Used || !Fits(f.Pattern, WordText(w), s.Len))
            continue;
        std::memcpy(f.Candidate, WordText(w), static_cast<std::size_t>(s.Len));
        if (Remembered(f, s.Len))
            continue;
        WriteCandidate<D>(g, s, f);

        // The one real difference between the two directions: FillH makes
        // its candidate Used before the look-ahead, FillV only after it, so
        // a crossing across slot of the same length may pass the look-ahead
        // by the very word FillV is trying.
        if constexpr (D::IsAcross)
            entry.Used = true;
        if (!PassesLookAhead<D>(g, s, f)) {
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
            if (Fill<Perp<D>>(g, D::IsAcross ? pos : s.X, D::IsAcross ? s.Y : pos)) {
                filledAny = true;
            } else {
                if (StopState > 0)
                    return false;
                ok = false;
                break;
            }
        }
        Remember<D>(g, s, f);
        if (!ok && filledAny)
            TakeBack<D>(g, s);
        if (ok) {
            AddCover<D>(s, -1);
            return true;
        }
        entry.Used = false;
    }
    GiveUp<D>(g, s, f);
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
void ResetSearchLevels()
{
    FillLevel = 0;
    Deepest = 0;
    ResetLookLevels();
}

} // namespace quill
