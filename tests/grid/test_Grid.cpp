#include "grid/Grid.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quill {
namespace {

using Cell = std::pair<int, int>;

void MakeLetter(Grid& g, int x, int y)
{
    g.Letters[x][y] = Blank;
    g.Numbers[x][y] = NoNumber;
}

// Rows top to bottom; '.' a letter cell, anything else blocked.
void Draw(Grid& g, const std::vector<std::string>& rows)
{
    g.RowCount = int(rows.size());
    g.ColCount = int(rows[0].size());
    for (int y = 0; y < g.RowCount; ++y)
        for (int x = 0; x < g.ColCount; ++x)
            if (rows[std::size_t(y)][std::size_t(x)] == '.')
                MakeLetter(g, x, y);
}

int CountOutside(const Grid& g)
{
    int n = 0;
    for (int x = -1; x <= 101; ++x)
        for (int y = -1; y <= 101; ++y)
            n += g.Outside[x][y];
    return n;
}

TEST(Grid, NewGridIsBlockedAndAllOutside)
{
    Grid g;
    g.Number();
    EXPECT_EQ(g.ColCount, 17);
    EXPECT_EQ(g.RowCount, 17);
    EXPECT_FALSE(g.SelActive || g.SelFloating);
    for (int x = -1; x <= 17; ++x)
        for (int y = -1; y <= 17; ++y) {
            ASSERT_EQ(g.Get(x, y), 0);
            ASSERT_EQ(g.GetC(x, y), 1) << x << "," << y;
        }
    EXPECT_EQ(CountOutside(g), 19 * 19);
}

TEST(Grid, NumbersWordStarts)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::map<Cell, int> numbered;  // every other letter cell: NoNumber
    };
    const std::vector<Case> cases = {
        {"lone cell", {"#####", "#####", "##.##", "#####", "#####"}, {}},
        {"across pair", {"#####", "#..##", "#####", "#####", "#####"}, {{{1, 1}, 1}}},
        {"down pair", {"#####", "#.###", "#.###", "#####", "#####"}, {{{1, 1}, 1}}},
        {"six cells", {"...##", ".#.##", ".####", "#####", "#####"}, {{{0, 0}, 1}, {{2, 0}, 2}}},
        {"rows outer, columns inner",
         {"#.#.#", "#...#", "#####", ".....", "#####"},
         {{{1, 0}, 1}, {{3, 0}, 2}, {{1, 1}, 3}, {{0, 3}, 4}}},
        {"full grid", {".....", ".....", ".....", ".....", "....."},
         {{{0, 0}, 1}, {{1, 0}, 2}, {{2, 0}, 3}, {{3, 0}, 4}, {{4, 0}, 5},
          {{0, 1}, 6}, {{0, 2}, 7}, {{0, 3}, 8}, {{0, 4}, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        Draw(g, c.rows);
        g.Number();
        for (int y = 0; y < g.RowCount; ++y)
            for (int x = 0; x < g.ColCount; ++x) {
                const auto it = c.numbered.find({x, y});
                const int want = c.rows[std::size_t(y)][std::size_t(x)] != '.' ? 0
                                 : it != c.numbered.end()                       ? it->second
                                                                                : NoNumber;
                EXPECT_EQ(g.Get(x, y), want) << x << "," << y;
            }
    }
}

// Cells kept beyond the last column and row by a shrink must not count.
TEST(Grid, LastColumnAndRowStartNoWordWhateverLiesBeyond)
{
    Grid g;
    Draw(g, {"####.", "####.", "#####", "#####", "..##."});
    for (int i = 0; i <= 6; ++i) {
        MakeLetter(g, 5, i);
        MakeLetter(g, i, 5);
    }
    g.Number();

    EXPECT_EQ(g.Get(4, 0), 1);  // down start only
    EXPECT_EQ(g.Get(4, 1), NoNumber);
    EXPECT_EQ(g.Get(0, 4), 2);  // across start only
    EXPECT_EQ(g.Get(1, 4), NoNumber);
    EXPECT_EQ(g.Get(4, 4), NoNumber);
    EXPECT_EQ(g.Numbers[5][0], NoNumber);  // left as it was
    for (int i = -1; i <= 5; ++i) {
        EXPECT_EQ(g.GetC(5, i), 1) << i;
        EXPECT_EQ(g.GetC(i, 5), 1) << i;
    }
}

TEST(Grid, EnclosedBlockedCellIsNotOutsideEvenTouchingItAtACorner)
{
    Grid g;
    // (2, 2) is enclosed; (1, 1) is outside and touches it at a corner.
    Draw(g, {"#####", "##.##", "#.#.#", "##.##", "#####"});
    g.Number();
    EXPECT_EQ(g.GetC(2, 2), 0);
    EXPECT_EQ(g.GetC(1, 1), 1);
    EXPECT_EQ(g.GetC(3, 3), 1);
    EXPECT_EQ(g.GetC(2, 1), 0);  // a letter cell
    EXPECT_EQ(CountOutside(g), 7 * 7 - 5);
}

TEST(Grid, FloodFillOfTheLargestBlockedGridReturns)
{
    Grid g;
    g.ColCount = g.RowCount = MaxSide;
    g.Number();
    EXPECT_EQ(CountOutside(g), 102 * 102);
    EXPECT_EQ(g.GetC(100, 100), 1);
    EXPECT_EQ(g.Outside[101][101], 0);
}

TEST(Grid, FloatingBlockOverlaysTheAccessors)
{
    Grid g;
    g.ColCount = g.RowCount = 6;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            g.Letters[x][y] = 'b';
            g.Numbers[x][y] = 100;
            g.FloatLetters[x][y] = 'f';
            g.FloatNumbers[x][y] = 200;
        }
    g.SelActive = true;
    g.SelX1 = 3;  // corners in either order
    g.SelX2 = 1;
    g.SelY1 = 4;
    g.SelY2 = 2;

    const auto inside = [](int x, int y) { return x >= 1 && x <= 3 && y >= 2 && y <= 4; };
    for (bool floating : {false, true}) {
        g.SelFloating = floating;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) {
                const bool f = floating && inside(x, y);
                ASSERT_EQ(g.GetA(x, y), f ? 'f' : 'b') << x << "," << y;
                ASSERT_EQ(g.Get(x, y), f ? 200 : 100) << x << "," << y;
            }
    }

    g.SelFloating = true;
    g.SetNumber(1, 4, 7);
    g.SetNumber(0, 4, 8);
    EXPECT_EQ(g.FloatNumbers[1][4], 7);
    EXPECT_EQ(g.Numbers[1][4], 100);
    EXPECT_EQ(g.Numbers[0][4], 8);
    EXPECT_EQ(g.FloatNumbers[0][4], 200);

    g.SelDown();
    EXPECT_FALSE(g.SelFloating);
    EXPECT_TRUE(g.SelActive);
    EXPECT_EQ(g.Numbers[1][4], 7);
    EXPECT_EQ(g.Letters[3][2], 'f');
    EXPECT_EQ(g.Letters[4][2], 'b');
    EXPECT_EQ(g.Letters[0][4], 'b');
}

// Marks and rebus letters of a floating block show where it floats and go
// down with it; a mark toggles on over a rectangle unless all have it.
TEST(Grid, MarksAndRebusFloatAndToggle)
{
    Grid g;
    Draw(g, {"..#", "...", "#.."});
    g.SelActive = g.SelFloating = true;
    g.SelX1 = g.SelY1 = 0;
    g.SelX2 = g.SelY2 = 1;
    for (int x = 0; x <= 1; ++x)
        for (int y = 0; y <= 1; ++y) {
            g.FloatLetters[x][y] = Blank;
            g.FloatNumbers[x][y] = NoNumber;
        }
    g.SetCellText(1, 1, "OWL");
    g.SetMarks(0, 0, MarkShade);
    EXPECT_EQ(g.Rebus.At(1, 1), "");
    EXPECT_EQ(g.CellText(1, 1), "OWL");
    EXPECT_EQ(g.Marks[0][0], 0);
    EXPECT_EQ(g.GetMarks(0, 0), MarkShade);

    EXPECT_TRUE(ToggleMark(g, 1, 1, 0, 0, MarkCircle));  // none had it: all get it
    EXPECT_EQ(g.GetMarks(0, 0), MarkShade | MarkCircle);
    EXPECT_EQ(g.GetMarks(1, 0), MarkCircle);
    g.SelDown();
    EXPECT_EQ(g.CellText(1, 1), "OWL");
    EXPECT_EQ(g.GetMarks(0, 0), MarkShade | MarkCircle);
    EXPECT_TRUE(ToggleMark(g, 0, 0, 2, 0, MarkCircle));  // (2, 0) is blocked and (0..1, 0) had it: off
    EXPECT_EQ(g.GetMarks(0, 0), MarkShade);
    EXPECT_EQ(g.GetMarks(1, 0), 0);
    EXPECT_FALSE(ToggleMark(g, 2, 0, 2, 0, MarkShade));
    EXPECT_EQ(g.Marks[2][0], 0);

    // One letter over the rebus ends it; the text form checks its letters.
    g.Letters[1][1] = 'X';
    EXPECT_EQ(g.CellText(1, 1), "X");
    for (const char* bad : {"A", "ABCDEFGHI", "1AB", "A B", "Ab"})
        EXPECT_FALSE(IsRebusText(bad)) << bad;
    EXPECT_TRUE(IsRebusText("A1B2C3D4"));
}

TEST(Grid, AccessorsReadBlockedBeyondTheGrid)
{
    Grid g;
    g.ColCount = 7;
    g.RowCount = 5;
    for (int x = -1; x <= 101; ++x)
        for (int y = -1; y <= 101; ++y)
            g.Letters[x][y] = 'x';
    for (int x = 0; x <= 100; ++x)
        for (int y = 0; y <= 100; ++y)
            g.Numbers[x][y] = 9;
    g.Outside.Clear();
    g.Outside[7][2] = 1;

    for (const Cell& c : {Cell{-1, 0}, Cell{0, -1}, Cell{7, 0}, Cell{0, 5}, Cell{-1, -1}, Cell{7, 5}}) {
        EXPECT_EQ(g.Get(c.first, c.second), 0) << c.first << "," << c.second;
        EXPECT_EQ(g.GetA(c.first, c.second), 0) << c.first << "," << c.second;
    }
    EXPECT_EQ(g.GetA(6, 4), 'x');
    EXPECT_EQ(g.Get(6, 4), 9);

    // The ring reads the mask; one step further reads outside.
    EXPECT_EQ(g.GetC(-1, 0), 0);
    EXPECT_EQ(g.GetC(7, 2), 1);
    EXPECT_EQ(g.GetC(0, 5), 0);
    for (const Cell& c : {Cell{-2, 0}, Cell{0, -2}, Cell{8, 0}, Cell{0, 6}})
        EXPECT_EQ(g.GetC(c.first, c.second), 1) << c.first << "," << c.second;

    g.SetNumber(7, 0, 3);
    g.SetNumber(0, 5, 3);
    EXPECT_EQ(g.Numbers[7][0], 9);
    EXPECT_EQ(g.Numbers[0][5], 9);
}

// What the numbering pass reports as changed: cells whose number, outside
// mark or letter as shown moved, wherever they lie; nothing else.
class Renumber : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A ring of letter cells around (2, 2), open at (3, 2).
        Draw(g, {"#####", "#...#", "#.###", "#...#", "#####"});
        g.Number();
    }
    std::set<Cell> Changed()
    {
        CellSet changed;
        g.Number(&changed);
        std::set<Cell> cells;
        for (int x = -1; x <= 101; ++x)
            for (int y = -1; y <= 101; ++y)
                if (changed.Has(x, y))
                    cells.insert({x, y});
        EXPECT_EQ(changed.Empty(), cells.empty());
        return cells;
    }

    Grid g;
};

TEST_F(Renumber, NothingChangedReportsNothing)
{
    EXPECT_TRUE(Changed().empty());
}

TEST_F(Renumber, OpenedCellReportsTheNumbersAndOutsideItMoved)
{
    ASSERT_EQ(g.Get(1, 3), 2);
    MakeLetter(g, 3, 2);
    // (3, 1) now starts a down word, (1, 3) is renumbered, (2, 2) is
    // enclosed and (3, 2) is no longer outside; the rest stays as it was.
    EXPECT_EQ(Changed(), (std::set<Cell>{{3, 1}, {3, 2}, {2, 2}, {1, 3}}));
    EXPECT_EQ(g.Get(3, 1), 2);
    EXPECT_EQ(g.GetC(2, 2), 0);
}

TEST_F(Renumber, ChangesAtOppositeCornersAreTwoCellsNotARectangle)
{
    Grid big;
    big.ColCount = big.RowCount = 9;
    big.Number();
    MakeLetter(big, 0, 0);
    MakeLetter(big, 8, 8);
    CellSet changed;
    big.Number(&changed);
    int n = 0;
    for (int x = -1; x <= 101; ++x)
        for (int y = -1; y <= 101; ++y)
            n += changed.Has(x, y);
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(changed.Has(0, 0) && changed.Has(8, 8));
}

TEST_F(Renumber, FloatingBlockReportsItsLetterOverTheBase)
{
    // A block floats over (3, 2): its letter differs from the blocked base.
    g.SelActive = g.SelFloating = true;
    g.SelX1 = g.SelX2 = 3;
    g.SelY1 = g.SelY2 = 2;
    g.FloatLetters[3][2] = 'A';
    g.FloatNumbers[3][2] = NoNumber;

    EXPECT_EQ(Changed(), (std::set<Cell>{{3, 1}, {2, 2}, {3, 2}, {1, 3}}));
    EXPECT_EQ(g.Numbers[3][2], 0);  // the base beneath stays blocked
    EXPECT_EQ(g.Get(3, 1), 2);
}

TEST(CellSet, AroundACellStopsAtTheRing)
{
    CellSet s;
    s.AddAround(-1, -1);
    EXPECT_TRUE(s.Has(-1, -1) && s.Has(0, 0));
    EXPECT_FALSE(s.Has(1, 1));
    CellSet far;
    far.AddAround(101, 101);
    EXPECT_TRUE(far.Has(100, 100) && far.Has(101, 101));
    EXPECT_TRUE(CellSet().Empty());
    CellSet all;
    all.all = true;
    EXPECT_FALSE(all.Empty());
    EXPECT_TRUE(all.Has(5, 7));
}

} // namespace
} // namespace quill
