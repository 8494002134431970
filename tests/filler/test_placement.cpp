#include "FillerSupport.h"

namespace quill::testing {
namespace {

using PlacementTest = FillerTest;

// An across slot of three at row 0 and a down slot of three at column 2.
const Picture Corner = {"...##", "##.##", "##.##", "#####", "#####"};

TEST_F(PlacementTest, PlacedWordCountsOneAndGivenUpSlotIsRestored)
{
    auto g = MakeGrid(Corner);
    LoadWords({"CAT", "TOE"});
    EXPECT_TRUE(FillH(S(), *g, 1, 0));
    EXPECT_EQ(Show(*g), Picture({"CAT##", "##O##", "##E##", "#####", "#####"}));
    EXPECT_EQ(ShowCover(*g), Picture({"11200", "00100", "00100", "00000", "00000"}));
    EXPECT_EQ(UsedCount("CAT") + UsedCount("TOE"), 2);
    EXPECT_EQ(S().VariantCount, 3);  // FillH, its look-ahead, FillV

    // Neither candidate leaves a free word for the down slot.
    Fresh();
    g = MakeGrid({".A.##", "##.##", "##.##", "#####", "#####"});
    LoadWords({"CAT", "BAD", "TOE"});
    SetUsed("TOE");
    EXPECT_FALSE(FillH(S(), *g, 0, 0));
    EXPECT_EQ(Show(*g), Picture({".A.##", "##.##", "##.##", "#####", "#####"}));
    EXPECT_EQ(ShowCover(*g), Picture({"00000", "00000", "00000", "00000", "00000"}));
    EXPECT_EQ(UsedFlags(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(S().VariantCount, 3);
}

TEST_F(PlacementTest, FullSlotStandsWhenItSpellsAWordUsedOrNot)
{
    struct Case {
        const char* name;
        std::vector<std::string> words;
        bool used;
        bool expected;
    };
    const Case cases[] = {
        {"its word is Used", {"CAT", "DOG"}, true, true},
        {"its word is free", {"DOG", "CAT"}, false, true},
        {"no such word", {"COT", "DOG"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // A down slot with a blank crosses the full slot: it is not visited.
        auto g = MakeGrid({"CAT##", "#.###", "#####", "#####", "#####"});
        LoadWords(c.words);
        if (c.used)
            SetUsed("CAT");
        const std::vector<bool> used = UsedFlags();
        EXPECT_EQ(FillH(S(), *g, 2, 0), c.expected);
        EXPECT_EQ(Show(*g), Picture({"CAT##", "#.###", "#####", "#####", "#####"}));
        EXPECT_EQ(ShowCover(*g), Picture({"00000", "00000", "00000", "00000", "00000"}));
        EXPECT_EQ(UsedFlags(), used);
        EXPECT_EQ(S().VariantCount, 1);
    }
}

TEST_F(PlacementTest, SlotOfFortyOneCellsWithABlankFails)
{
    Picture rows(5, std::string(41, '#'));
    rows[0] = std::string(41, '.');
    rows[1][40] = '.';
    auto g = MakeGrid(rows);
    LoadWords({std::string(40, 'a'), "aa"});
    EXPECT_FALSE(FillH(S(), *g, 0, 0));
    EXPECT_EQ(S().VariantCount, 1);
    EXPECT_EQ(Show(*g), rows);
    EXPECT_EQ(S().Cover[0][0] + S().Cover[40][0], 0);
}

// Three down slots hang from an across slot; the letters of the stubs
// already stand, so each down slot just takes the first free word. The
// word each gets shows the order in which they were filled.
TEST_F(PlacementTest, CrossingsAreFilledHeaviestFirstEqualWeightsByExchangeSort)
{
    struct Case {
        const char* name;
        Picture grid;
        std::string order;  // columns in the order filled
    };
    const Case cases[] = {
        {"weights 2, 2, 3",
         {".......#", ".##.##.#", "xx#xx#xx", ".##.##.#", ".##.##yx"},
         "630"},
        {"weights 3, 2, 2",
         {"#.......", "#.##.##.", "xx#xx#xx", "#.##.##.", "xy##.##."},
         "147"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto g = MakeGrid(c.grid);
        LoadWords({"aaaaaaa", "a1x1y", "a2x2y", "a3x3y"});
        const int start = c.grid[0].find('.');
        ASSERT_TRUE(FillH(S(), *g, start, 0));
        for (int k = 0; k < 3; ++k) {
            const int col = c.order[k] - '0';
            EXPECT_EQ(g->Letters[col][1], '1' + k) << "column " << col;
        }
    }
}

// A chain of four slots, A across, B down, C across, D down: with S().Method 1
// the look-ahead from A sees B and C but not D, so a candidate of A whose
// letter leads to a dead end at D fails in the crossing fill and is
// remembered. Its remembered pattern is its letter where B crosses.
struct Chain {
    std::unique_ptr<Grid> grid;
    int crossAt;
};

Chain MakeChain(int lengthA, int crossAt)
{
    Picture rows(9, std::string(static_cast<std::size_t>(crossAt + 8), '#'));
    for (int x = 0; x < lengthA; ++x)
        rows[0][x] = '.';
    for (int y = 1; y <= 3; ++y)
        rows[y][crossAt] = '.';
    for (int x = crossAt; x <= crossAt + 4; ++x)
        rows[3][x] = '.';
    for (int y = 4; y <= 8; ++y)
        rows[y][crossAt + 4] = '.';
    return {MakeGrid(rows), crossAt};
}

TEST_F(PlacementTest, RemembersFailuresUpToOneHundredForty)
{
    S().Method = 1;
    auto run = [&](int distinct) {
        Fresh();
        S().Method = 1;
        Chain chain = MakeChain(3, 1);
        std::vector<std::string> words;
        auto letter = [](int k) { return static_cast<char>(48 + k); };
        for (int k = 0; k < distinct; ++k)
            words.push_back({'a', letter(k), 'a'});
        if (distinct > 1) {
            words.push_back({'b', letter(distinct - 1), 'b'});  // like the last failure
            words.push_back({'b', letter(0), 'b'});             // like the first failure
        }
        for (int k = 0; k < distinct; ++k)
            words.push_back({letter(k), 'b', 'b', 'q'});  // B: each letter leads to C
        words.push_back("qcccz");                 // C: leads to D
        words.push_back("yddddd");                // D: nothing starts with z
        LoadWords(words);
        EXPECT_FALSE(FillH(S(), *chain.grid, 0, 0));
        EXPECT_EQ(Show(*chain.grid), Show(*MakeChain(3, 1).grid));
        return S().VariantCount - 1;
    };
    const int perFailure = run(1);
    ASSERT_GT(perFailure, 0);
    // 141 distinct failures, then a candidate like the 141st (not remembered:
    // tried again) and one like the first (remembered: skipped).
    EXPECT_EQ(run(141), 142 * perFailure);
    // Below the limit both repeats are skipped.
    EXPECT_EQ(run(140), 140 * perFailure);
}

TEST_F(PlacementTest, ACandidateThatFilledNoCrossingTakesNothingBack)
{
    S().Method = 1;
    // A placed down word P stands at the end of A; A's only blank crossing
    // leads to the dead end of the chain.
    Chain chain = MakeChain(5, 1);
    Grid& g = *chain.grid;
    g.Letters[4][0] = 'p';
    g.Letters[4][1] = 'q';
    S().Cover[4][0] = S().Cover[4][1] = 1;
    LoadWords({"aeaap", "ebbq", "qcccz", "yddddd", "pq"});
    SetUsed("pq");

    EXPECT_FALSE(FillH(S(), g, 0, 0));
    EXPECT_EQ(g.Letters[4][0], 'p');
    EXPECT_EQ(g.Letters[4][1], 'q');
    EXPECT_EQ(S().Cover[4][0] + S().Cover[4][1], 2);
    EXPECT_EQ(UsedCount("pq"), 1);
    EXPECT_EQ(UsedCount("aeaap"), 0);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(g.Letters[x][0], Blank) << x;
}

TEST_F(PlacementTest, RememberedPatternsCompareBeyondThirtyLetters)
{
    S().Method = 1;
    // A is 35 long and B crosses it at position 33. The two candidates of A
    // differ only there: the first leads to a dead end, the second fills.
    Chain chain = MakeChain(35, 32);
    std::string dead(35, 'a'), good(35, 'a');
    dead[32] = 'e';
    good[32] = 'f';
    LoadWords({dead, good, "ebbq", "fbbr", "qcccz", "rcccy", "yddddd"});
    ASSERT_TRUE(FillH(S(), *chain.grid, 0, 0));
    std::string row0;
    for (int x = 0; x < 35; ++x)
        row0 += static_cast<char>(chain.grid->Letters[x][0]);
    EXPECT_EQ(row0, good);
    ExpectValidFill(*chain.grid);
}

TEST_F(PlacementTest, OnlyFillVLetsItsLookAheadTakeTheWordItTries)
{
    // One word fits both the down slot and the across slot it crosses.
    struct Case {
        const char* name;
        bool startDown;
        std::int32_t variants;
    };
    const Case cases[] = {
        // FillV, the look-ahead passing by the same word, then FillH finding it Used.
        {"FillV", true, 3},
        // FillH, then its look-ahead finding the word Used.
        {"FillH", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto g = MakeGrid({"...##", ".####", ".####", "#####", "#####"});
        LoadWords({"abc"});
        EXPECT_FALSE(c.startDown ? FillV(S(), *g, 0, 0) : FillH(S(), *g, 0, 0));
        EXPECT_EQ(S().VariantCount, c.variants);
        EXPECT_EQ(Show(*g), Picture({"...##", ".####", ".####", "#####", "#####"}));
        EXPECT_EQ(UsedCount("abc"), 0);
    }
}

} // namespace
} // namespace quill::testing
