// The placement search: tries the words of a slot's length in bucket order,
// checks each candidate's blank crossings with the look-ahead, fills the
// crossings most constrained first, and takes back what a failed candidate
// brought in.
#include <cstring>

#include "filler/Filler.h"
#include "filler/SearchFrames.h"
#include "filler/Slots.h"

namespace quill {

namespace {

using namespace slots;

// The search's grid has no window: whoever shows it reads its letters
// at the dispatch.
void RefreshFill(FillState& s)
{
    const double now = s.Progress().Clock();
    if (RefreshDue(now, s.LastTickFill)) {
        s.Progress().ShowCount(s.VariantCount);
        s.Progress().DispatchPending(s);
        s.LastTickFill = now;
    }
}

template <class D>
bool Fill(FillState& s, Grid& g, int X, int Y);

template <class D>
bool LookAhead(FillState& s, Grid& g, int x, int y, int depth)
{
    if constexpr (D::IsAcross)
        return LookAheadH(s, g, x, y, depth);
    else
        return LookAheadV(s, g, x, y, depth);
}

template <class D>
void Clear(FillState& s, Grid& g, int x, int y)
{
    if constexpr (D::IsAcross)
        ClearH(s, g, x, y);
    else
        ClearV(s, g, x, y);
}

// The slot being placed: its first cell and its length.
struct Slot {
    int X, Y, Len;
};

// The helpers below are kept out of Place: the search nests once per slot,
// thousands of levels on a large grid, so its real stack frame has to stay
// small, and these loops only run between the nested calls.

template <class D>
[[gnu::noinline]] Slot ReadSlot(const FillState& st, const Grid& g, int X, int Y, FillFrame& f, bool& blank)
{
    Slot s{X, Y, 0};
    ToStart<D>(g, s.X, s.Y);
    blank = false;
    for (int x = s.X, y = s.Y; IsLetter(g, x, y); x += D::dx, y += D::dy, ++s.Len) {
        f.Pattern[s.Len] = g.Letters[x][y];
        f.Pinned[s.Len] = st.Cover[x][y] == 2;
        blank = blank || f.Pattern[s.Len] == Blank;
    }
    return s;
}

// A full slot stands if it spells a word, whether the word is Used or not.
[[gnu::noinline]] bool SpellsWord(const JobWords& words, const std::uint8_t* text, int len)
{
    const std::int32_t end = words.End(len);
    for (std::int32_t w = words.First(len); w < end; ++w)
        if (std::memcmp(words.Text(w), text, static_cast<std::size_t>(len)) == 0)
            return true;
    return false;
}

template <class D>
[[gnu::noinline]] void AddCover(FillState& st, const Slot& s, int delta)
{
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        st.Cover[x][y] = static_cast<std::uint8_t>(st.Cover[x][y] + delta);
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
[[gnu::noinline]] bool PassesLookAhead(FillState& st, Grid& g, const Slot& s, const FillFrame& f)
{
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        if (f.Pattern[i] == Blank && Crossed<D>(g, x, y) && !LookAhead<Perp<D>>(st, g, x, y, st.Method))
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
[[gnu::noinline]] void TakeBack(FillState& st, Grid& g, const Slot& s)
{
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        if (st.Cover[x][y] == 3 && Crossed<D>(g, x, y))
            Clear<Perp<D>>(st, g, x, y);
}

template <class D>
[[gnu::noinline]] void GiveUp(FillState& st, Grid& g, const Slot& s, const FillFrame& f)
{
    AddCover<D>(st, s, -2);
    for (int i = 0, x = s.X, y = s.Y; i < s.Len; ++i, x += D::dx, y += D::dy)
        g.Letters[x][y] = f.Pattern[i];
}

template <class D>
bool Place(FillState& st, Grid& g, int X, int Y, FillFrame& f)
{
    f.TriedCount = 0;
    bool blank;
    const Slot s = ReadSlot<D>(st, g, X, Y, f, blank);
    if (!blank)
        return SpellsWord(st.Words, f.Pattern, s.Len);
    if (s.Len > MaxWordLen)
        return false;
    AddCover<D>(st, s, 2);
    const int crossings = BuildCrossings<D>(g, s, f);

    const JobWords& words = st.Words;
    const std::int32_t end = words.End(s.Len);
    for (std::int32_t w = words.First(s.Len); w < end; ++w) {
        std::uint8_t& used = st.Used[w];
        if (used || !Fits(f.Pattern, words.Text(w), s.Len))
            continue;
        std::memcpy(f.Candidate, words.Text(w), static_cast<std::size_t>(s.Len));
        if (Remembered(f, s.Len))
            continue;
        WriteCandidate<D>(g, s, f);

        // The one real difference between the two directions: FillH makes
        // its candidate Used before the look-ahead, FillV only after it, so
        // a crossing across slot of the same length may pass the look-ahead
        // by the very word FillV is trying.
        if constexpr (D::IsAcross)
            used = 1;
        if (!PassesLookAhead<D>(st, g, s, f)) {
            if (st.StopState > 0)
                return false;
            used = 0;
            continue;
        }
        if constexpr (!D::IsAcross)
            used = 1;

        bool filledAny = false, ok = true;
        for (int k = 0; k < crossings; ++k) {
            const int pos = f.Crossings[k].Pos;
            if (Fill<Perp<D>>(st, g, D::IsAcross ? pos : s.X, D::IsAcross ? s.Y : pos)) {
                filledAny = true;
            } else {
                if (st.StopState > 0)
                    return false;
                ok = false;
                break;
            }
        }
        Remember<D>(g, s, f);
        if (!ok && filledAny)
            TakeBack<D>(st, g, s);
        if (ok) {
            AddCover<D>(st, s, -1);
            return true;
        }
        used = 0;
    }
    GiveUp<D>(st, g, s, f);
    return false;
}

template <class D>
bool Fill(FillState& st, Grid& g, int X, int Y)
{
    if constexpr (D::IsAcross) {
        st.CountVariant();
        RefreshFill(st);
    } else {
        // FillV reads the clock before it counts itself.
        RefreshFill(st);
        st.CountVariant();
    }
    if (st.StopState > 0)
        return false;
    SearchFrames& frames = st.Frames();
    if (frames.FillLevel >= frames.LevelLimit) {
        st.StopState = StopTooDeep;
        return false;
    }
    FillFrame& f = frames.Fill[frames.FillLevel++];
    if (frames.FillLevel > frames.Deepest)
        frames.Deepest = frames.FillLevel;
    const bool placed = Place<D>(st, g, X, Y, f);
    --frames.FillLevel;
    return placed;
}

} // namespace

bool FillH(FillState& s, Grid& g, int X, int Y) { return Fill<Across>(s, g, X, Y); }
bool FillV(FillState& s, Grid& g, int X, int Y) { return Fill<Down>(s, g, X, Y); }

} // namespace quill
