#include "FillerSupport.h"

namespace quill::testing {
namespace {

using LookAheadTest = FillerTest;

// Two across and two down slots of five around a blocked centre.
const Picture Frame = {
    ".....",
    ".#.#.",
    ".....",
    ".#.#.",
    ".....",
};

TEST_F(LookAheadTest, GivesBackWhatItTookAndMarksWhatItWrote)
{
    auto g = MakeGrid(Frame);
    g->Letters[0][0] = 'S';  // crossed: restricts the down slot
    g->Letters[0][1] = 'Z';  // not crossed: ignored, and blanked afterwards
    LoadWords({"SQRST", "RAAAA", "TAAAA", "AAAAA", "XXXXX"});
    SetUsed("XXXXX");
    S().Cover[0][2] = 2;  // a placement in progress crosses these cells
    S().Cover[4][4] = 2;
    const std::vector<bool> usedBefore = UsedFlags();

    // Depth 2: the down slot at column 0, rows 2 and 4 at depth 1, and
    // columns 2 and 4 under each of them at depth 0.
    EXPECT_TRUE(LookAheadV(S(), *g, 0, 3, 2));
    EXPECT_EQ(S().VariantCount, 7);

    EXPECT_EQ(UsedFlags(), usedBefore);
    Picture expected = Frame;
    expected[0][0] = 'S';
    EXPECT_EQ(Show(*g), expected);
    const Picture marks = {
        "1....",
        "1#.#.",
        "21111",
        "1#.#.",
        "11112",
    };
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(g->FloatLetters[x][y], marks[y][x] == '.' || marks[y][x] == '#' ? 0 : marks[y][x] - '0')
                << x << "," << y;
}

TEST_F(LookAheadTest, DepthZeroAsksForAFreeMatchingWordOnly)
{
    // Every cell of the across slot at row 0 is crossed.
    struct Case {
        const char* name;
        const char* row0;
        std::vector<std::string> words;
        std::vector<std::string> used;
        bool expected;
    };
    const Case cases[] = {
        {"only Used words match", "C.T##", {"CAT", "CUT", "DOT"}, {"CAT", "CUT"}, false},
        {"one free word matches", "C.T##", {"CAT", "CUT", "DOT"}, {"CAT"}, true},
        {"full slot, its word free", "CAT##", {"CAT"}, {}, true},
        {"full slot, its word Used", "CAT##", {"CAT"}, {"CAT"}, false},
        {"full slot, no such word", "CAT##", {"COT"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeGrid({c.row0, "...##", "#####", "#####", "#####"});
        LoadWords(c.words);
        for (const auto& w : c.used)
            SetUsed(w);
        S().VariantCount = 0;
        const Picture before = Show(*g);
        EXPECT_EQ(LookAheadH(S(), *g, 1, 0, 0), c.expected);
        EXPECT_EQ(S().VariantCount, 1);
        EXPECT_EQ(Show(*g), before);
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(g->FloatLetters[x][0], 0);
    }
}

TEST_F(LookAheadTest, SameLengthCrossingNeverPassesByTheTentativeWord)
{
    // The down slot may only take the word the across slot tries.
    auto g = MakeGrid({"...##", ".####", ".####", "#####", "#####"});
    LoadWords({"abc", "xyz"});
    SetUsed("xyz");
    EXPECT_FALSE(LookAheadH(S(), *g, 0, 0, 1));
    EXPECT_EQ(S().VariantCount, 2);
}

TEST_F(LookAheadTest, SlotOfFortyOneCellsFailsAtOnce)
{
    Picture rows(5, std::string(41, '#'));
    rows[0] = std::string(41, '.');
    rows[1][0] = '.';
    auto g = MakeGrid(rows);
    LoadWords({std::string(40, 'a'), "aa"});
    EXPECT_FALSE(LookAheadH(S(), *g, 20, 0, 3));
    EXPECT_EQ(S().VariantCount, 1);
    EXPECT_EQ(Show(*g), rows);
}

TEST_F(LookAheadTest, SlotEndsAtTheGridsEdgeWhateverLiesBeyond)
{
    // Letter cells of a larger size remain beyond the fifth column and row.
    Picture rows(8, "########");
    rows[0] = "........";
    rows[1] = ".#######";
    for (int y = 2; y < 8; ++y)
        rows[y][0] = '.';
    auto g = MakeGrid(rows);
    g->ColCount = 5;
    g->RowCount = 5;
    LoadWords({"abcde", "aqrst", "abcdefgh"});

    EXPECT_TRUE(LookAheadH(S(), *g, 0, 0, 2));
    EXPECT_EQ(S().VariantCount, 2);  // the across slot, then the down slot of five
    EXPECT_EQ(Show(*g), Picture({".....", ".####", ".####", ".####", ".####"}));
    for (int x = 5; x < 8; ++x)
        EXPECT_EQ(g->Letters[x][0], Blank) << x;
    for (int y = 5; y < 8; ++y)
        EXPECT_EQ(g->Letters[0][y], Blank) << y;
    EXPECT_EQ(g->FloatLetters[5][0], 0);
    EXPECT_EQ(g->FloatLetters[0][5], 0);
}

} // namespace
} // namespace quill::testing
