// Word removal: takes a placed word out of Cover, releases its dictionary
// entries, removes every placed word that crosses it, and blanks the cells
// that no word covers any more. A removal spreads along every chain of
// placed words, thousands long on a large grid, so it keeps its own stack
// of open removals instead of nesting calls.
#include <cstring>

#include "filler/FillState.h"
#include "filler/Filler.h"
#include "filler/Slots.h"

namespace quill {

namespace {

using namespace slots;

struct Removing {
    std::int16_t X, Y;     // first cell of the slot
    std::int16_t Len;
    std::int16_t At;       // next cell to look at
    bool Across;
    bool Visited;          // the crossing word at cell At has been dealt with
};

// Every open removal is a distinct placed word, and a grid holds fewer
// placed words than the search has levels.
Removing Open[MaxFillLevels + 1];
int Top = 0;

void ReleaseWord(const std::uint8_t* text, int len)
{
    const std::int32_t end = BucketEnd(len);
    for (std::int32_t w = BucketFirst(len); w < end; ++w)
        if (std::memcmp(WordText(w), text, static_cast<std::size_t>(len)) == 0)
            WordIndex[w].Used = false;
}

// Steps 1 to 3 of a removal: find the slot, take its 1 out of Cover,
// release the word; the crossings are then visited from the stack.
template <class D>
void Begin(Grid& g, int x, int y)
{
    if (Top == MaxFillLevels + 1) {
        StopState = StopTooDeep;
        return;
    }
    ToStart<D>(g, x, y);
    std::uint8_t text[MaxSlot];
    int len = 0;
    for (int cx = x, cy = y; IsLetter(g, cx, cy); cx += D::dx, cy += D::dy) {
        --Cover[cx][cy];
        text[len++] = g.Letters[cx][cy];
    }
    ReleaseWord(text, len);
    Open[Top++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(len), 0,
                   D::IsAcross, false};
}

template <class D>
void Step(Grid& g, Removing& r)
{
    const int x = r.X + r.At * D::dx, y = r.Y + r.At * D::dy;
    if (!r.Visited) {
        r.Visited = true;
        // A count of 1 left after this word's own decrement is a placed
        // crossing word: it goes too. A 2 is a placement in progress.
        if (g.Letters[x][y] != Blank && Cover[x][y] == 1 && Crossed<D>(g, x, y)) {
            Begin<Perp<D>>(g, x, y);
            return;
        }
    }
    if (Cover[x][y] == 0)
        g.Letters[x][y] = Blank;
    r.Visited = false;
    ++r.At;
}

template <class D>
void Remove(Grid& g, int X, int Y)
{
    const int base = Top;
    Begin<D>(g, X, Y);
    while (Top > base) {
        Removing& r = Open[Top - 1];
        if (r.At == r.Len) {
            --Top;
            continue;
        }
        if (r.Across)
            Step<Across>(g, r);
        else
            Step<Down>(g, r);
    }
}

} // namespace

void ClearH(Grid& g, int X, int Y) { Remove<Across>(g, X, Y); }
void ClearV(Grid& g, int X, int Y) { Remove<Down>(g, X, Y); }

} // namespace quill
