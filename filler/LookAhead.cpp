// The look-ahead check: can the slot through a cell still take a free word,
// examined depth levels deep? Works in place: each tentative word is
// written, its blank crossings are checked one level shallower, and the
// slot's content is written back.
#include "filler/FillState.h"
#include "filler/Filler.h"
#include "filler/Slots.h"

namespace quill {

namespace {

using namespace slots;

struct LookFrame {
    std::uint8_t Pattern[MaxSlot];  // crossed cells' letters, blanks elsewhere
    bool Pinned[MaxSlot];           // Cover was 2: a placement in progress crosses here
    bool Crossed[MaxSlot];
};

// The look-ahead nests only within itself, Method + 1 levels deep.
LookFrame LookFrames[MaxLookLevels];
int LookLevel = 0;

template <class D>
bool Look(Grid& g, int X, int Y, int depth);

template <class D>
bool Probe(Grid& g, int X, int Y, int depth, LookFrame& f)
{
    int sx = X, sy = Y;
    ToStart<D>(g, sx, sy);
    int len = 0;
    for (int x = sx, y = sy; IsLetter(g, x, y); x += D::dx, y += D::dy, ++len) {
        const bool crossed = Crossed<D>(g, x, y);
        f.Crossed[len] = crossed;
        f.Pattern[len] = crossed ? g.Letters[x][y] : Blank;
        f.Pinned[len] = Cover[x][y] == 2;
    }
    if (len > MaxWordLen)
        return false;

    const std::int32_t end = BucketEnd(len);
    for (std::int32_t w = BucketFirst(len); w < end; ++w) {
        WordEntry& entry = WordIndex[w];
        if (entry.Used)
            continue;
        const std::uint8_t* word = WordText(w);
        if (!Fits(f.Pattern, word, len))
            continue;
        if (depth <= 0)
            return true;

        for (int i = 0, x = sx, y = sy; i < len; ++i, x += D::dx, y += D::dy) {
            g.Letters[x][y] = word[i];
            g.FloatLetters[x][y] = f.Pinned[i] ? 2 : 1;
        }
        entry.Used = true;
        bool passed = true;
        for (int i = 0, x = sx, y = sy; i < len; ++i, x += D::dx, y += D::dy)
            if (f.Pattern[i] == Blank && f.Crossed[i] && !Look<Perp<D>>(g, x, y, depth - 1)) {
                passed = false;
                break;
            }
        entry.Used = false;
        for (int i = 0, x = sx, y = sy; i < len; ++i, x += D::dx, y += D::dy)
            g.Letters[x][y] = f.Pattern[i];
        if (passed)
            return true;
    }
    return false;
}

template <class D>
bool Look(Grid& g, int X, int Y, int depth)
{
    // At depth 0 the clock is not read at all: that call is the innermost loop.
    if (depth > 0) {
        const double now = Progress->Clock();
        if (RefreshDue(now, LastTickLook)) {
            Progress->ShowCount(VariantCount);
            Progress->DispatchPending();
            LastTickLook = now;
        }
    }
    CountVariant();
    if (StopState > 0)
        return false;
    if (LookLevel >= MaxLookLevels) {
        StopState = StopTooDeep;
        return false;
    }
    LookFrame& f = LookFrames[LookLevel++];
    const bool passed = Probe<D>(g, X, Y, depth, f);
    --LookLevel;
    return passed;
}

} // namespace

void slots::ResetLookLevels() { LookLevel = 0; }

bool _FillH(Grid& g, int X, int Y, int depth) { return Look<Across>(g, X, Y, depth); }
bool _FillV(Grid& g, int X, int Y, int depth) { return Look<Down>(g, X, Y, depth); }

} // namespace quill
