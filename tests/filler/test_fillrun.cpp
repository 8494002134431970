#include <stdexcept>
#include <string>

#include "FillerSupport.h"

namespace quill::testing {
namespace {

using FillRunTest = FillerTest;

TEST_F(FillRunTest, StartsFromTheHeaviestSlotFirstMetColumnByColumn)
{
    struct Case {
        const char* name;
        Picture grid;
        int cols, rows;  // the grid's size, when smaller than the picture
        StartSlot expected;
    };
    const Case cases[] = {
        {"a cross: the across slot is met first, in column 0",
         {"##.##", "##.##", ".....", "##.##", "##.##"}, 5, 5, {true, 0, 2, true}},
        {"equal weights at one cell: across before down",
         {".....", ".####", ".####", ".####", ".####"}, 5, 5, {true, 0, 0, true}},
        {"a heavier down slot at the same cell",
         {".....", ".####", ".....", ".####", ".####"}, 5, 5, {true, 0, 0, false}},
        {"the heaviest slot wins wherever it lies",
         {"..###", ".####", "#####", "#.#.#", "#...#"}, 5, 5, {true, 1, 4, true}},
        {"slots that nothing crosses",
         {".....", "#####", ".....", "#####", "##..#"}, 5, 5, {}},
        {"every cell blocked", {"#####", "#####", "#####", "#####", "#####"}, 5, 5, {}},
        {"the only crossing lies beyond the grid's edge",
         {".......", "######.", "######.", "######.", "######.", "######.", "######."}, 5, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeGrid(c.grid);
        g->ColCount = c.cols;
        g->RowCount = c.rows;
        const StartSlot s = ChooseStartSlot(*g);
        EXPECT_EQ(s.Found, c.expected.Found);
        if (c.expected.Found) {
            EXPECT_EQ(s.X, c.expected.X);
            EXPECT_EQ(s.Y, c.expected.Y);
            EXPECT_EQ(s.Across, c.expected.Across);
        }
    }
}

TEST_F(FillRunTest, ARunStartsFromAFreshStateAndAWipedGrid)
{
    auto g = MakeGrid({"CAT####", "O######", "W######", "#######", "#######", "QQQQQQQ", "Q######"});
    g->ColCount = g->RowCount = 5;  // row 5 and the rest lie beyond the grid
    LoadWords({"CAT", "COW"});
    for (std::int32_t i = 0; i <= TestWords().WordCount; ++i)
        S().Used[i] = true;
    S().VariantCount = 99;
    S().StopState = RestartPressed;
    S().Method = 2;
    std::memset(S().Cover, 3, sizeof S().Cover);
    std::memset(g->FloatLetters.cells, 1, sizeof g->FloatLetters.cells);
    // A floating block over (1,1)-(2,2): a letter cell and a blocked cell.
    g->SelActive = g->SelFloating = true;
    g->SelX1 = g->SelY1 = 1;
    g->SelX2 = g->SelY2 = 2;
    g->FloatLetters[1][1] = 'Z';
    g->FloatLetters[2][1] = g->FloatLetters[1][2] = g->FloatLetters[2][2] = 0;
    g->Letters[2][2] = 'A';  // hidden under the block
    ScriptedProgress clock;
    clock.Now = 45000.5;
    S().SetProgress(&clock);

    S().Reset();
    EXPECT_EQ(S().VariantCount, 0);
    EXPECT_EQ(S().StopState, StopNone);
    EXPECT_EQ(S().LastTickFill, 45000.5);
    EXPECT_EQ(S().LastTickLook, 45000.5);
    for (std::int32_t i = 0; i <= TestWords().WordCount; ++i)
        EXPECT_FALSE(S().Used[i]) << i;
    EXPECT_EQ(S().Method, 2);

    PrepareGrid(S(), *g, 1);
    EXPECT_FALSE(g->SelFloating);
    EXPECT_EQ(Show(*g), Picture({"...##", "..###", ".####", "#####", "#####"}));
    EXPECT_EQ(g->Letters[0][5], 'Q');
    EXPECT_EQ(g->Letters[6][5], 'Q');
    EXPECT_EQ(ShowCover(*g), Picture(5, "00000"));
    for (int x = -1; x <= 101; ++x)
        for (int y = -1; y <= 101; ++y)
            ASSERT_EQ(g->FloatLetters[x][y], 0) << x << "," << y;
}

// A five by five grid of three across and three down slots, a planted
// solution among decoys.
const Picture Frame = {".....", ".#.#.", ".....", ".#.#.", "....."};
const std::vector<std::string> FrameWords = {
    "stare", "least", "sleep", "sales", "alare", "eatep",  // a solution
    "crane", "slate", "trace", "react", "cater", "alert", "later", "alter",
    "steal", "tales", "teals", "rates", "aster", "tears", "stale", "leapt",
};

struct WholeFill {
    const char* name;
    Picture grid;
    std::vector<std::string> words;
};

const WholeFill WholeFills[] = {
    {"three across and three down", Frame, FrameWords},
    {"two stacked across words; the down slots are accepted as full",
     {"...##", "...##", "#####", "#####", "#####"},
     {"CAT", "ORE", "DOG", "CO", "AR", "TE", "ON", "AX", "DO"}},
    {"starting down", {"..###", "..###", "..###", "#####", "#####"},
     {"CAT", "ORE", "DOG", "CO", "AR", "TE", "ON", "AX", "DO"}},
};

TEST_F(FillRunTest, WholeFillsSpellDictionaryWordsEachUsedOnce)
{
    for (const WholeFill& f : WholeFills)
        for (int method = 1; method <= 3; ++method)
            for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
                SCOPED_TRACE(std::string(f.name) + ", method " + std::to_string(method) + ", seed "
                             + std::to_string(seed));
                Fresh();
                S().Method = method;
                auto g = MakeGrid(f.grid);
                LoadWords(f.words);
                const FillResult r = FillOnce(S(), *g, seed);
                ASSERT_EQ(r.Outcome, FillOutcome::Yes);
                ExpectValidFill(*g);
                EXPECT_EQ(S().Method, method);
                EXPECT_GT(S().VariantCount, 0);
            }
}

// A word with byte 0 once turned a letter cell into a block mid-fill, one
// with a space looked unfilled and was placed twice, and digits and lower
// case reached exported files: such words never reach the grid as they
// are, for every method.
TEST_F(FillRunTest, WordsWithBytesTheGridKeepsNeverReachIt)
{
    using namespace std::string_literals;
    const Picture grid = {"..", ".."};
    const std::string lists[] = {
        "A\0 / -\r\nAB / -\r\nCD / -\r\nAC / -\r\nBD / -\r\n"s,
        "R2 / -\r\nab / -\r\nCD\r\nAC;40\r\nB'D / -\r\n"s,
    };
    for (const std::string& list : lists)
        for (int method = 1; method <= 4; ++method)
            for (std::uint32_t seed : {1u, 2u, 3u}) {
                SCOPED_TRACE("method " + std::to_string(method) + ", seed " + std::to_string(seed));
                Fresh();
                S().Method = method;
                auto g = MakeGrid(grid);
                const auto report = TestWords().LoadFromBytes(list);
                Renew();
                EXPECT_EQ(report.WordsWithBadBytes, 1);
                const FillResult r = FillOnce(S(), *g, seed);
                const Picture shown = Show(*g);
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 2; ++x)
                        EXPECT_EQ(shown[y][x] == '#', grid[y][x] == '#') << "cell " << x << ", " << y;
                ASSERT_EQ(r.Outcome, FillOutcome::Yes);
                ExpectValidFill(*g);
                for (const std::string& row : shown)
                    EXPECT_EQ(row.find_first_not_of("ABCD"), std::string::npos) << row;
            }
}

TEST_F(FillRunTest, ARunCutShortByAnExceptionLeavesTheNextOneClean)
{
    auto run = [](ProgressServices* progress) {
        auto g = MakeGrid(Frame);
        LoadWords(FrameWords);
        S().SetProgress(progress);
        const FillOutcome outcome = FillOnce(S(), *g, 3).Outcome;
        S().SetProgress(nullptr);
        return outcome;
    };
    ASSERT_EQ(run(nullptr), FillOutcome::Yes);
    const int deepest = S().DeepestFillLevel();
    ASSERT_GT(deepest, 2);

    ScriptedProgress throwing;
    throwing.Step = 2 * OneSecond;
    throwing.OnDispatch = [&] {
        if (throwing.Dispatches == 4)
            throw std::runtime_error("window system gone");
    };
    EXPECT_THROW(run(&throwing), std::runtime_error);
    S().SetProgress(nullptr);

    EXPECT_EQ(run(nullptr), FillOutcome::Yes);
    EXPECT_EQ(S().DeepestFillLevel(), deepest);
}

TEST_F(FillRunTest, AFailedFillLeavesNothingBehind)
{
    auto g = MakeGrid(Frame);
    g->Letters[2][2] = 'x';  // an old letter never restricts a new fill
    LoadWords({"stare", "least", "sleep", "sales", "alare"});
    const FillResult r = FillOnce(S(), *g, 5);
    EXPECT_EQ(r.Outcome, FillOutcome::No);
    EXPECT_TRUE(r.Start.Found);
    EXPECT_EQ(Show(*g), Frame);
    EXPECT_EQ(ShowCover(*g), Picture(5, "00000"));
    EXPECT_EQ(UsedFlags(), std::vector<bool>(5, false));
}

TEST_F(FillRunTest, NoStartingSlotSearchesNothingButWipes)
{
    auto g = MakeGrid({"ab.cd", "#####", ".....", "#####", "#####"});
    LoadWords({"abcde"});
    const FillResult r = FillOnce(S(), *g, 1);
    EXPECT_EQ(r.Outcome, FillOutcome::NoStart);
    EXPECT_EQ(S().VariantCount, 0);
    EXPECT_EQ(Show(*g), Picture({".....", "#####", ".....", "#####", "#####"}));
}

TEST_F(FillRunTest, NothingBeyondACutDownGridIsReadOrWritten)
{
    // Letter cells of a larger size extend row 0 and column 0 past the edge.
    Picture big(7, "#######");
    for (int y = 0; y < 5; ++y)
        big[y].replace(0, 5, Frame[y]);
    big[0] = "stareQQ";
    big[5][0] = big[6][0] = 'Q';
    auto g = MakeGrid(big);
    g->ColCount = g->RowCount = 5;
    std::vector<std::string> words = FrameWords;
    words.push_back("zzzzzQQ");  // would fit row 0 read past the edge
    LoadWords(words);

    ASSERT_EQ(FillOnce(S(), *g, 3).Outcome, FillOutcome::Yes);
    ExpectValidFill(*g);
    EXPECT_EQ(g->Letters[5][0], 'Q');
    EXPECT_EQ(g->Letters[6][0], 'Q');
    EXPECT_EQ(g->Letters[0][5], 'Q');
    EXPECT_EQ(g->Letters[0][6], 'Q');
}

// The deepest chain a 100 x 100 grid allows, thousands of slots each nested
// in the one before, fills without exhausting the stack.
std::vector<std::string> ChainWords()
{
    std::vector<std::string> words;
    for (char a = 'a'; a < 'u'; ++a)
        for (char b = 'a'; b < 'u'; ++b) {
            for (char c = 'a'; c < 'u'; ++c)
                words.push_back({a, b, c});
            words.push_back({a, 'z', 'z', 'z', b});
        }
    return words;
}

TEST_F(FillRunTest, TheLongestChainFills)
{
    auto g = MakeGrid(Serpentine());
    LoadWords(ChainWords());
    const FillResult r = FillOnce(S(), *g, 11);
    ASSERT_EQ(r.Outcome, FillOutcome::Yes);
    EXPECT_GT(S().DeepestFillLevel(), 2000);
    ExpectValidFill(*g);
}

TEST_F(FillRunTest, AChainDeeperThanTheFramesStopsInOrder)
{
    auto g = MakeGrid(Serpentine());
    LoadWords(ChainWords());
    S().SetFillLevelLimit(50);
    const FillResult r = FillOnce(S(), *g, 11);
    EXPECT_EQ(r.Outcome, FillOutcome::Stopped);
    EXPECT_EQ(S().StopState, StopTooDeep);
    EXPECT_EQ(S().DeepestFillLevel(), 50);
}

} // namespace
} // namespace quill::testing
