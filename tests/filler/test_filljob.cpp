// A fill as a job: its own grid and words, the requests it meets at its
// dispatches, and the grid it leaves however it ends.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

#include "FillerSupport.h"
#include "dictionary/WordList.h"
#include "files/QzlFormat.h"
#include "filler/FillJob.h"
#include "filler/FillReport.h"

namespace quill::testing {
namespace {

using FillJobTest = FillerTest;

const Picture Frame = {".....", ".#.#.", ".....", ".#.#.", "....."};
const std::vector<std::string> FrameWords = {
    "stare", "least", "sleep", "sales", "alare", "eatep",
    "crane", "slate", "trace", "react", "cater", "alert", "later", "alter",
};

// Calls back at every dispatch, every step being a second later.
struct EveryStep : ProgressServices {
    double Now = 0;
    int Dispatches = 0;
    std::function<void(FillState&)> OnDispatch;
    double Clock() override { return Now += 2 * OneSecond; }
    void DispatchPending(FillState& s) override
    {
        ++Dispatches;
        if (OnDispatch)
            OnDispatch(s);
    }
};

std::unique_ptr<Grid> Sample(const char* name)
{
    std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto g = std::make_unique<Grid>();
    EXPECT_TRUE(ReadCrossword(*g, bytes.data(), bytes.size()).ok()) << name;
    g->Number();
    return g;
}

// Whatever does not fill leaves the job's grid as it stood, old letters
// included; a fill leaves the fill. The grid given is never touched.
TEST_F(FillJobTest, OnlyAFillChangesTheGrid)
{
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::int32_t method;
        int stopAt;  // dispatch that presses Stop, 0 none
        FillOutcome outcome;
    };
    const Case cases[] = {
        {"a fill", FrameWords, MethodHard, 0, FillOutcome::Yes},
        {"no fill, classic", {"stare", "least", "sleep", "sales", "alare"}, MethodNormal, 0, FillOutcome::No},
        {"no fill, Smart", {"stare", "least", "sleep", "sales", "alare"}, MethodSmart, 0, FillOutcome::No},
        {"stopped, classic", FrameWords, MethodEasy, 2, FillOutcome::Stopped},
        {"stopped, Smart", FrameWords, MethodSmart, 1, FillOutcome::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto g = MakeGrid(Frame);
        g->Letters[2][2] = 'x';
        LoadWords(c.words);
        const Picture before = Show(*g);
        FillJob job(*g, JobWords::From(TestWords()), {c.method, 5});
        job.State().SmartDispatchMs = 0;
        EveryStep progress;
        progress.OnDispatch = [&](FillState&) {
            if (progress.Dispatches == c.stopAt)
                job.RequestStop();
        };
        const FillResult r = job.Run(&progress);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(Show(*g), before);
        EXPECT_EQ(Show(job.Before()), before);
        if (c.outcome == FillOutcome::Yes)
            ExpectValidFill(job.Work());
        else
            EXPECT_EQ(Show(job.Work()), before);
        if (c.outcome == FillOutcome::No) {
            EXPECT_FALSE(r.Reason.empty());
        }
    }
}

TEST_F(FillJobTest, RequestsLandAtTheNextDispatch)
{
    auto g = MakeGrid(Frame);
    LoadWords(FrameWords);
    struct Case {
        const char* name;
        std::function<void(FillJob&)> ask;  // at the first dispatch
        int runs;
        std::int32_t method;  // of the last run
    };
    const Case cases[] = {
        {"Restart: a new run with the next seed", [](FillJob& j) { j.RequestStop(RestartPressed); }, 2, MethodEasy},
        {"Stop then Restart: the later wins",
         [](FillJob& j) {
             j.RequestStop(StopPressed);
             j.RequestStop(RestartPressed);
         },
         2, MethodEasy},
        {"another classic method applies in the run", [](FillJob& j) { j.RequestMethod(MethodHard); }, 1, MethodHard},
        {"Smart cannot take over a classic run: it restarts",
         [](FillJob& j) { j.RequestMethod(MethodSmart); }, 2, MethodSmart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> seeds;
        FillJob job(*g, JobWords::From(TestWords()), {MethodEasy, 5, {}, [&] {
                                                          seeds.push_back(99);
                                                          return 99u;
                                                      }});
        EveryStep progress;
        std::vector<std::int32_t> methods;
        progress.OnDispatch = [&](FillState& s) {
            methods.push_back(s.Method);
            if (progress.Dispatches == 1)
                c.ask(job);
        };
        const FillResult r = job.Run(&progress);
        EXPECT_EQ(r.Outcome, FillOutcome::Yes);
        EXPECT_EQ(job.Runs(), c.runs);
        EXPECT_EQ(seeds.size(), static_cast<std::size_t>(c.runs - 1));
        EXPECT_EQ(r.Method, c.method);
        ASSERT_FALSE(methods.empty());
        EXPECT_EQ(methods[0], MethodEasy);  // the request waits for the dispatch
        ExpectValidFill(job.Work());
    }
}

// Two jobs at once on two threads share nothing: each fills exactly as it
// does alone, and the loaded dictionary keeps its order.
TEST_F(FillJobTest, JobsOnTwoThreadsFillAsAlone)
{
    LoadedWords& loaded = TestWords();
    loaded.LoadFrom(std::string(QUILL_SOURCE_DIR) + "/tests/filler/data/pin_words.txt");
    const std::vector<std::uint8_t> pool(loaded.WordPool, loaded.WordPool + loaded.PoolUsed);
    auto small = Sample("small.qzl");
    auto british = Sample("british13.qzl");
    auto run = [&loaded](const Grid& g, std::int32_t method, std::uint32_t seed, Picture& out, std::int32_t& variants) {
        FillJob job(g, JobWords::From(loaded), {method, seed});
        variants = job.Run().Variants;
        out = Show(job.Work());
    };
    Picture alone[2], together[2];
    std::int32_t aloneSteps[2], togetherSteps[2];
    run(*british, MethodHard, 3, alone[0], aloneSteps[0]);
    run(*small, MethodNormal, 2, alone[1], aloneSteps[1]);
    std::thread a([&] { run(*british, MethodHard, 3, together[0], togetherSteps[0]); });
    std::thread b([&] { run(*small, MethodNormal, 2, together[1], togetherSteps[1]); });
    a.join();
    b.join();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(together[i], alone[i]);
        EXPECT_EQ(togetherSteps[i], aloneSteps[i]);
    }
    EXPECT_EQ(std::vector<std::uint8_t>(loaded.WordPool, loaded.WordPool + loaded.PoolUsed), pool);
}

} // namespace
} // namespace quill::testing

namespace quill::testing {
namespace {

// What a fill tells the user, and when Smart is the one to suggest.
TEST_F(FillJobTest, TheOutcomeSaysMethodWordsAndTimeAndDenseGridsAreKnown)
{
    auto g = MakeGrid(Frame);
    FillResult r;
    r.Method = MethodHard;
    EXPECT_EQ(DescribeFill(Summarise(r, *g, 3.42)), "Hard filled 6 words in 3.4 seconds.");

    // With scored lists the same text gives the quality; a word no list
    // holds (TXE) counts as 0.
    WordLists lists;
    WordList list;
    list.Parse("CAT;60\nCOW;40\nTOE;10\nWEE;70\n");
    lists.Add(std::move(list), "scored");
    lists.Finish();
    r.Method = MethodSmart;
    EXPECT_EQ(DescribeFill(Summarise(r, *MakeGrid({"CAT", "O#O", "WEE"}), 0.05, &lists)),
              "Smart filled 4 words in under 0.1 seconds.\n"
              "Word quality: mean score 45; lowest: TOE 10, COW 40, CAT 60, WEE 70.");
    EXPECT_EQ(DescribeFill(Summarise(r, *MakeGrid({"CAT", "O#X", "WEE"}), 1, &lists)),
              "Smart filled 4 words in 1.0 seconds.\n"
              "Word quality: mean score 43; lowest: TXE 0, COW 40, CAT 60, WEE 70.");

    const struct {
        Picture grid;
        bool dense;
    } grids[] = {
        {{"...", "...", "..."}, true},
        {Frame, false},  // the cells between the crossings are unchecked
        {{"....#", "....#", "....#", "....#", "#####"}, true},
        {{".....", "#####", ".....", "#####", "#####"}, false},
    };
    for (const auto& c : grids)
        EXPECT_EQ(IsDense(*MakeGrid(c.grid)), c.dense) << c.grid[0];
}

// Smart keeps to the minimum score unless a fill allows lower ones: the
// note counts the words left out (never those scored 0, never to be used)
// and a job at the lowest minimum fills with them.
TEST_F(FillJobTest, LowerScoresAreLetInOnlyWhenAsked)
{
    LoadedWords& loaded = TestWords();
    const int minimum = loaded.MinimumScore;
    WordList list;
    list.Parse("CAT;60\nCOW;40\nTOE;10\nWEE;70\nTOO;0\nOWE;0\n");
    loaded.Lists.Add(std::move(list), "scored");
    loaded.Lists.Finish();
    loaded.MinimumScore = 30;
    loaded.LoadDictionaryFrom(loaded.Lists);
    loaded.RebuildFillWords();

    EXPECT_EQ(TestWords().BelowMinimumNote(), "Only words scored 30 or more were tried; 1 lower one may allow a fill.");
    EXPECT_EQ(TestWords().BelowMinimumNote(LowestMinimumScore), "");
    const Picture ring = {"...", ".#.", "..."};
    const struct {
        int minimum;
        FillOutcome outcome;
    } cases[] = {{-1, FillOutcome::No}, {30, FillOutcome::No}, {LowestMinimumScore, FillOutcome::Yes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minimum);
        auto g = MakeGrid(ring);
        FillJob job(*g, JobWords::From(TestWords(), c.minimum), {MethodSmart, 1});
        EXPECT_EQ(job.Run().Outcome, c.outcome);
        if (c.outcome == FillOutcome::Yes) {
            const std::vector<std::string> answers = EntryAnswers(job.Work());
            EXPECT_NE(std::find(answers.begin(), answers.end(), "TOE"), answers.end());
        }
    }
    EXPECT_EQ(loaded.MinimumScore, 30);  // the setting is the user's
    loaded.MinimumScore = minimum;
}

} // namespace
} // namespace quill::testing
