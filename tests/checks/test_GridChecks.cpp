#include "checks/GridChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/GridRows.h"

namespace quill {
namespace {

struct Case {
    const char* name;
    std::vector<std::string> rows;
    Symmetry symmetry;
    int words, blocks, unchecked, shortWords, cutOff, asymmetric;
};

const Case Cases[] = {
    {"all open", {".....", ".....", ".....", ".....", "....."}, Symmetry::Rotate180, 10, 0, 0, 0, 0, 0},
    // Every other letter of the across words is checked; the down words cross
    // rows 1 and 3 unchecked.
    {"lattice", {".....", "#.#.#", ".....", "#.#.#", "....."}, Symmetry::Rotate180, 5, 6, 13, 0, 0, 0},
    // Two-letter words in one corner: short, and no half turn matches them.
    {"corner", {"..###", "..###", "#####", "#####", "#####"}, Symmetry::Rotate180, 4, 21, 0, 4, 0, 4},
    {"corner, no symmetry", {"..###", "..###", "#####", "#####", "#####"}, Symmetry::None, 4, 21, 0, 4, 0, 0},
    // Two groups: the smaller one is cut off.
    {"two groups", {"....#", "....#", "#####", "##...", "##..."}, Symmetry::None, 11, 11, 0, 7, 6, 0},
    // Left-right: (0, 0) blocked against an open (4, 0).
    {"mirror broken", {"#....", ".....", ".....", ".....", "....."}, Symmetry::LeftRight, 10, 1, 0, 0, 0, 1},
    {"lone cell", {".####", "#####", "#####", "#####", "#####"}, Symmetry::TopBottom, 0, 24, 1, 0, 0, 1},
};

TEST(GridChecks, CountsAndFlags)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const auto g = testing::GridFromRows(c.rows);
        const GridReport r = CheckGrid(*g, c.symmetry);
        EXPECT_EQ(r.Words, c.words);
        EXPECT_EQ(r.Blocks, c.blocks);
        EXPECT_EQ(r.LetterCells, 25 - c.blocks);
        EXPECT_EQ(static_cast<int>(r.Unchecked.size()), c.unchecked);
        EXPECT_EQ(static_cast<int>(r.Short.size()), c.shortWords);
        EXPECT_EQ(static_cast<int>(r.CutOff.size()), c.cutOff);
        EXPECT_EQ(static_cast<int>(r.Asymmetric.size()), c.asymmetric);
        EXPECT_EQ(r.Clean(), c.unchecked + c.shortWords + c.cutOff + c.asymmetric == 0);
    }
}

TEST(GridChecks, WhereTheFaultsAre)
{
    const auto g = testing::GridFromRows({"CAT#S", "A#O#O", "BEAR.", "####.", "NO###"});
    const GridReport r = CheckGrid(*g, Symmetry::Rotate180);
    EXPECT_EQ(r.Filled, 13);
    EXPECT_EQ(r.LetterCells, 15);
    // CAT, BEAR., NO across; CAB, TOA, SO.. down.
    EXPECT_EQ(r.Words, 6);
    EXPECT_DOUBLE_EQ(r.AverageLength, 20.0 / 6.0);
    ASSERT_EQ(r.Short.size(), 1u);
    EXPECT_EQ(r.Short[0].Number, 5);
    EXPECT_TRUE(r.Short[0].Across);
    EXPECT_EQ(r.CutOff, (std::vector<CellXY>{{0, 4}, {1, 4}}));
    EXPECT_EQ(r.Unchecked.front(), (CellXY{1, 0}));
}

// Given entries are checked only against lists handed in: the panel names
// those no list holds, and every given two-letter one.
TEST(GridChecks, GivenEntriesAgainstTheLists)
{
    // CAT and ZQX given; SO given and listed but of two letters; CAZ holds
    // a letter a fill placed.
    const auto g = testing::GridFromRows({"CAT#S", "A###O", "ZQX##", "#####", "#####"});
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            g->Fixed[x][y] = y == 0 || (y == 2 && x < 3) || (x == 4 && y == 1);
    EXPECT_TRUE(CheckGrid(*g, Symmetry::None).Given.empty());

    const GridReport r = CheckGrid(*g, Symmetry::None, [](std::string_view w) { return w == "CAT" || w == "SO"; });
    ASSERT_EQ(r.Given.size(), 2u);
    EXPECT_EQ(r.Given[0].Answer, "SO");
    EXPECT_TRUE(r.Given[0].Listed);
    EXPECT_EQ(r.Given[1].Answer, "ZQX");
    EXPECT_FALSE(r.Given[1].Listed);
    EXPECT_FALSE(r.Clean());
}

// The largest grid is one group of 10,000 cells: the walk does not recurse.
TEST(GridChecks, LargestGrid)
{
    auto g = std::make_unique<Grid>();
    g->ColCount = g->RowCount = MaxSide;
    for (int x = 0; x < MaxSide; ++x)
        for (int y = 0; y < MaxSide; ++y) {
            g->Letters[x][y] = Blank;
            g->Numbers[x][y] = NoNumber;
        }
    g->Number();
    const GridReport r = CheckGrid(*g);
    EXPECT_EQ(r.Words, 2 * MaxSide);
    EXPECT_TRUE(r.Clean());
}

} // namespace
} // namespace quill
