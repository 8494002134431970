// Word removal: takes a placed word out of Cover, releases its word
// records, removes every placed word that crosses it, and blanks the cells
// that no word covers any more. A removal spreads along every chain of
// placed words, thousands long on a large grid, so it keeps its own stack
// of open removals instead of nesting calls.
#include <cstring>

#include "filler/Filler.h"
#include "filler/SearchFrames.h"
#include "filler/Slots.h"

namespace quill {

namespace {

using namespace slots;

void ReleaseWord(FillState& s, const std::uint8_t* text, int len)
{
    const std::int32_t end = s.Words.End(len);
    for (std::int32_t w = s.Words.First(len); w < end; ++w)
        if (std::memcmp(s.Words.Text(w), text, static_cast<std::size_t>(len)) == 0)
            s.Used[w] = 0;
}

// Steps 1 to 3 of a removal: find the slot, take its 1 out of Cover,
// release the word; the crossings are then visited from the stack.
template <class D>
void Begin(FillState& s, Grid& g, int x, int y)
{
    SearchFrames& frames = s.Frames();
    if (frames.Top == MaxFillLevels + 1) {
        s.StopState = StopTooDeep;
        return;
    }
    ToStart<D>(g, x, y);
    std::uint8_t text[MaxSlot];
    int len = 0;
    for (int cx = x, cy = y; IsLetter(g, cx, cy); cx += D::dx, cy += D::dy) {
        --s.Cover[cx][cy];
        text[len++] = g.Letters[cx][cy];
    }
    ReleaseWord(s, text, len);
    frames.Open[frames.Top++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                 static_cast<std::int16_t>(len), 0, D::IsAcross, false};
}

template <class D>
void Step(FillState& s, Grid& g, Removing& r)
{
    const int x = r.X + r.At * D::dx, y = r.Y + r.At * D::dy;
    if (!r.Visited) {
        r.Visited = true;
        // A count of 1 left after this word's own decrement is a placed
        // crossing word: it goes too. A 2 is a placement in progress.
        if (g.Letters[x][y] != Blank && s.Cover[x][y] == 1 && Crossed<D>(g, x, y)) {
            Begin<Perp<D>>(s, g, x, y);
            return;
        }
    }
    if (s.Cover[x][y] == 0)
        g.Letters[x][y] = Blank;
    r.Visited = false;
    ++r.At;
}

template <class D>
void Remove(FillState& s, Grid& g, int X, int Y)
{
    SearchFrames& frames = s.Frames();
    const int base = frames.Top;
    Begin<D>(s, g, X, Y);
    while (frames.Top > base) {
        Removing& r = frames.Open[frames.Top - 1];
        if (r.At == r.Len) {
            --frames.Top;
            continue;
        }
        if (r.Across)
            Step<Across>(s, g, r);
        else
            Step<Down>(s, g, r);
    }
}

} // namespace

void ClearH(FillState& s, Grid& g, int X, int Y) { Remove<Across>(s, g, X, Y); }
void ClearV(FillState& s, Grid& g, int X, int Y) { Remove<Down>(s, g, X, Y); }

} // namespace quill
