// The look-ahead check: can the slot through a cell still take a free word,
// examined depth levels deep? Works in place: each tentative word is
// written, its blank crossings are checked one level shallower, and the
// slot's content is written back.
#include "filler/Filler.h"
#include "filler/SearchFrames.h"
#include "filler/Slots.h"

namespace quill {

namespace {

using namespace slots;

template <class D>
bool Look(FillState& s, Grid& g, int X, int Y, int depth);

template <class D>
bool Probe(FillState& s, Grid& g, int X, int Y, int depth, LookFrame& f)
{
    int sx = X, sy = Y;
    ToStart<D>(g, sx, sy);
    int len = 0;
    for (int x = sx, y = sy; IsLetter(g, x, y); x += D::dx, y += D::dy, ++len) {
        const bool crossed = Crossed<D>(g, x, y);
        f.Crossed[len] = crossed;
        f.Pattern[len] = crossed ? g.Letters[x][y] : Blank;
        f.Pinned[len] = s.Cover[x][y] == 2;
    }
    if (len > MaxWordLen)
        return false;

    const JobWords& words = s.Words;
    const std::int32_t end = words.End(len);
    for (std::int32_t w = words.First(len); w < end; ++w) {
        std::uint8_t& used = s.Used[w];
        if (used)
            continue;
        const std::uint8_t* word = words.Text(w);
        if (!Fits(f.Pattern, word, len))
            continue;
        if (depth <= 0)
            return true;

        for (int i = 0, x = sx, y = sy; i < len; ++i, x += D::dx, y += D::dy) {
            g.Letters[x][y] = word[i];
            g.FloatLetters[x][y] = f.Pinned[i] ? 2 : 1;
        }
        used = 1;
        bool passed = true;
        for (int i = 0, x = sx, y = sy; i < len; ++i, x += D::dx, y += D::dy)
            if (f.Pattern[i] == Blank && f.Crossed[i] && !Look<Perp<D>>(s, g, x, y, depth - 1)) {
                passed = false;
                break;
            }
        used = 0;
        for (int i = 0, x = sx, y = sy; i < len; ++i, x += D::dx, y += D::dy)
            g.Letters[x][y] = f.Pattern[i];
        if (passed)
            return true;
    }
    return false;
}

template <class D>
bool Look(FillState& s, Grid& g, int X, int Y, int depth)
{
    // At depth 0 the clock is not read at all: that call is the innermost loop.
    if (depth > 0) {
        const double now = s.Progress().Clock();
        if (RefreshDue(now, s.LastTickLook)) {
            s.Progress().ShowCount(s.VariantCount);
            s.Progress().DispatchPending(s);
            s.LastTickLook = now;
        }
    }
    s.CountVariant();
    if (s.StopState > 0)
        return false;
    SearchFrames& frames = s.Frames();
    if (frames.LookLevel >= MaxLookLevels) {
        s.StopState = StopTooDeep;
        return false;
    }
    LookFrame& f = frames.Look[frames.LookLevel++];
    const bool passed = Probe<D>(s, g, X, Y, depth, f);
    --frames.LookLevel;
    return passed;
}

} // namespace

bool LookAheadH(FillState& s, Grid& g, int X, int Y, int depth) { return Look<Across>(s, g, X, Y, depth); }
bool LookAheadV(FillState& s, Grid& g, int X, int Y, int depth) { return Look<Down>(s, g, X, Y, depth); }

} // namespace quill
