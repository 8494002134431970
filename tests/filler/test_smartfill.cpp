// The Smart fill: valid fills with every word once, fixed letters and
// regions kept, reasons for grids without a fill, and stopping.
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "dictionary/PatternIndex.h"

#include "FillerSupport.h"
#include "files/QzlFormat.h"
#include "filler/FillReport.h"
#include "filler/SmartFill.h"

namespace quill::testing {
namespace {

using SmartFillTest = FillerTest;

SmartResult Smart(Grid& g, std::uint32_t seed = 1, const FillRegion* region = nullptr)
{
    S().Reset();
    return SmartFillRun(S(), g, seed, region);
}

std::unique_ptr<Grid> Sample(const char* name)
{
    std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto g = std::make_unique<Grid>();
    EXPECT_TRUE(ReadCrossword(*g, bytes.data(), bytes.size()).ok()) << name;
    g->Number();
    return g;
}

// Three across words over three down words, each list holding one fill.
const Picture Square = {"...", "...", "..."};
const std::vector<std::string> SquareWords = {"CAT", "ARE", "TEN", "CAT", "ZZZ", "BAD", "ORE"};

TEST_F(SmartFillTest, FillsWithDictionaryWordsEachOnce)
{
    LoadWords({"BAT", "ABA", "TAB", "ART", "RAT", "TAR", "OAT", "EAT", "TEA", "ATE", "ETA", "BEE", "EBB"});
    const Picture grids[] = {
        {"...", ".#.", "..."},          // a ring: four words
        {"...", "...", "..."},          // a full square: six words
        {"...#", ".#..", "...#", "#..."},
    };
    for (const Picture& p : grids) {
        auto g = MakeGrid(p);
        const SmartResult r = Smart(*g);
        if (r.Outcome == SmartOutcome::Yes) {
            ExpectValidFill(*g);
            std::set<std::string> seen;
            for (const std::string& w : SlotWords(*g))
                EXPECT_TRUE(seen.insert(w).second) << w << " twice";
        } else {
            EXPECT_EQ(r.Outcome, SmartOutcome::No) << r.Reason;
        }
    }
    // The ring needs four different words through B?T / T?B corners: it has a fill.
    auto ring = MakeGrid(grids[0]);
    EXPECT_EQ(Smart(*ring).Outcome, SmartOutcome::Yes);
}

TEST_F(SmartFillTest, TheOnlyFillThatRepeatsAWordIsNone)
{
    // A 2 x 2 square read across and down gives the same two words twice.
    LoadWords({"AB", "BA", "AA"});
    auto g = MakeGrid({"..", ".."});
    const SmartResult r = Smart(*g);
    // AB/BA across gives AB/BA down: the same words again; AA/AA repeats too.
    EXPECT_EQ(r.Outcome, SmartOutcome::No);
    EXPECT_NE(r.Reason.find("No fill exists"), std::string::npos) << r.Reason;
}

TEST_F(SmartFillTest, FixedLettersStayAndOthersAreRefilled)
{
    LoadWords({"CAT", "COT", "TOE", "TEE", "EEL", "COO", "ACE", "OWE", "TWO", "EWE", "OAT", "ATE"});
    auto g = MakeGrid({"C.Z", ".#.", "..Z"});
    g->Fixed[0][0] = 1;  // C stays; the Zs are filled letters and go
    const SmartResult r = Smart(*g);
    ASSERT_EQ(r.Outcome, SmartOutcome::Yes) << r.Reason;
    EXPECT_EQ(g->Letters[0][0], 'C');
    EXPECT_TRUE(g->IsFixed(0, 0));
    ExpectValidFill(*g);
}

TEST_F(SmartFillTest, ARegionIsRefilledAndTheRestKept)
{
    std::vector<std::string> words;
    for (const char* w : {"CAT", "ACE", "TEN", "CAN", "ATE", "TEN", "NET", "ONE", "EON", "TON", "NOT", "TOE", "NAN"})
        words.push_back(w);
    LoadWords(words);
    // Across CAT / ACE / TEN and down CAT / ACE / TEN; refill the bottom-right corner.
    auto g = MakeGrid({"CAT", "ACE", "TEN"});
    const FillRegion corner{2, 2, 2, 2};
    const SmartResult r = Smart(*g, 1, &corner);
    ASSERT_EQ(r.Outcome, SmartOutcome::No) << "the corner holds only N, but TEN is taken across";
    // Only the top row is kept: CAN, TEN or TON down, NAN across.
    auto h = MakeGrid({"CAT", "A#.", "T.."});
    const FillRegion bottom{0, 1, 2, 2};
    ASSERT_EQ(Smart(*h, 1, &bottom).Outcome, SmartOutcome::Yes);
    EXPECT_EQ(Show(*h)[0], "CAT");
    ExpectValidFill(*h);
}

TEST_F(SmartFillTest, GridsWithoutAFillSayWhy)
{
    const struct {
        std::vector<std::string> words;
        Picture grid;
        std::string reason;
    } cases[] = {
        {{"CAT", "AT"}, {"....", ".###"}, "No 4-letter words in the dictionary (1 Across)."},
        {{"CAT", "COT", "QAT", "AT"}, {"Q.X", "#.#"}, "No 3-letter word fits 1 Across: Q?X."},
        {{"ABCD", "EFGH"}, {"....", ".###", ".###", ".###"}, "No fill exists"},
    };
    for (const auto& c : cases) {
        LoadWords(c.words);
        auto g = MakeGrid(c.grid);
        for (int x = 0; x < g->ColCount; ++x)
            for (int y = 0; y < g->RowCount; ++y)
                g->Fixed[x][y] = 1;
        const SmartResult r = Smart(*g);
        EXPECT_EQ(r.Outcome, SmartOutcome::No);
        EXPECT_EQ(r.Reason.rfind(c.reason, 0), 0u) << "'" << r.Reason << "'";
    }
}

// MATH over EYE over TEN with a TH rebus in the top right cell: 1 Across
// takes four letters in three cells, 3 Down (THEN) starts with two.
TEST_F(SmartFillTest, SlotsThroughARebusTakeItsLettersInPlace)
{
    // The three-letter words would fill the grid were the rebus one T.
    LoadWords({"MAT", "TAN", "BATH", "PATH", "THAN", "MATH", "THEN", "MET", "EYE", "TEN", "AYE"});
    auto g = MakeGrid({"...", "...", "..."});
    g->SetCellText(2, 0, "TH");
    const SmartResult r = Smart(*g);
    ASSERT_EQ(r.Outcome, SmartOutcome::Yes) << r.Reason;
    EXPECT_EQ(g->GetRebus(2, 0), "TH");
    EXPECT_EQ(EntryAnswers(*g), (std::vector<std::string>{"MATH", "EYE", "TEN", "MET", "AYE", "THEN"}));

    // A rebus no word holds stops the fill with the slot's whole pattern.
    auto dead = MakeGrid({"...", "...", "..."});
    dead->SetCellText(2, 0, "QX");
    const SmartResult no = Smart(*dead);
    EXPECT_EQ(no.Outcome, SmartOutcome::No);
    EXPECT_EQ(no.Reason, "No 4-letter word fits 1 Across: ??QX.");
    EXPECT_EQ(dead->GetRebus(2, 0), "QX");

    // Easy, Normal and Hard refuse it, naming the cell, and leave it be.
    for (const std::int32_t method : {MethodEasy, MethodNormal, MethodHard}) {
        auto h = MakeGrid({"...", "...", "..."});
        h->SetCellText(2, 0, "TH");
        S().Method = method;
        const FillResult f = FillOnce(S(), *h, 1);
        EXPECT_EQ(f.Outcome, FillOutcome::No);
        EXPECT_NE(f.Reason.find("row 1, column 3 holds the rebus TH"), std::string::npos) << f.Reason;
        EXPECT_EQ(h->GetRebus(2, 0), "TH");
    }
}

TEST_F(SmartFillTest, CommonWordsComeFirstAndSeedsVary)
{
    std::vector<std::string> words;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; b += 5)
            words.push_back(std::string{a, b, 'X', 'Y'});
    LoadWords(words);
    std::set<std::string> chosen;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        auto g = MakeGrid({"...."});
        ASSERT_EQ(Smart(*g, seed).Outcome, SmartOutcome::Yes);
        const std::string w = Show(*g)[0];
        const auto rank = std::find(words.begin(), words.end(), w) - words.begin();
        EXPECT_LT(rank, 40) << w;
        chosen.insert(w);
    }
    EXPECT_GE(chosen.size(), 3u);
}

TEST_F(SmartFillTest, StopEndsTheRunAtADispatch)
{
    TestWords().LoadFrom(std::string(QUILL_SOURCE_DIR) + "/tests/filler/data/pin_words.txt");
    Renew();
    auto g = Sample("american15.qzl");
    ScriptedProgress progress;
    progress.OnDispatch = [&] {
        if (progress.Dispatches == 20)
            S().StopState = StopPressed;
    };
    S().SetProgress(&progress);
    S().SmartDispatchMs = 0;
    const SmartResult r = Smart(*g);
    EXPECT_EQ(r.Outcome, SmartOutcome::Stopped);
    EXPECT_EQ(progress.Dispatches, 20) << "the request is seen at once";
    ASSERT_EQ(progress.Shown.size(), 20u);
    EXPECT_GT(progress.Shown.back(), 0);
    EXPECT_TRUE(std::is_sorted(progress.Shown.begin(), progress.Shown.end()));
}

TEST_F(SmartFillTest, OneSearchRepeatsItsFillAndSeveralFillToo)
{
    TestWords().LoadFrom(std::string(QUILL_SOURCE_DIR) + "/tests/filler/data/pin_words.txt");
    Renew();
    auto first = Sample("british13.qzl");
    ASSERT_EQ(Smart(*first, 5).Outcome, SmartOutcome::Yes);
    auto again = Sample("british13.qzl");
    ASSERT_EQ(Smart(*again, 5).Outcome, SmartOutcome::Yes);
    EXPECT_EQ(Show(*first), Show(*again));
    auto several = Sample("british13.qzl");
    S().SmartThreads = 4;
    ASSERT_EQ(Smart(*several, 5).Outcome, SmartOutcome::Yes);
    ExpectValidFill(*several);
}

TEST_F(SmartFillTest, ProgressComesOnTheCallingThreadAndAStopEndsEverySearch)
{
    // An open grid that no search decides in a few steps.
    TestWords().LoadFrom(std::string(QUILL_SOURCE_DIR) + "/dic.txt");
    auto g = Sample("../bench/grids/american15_01.qzl");
    std::atomic<bool> stop{false};
    SmartOptions o(TestWords().Patterns());
    o.Threads = 3;
    o.Stop = &stop;
    o.ProgressMs = 0;
    int calls = 0;
    bool elsewhere = false, sawGrid = true;
    const auto caller = std::this_thread::get_id();
    o.Progress = [&](const SmartProgress& p) {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        sawGrid = sawGrid && p.Picture == g.get();
        if (++calls == 10)
            stop = true;
    };
    const SmartResult r = SmartFill(*g, o);
    EXPECT_EQ(r.Outcome, SmartOutcome::Stopped);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(sawGrid);
}

TEST_F(SmartFillTest, AStepCapStopsOneSearchAtTheSamePlaceEveryTime)
{
    TestWords().LoadFrom(std::string(QUILL_SOURCE_DIR) + "/dic.txt");
    Picture shown[2];
    for (Picture& out : shown) {
        auto g = Sample("../bench/grids/american15_01.qzl");
        SmartOptions o(TestWords().Patterns());
        o.Threads = 1;
        o.MaxSteps = 500;
        const SmartResult r = SmartFill(*g, o);
        EXPECT_EQ(r.Outcome, SmartOutcome::Stopped);
        EXPECT_EQ(r.Steps, 500u);
        out = Show(*g);
    }
    EXPECT_EQ(shown[0], shown[1]);
}

TEST_F(SmartFillTest, FillsTheBritishSampleAndTheMethodRunsThroughFillOnce)
{
    TestWords().LoadFrom(std::string(QUILL_SOURCE_DIR) + "/tests/filler/data/pin_words.txt");
    Renew();
    auto g = Sample("british13.qzl");
    S().Method = MethodSmart;
    const FillResult r = FillOnce(S(), *g, 7);
    ASSERT_EQ(r.Outcome, FillOutcome::Yes) << r.Reason;
    ExpectValidFill(*g);
}

} // namespace
} // namespace quill::testing
