// Word lists: scores per form, several lists merged with the first holder
// winning, Smart's order best score first, and the quality of a fill.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/Definitions.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "tests/support/TestWords.h"

#include <unistd.h>

namespace quill {
using testing::TestWords;
namespace {

WordList Parsed(const std::string& text, int defaultScore = DefaultListScore)
{
    WordList l;
    l.Parse(text, defaultScore);
    return l;
}

std::vector<std::string> Words(const PatternIndex& index, int n)
{
    std::vector<std::string> out;
    for (int id = 0; id < index.Count(n); ++id)
        out.emplace_back(reinterpret_cast<const char*>(index.Text(n, id)), static_cast<std::size_t>(n));
    return out;
}

TEST(WordList, ScoresAndDefinitionsByForm)
{
    const WordList l = Parsed("CAT / a pet\nDOG;80\nemu\nYAK;10 / an ox\nGNU / \n", 45);
    ASSERT_EQ(l.Size(), 5);
    const struct {
        std::string word;
        int score;
        bool hasDef;
        std::string def;
    } expected[] = {
        {"CAT", 45, true, "a pet"}, {"DOG", 80, false, ""}, {"EMU", 45, false, ""},
        {"YAK", 10, true, "an ox"}, {"GNU", 45, true, ""},
    };
    for (int i = 0; i < l.Size(); ++i) {
        SCOPED_TRACE(expected[i].word);
        EXPECT_EQ(l.Word(i), expected[i].word);
        EXPECT_EQ(l.Score(i), expected[i].score);
        EXPECT_EQ(l.HasDefinition(i), expected[i].hasDef);
        EXPECT_EQ(l.Definition(i), expected[i].def);
    }
}

TEST(WordList, FoldEntry)
{
    const std::pair<std::string, std::string> cases[] = {
        {"hot dog stand", "HOTDOGSTAND"}, {"  o'er-ripe\t", "OERRIPE"}, {"R2D2", ""},
        {"caf\xC3\xA9", ""}, {"", ""}, {"--", ""}, {"A.M.", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FoldEntry(in), out) << in;
}

// The personal list comes first and overrides; a word scored 0 there is
// never offered, though a later list scores it high.
TEST(WordLists, FirstListHoldingAWordGivesItsScore)
{
    WordLists lists;
    lists.Add(Parsed("OSES;0\nzebra;90\n"), "personal");
    lists.Add(Parsed("OSES;20\nARIA;60\nZEBRA;40\nERA;60\nAREA\n"), "scored");
    lists.Add(Parsed("ARIA / an air\nOBOE / reed\n", 35), "plain");
    lists.Finish();
    EXPECT_EQ(lists.Size(), 6);
    EXPECT_EQ(lists.ScoreOf("OSES"), 0);
    EXPECT_EQ(lists.ScoreOf("ZEBRA"), 90);
    EXPECT_EQ(lists.ScoreOf("ARIA"), 60);
    EXPECT_EQ(lists.ScoreOf("OBOE"), 35);
    EXPECT_EQ(lists.ScoreOf("NONE"), -1);
    EXPECT_EQ(lists.OwnerOf("ARIA"), 1);

    PatternIndex index;
    lists.BuildIndex(DefaultMinimumScore, index);
    // Best first, equal scores in list order; OSES is below the minimum.
    EXPECT_EQ(Words(index, 4), (std::vector<std::string>{"ARIA", "AREA", "OBOE"}));
    EXPECT_EQ(Words(index, 5), (std::vector<std::string>{"ZEBRA"}));
    EXPECT_EQ(lists.CountAtLeast(DefaultMinimumScore), 5);
    lists.BuildIndex(0, index);
    EXPECT_EQ(Words(index, 4), (std::vector<std::string>{"ARIA", "AREA", "OBOE", "OSES"}));

    // Easy, Normal and Hard get each word once, in list order, with the
    // definition of the first list that gives one.
    TestWords().LoadDictionaryFrom(lists);
    std::vector<std::string> four;
    for (std::int32_t i = TestWords().BucketFirst(4); i < TestWords().BucketEnd(4); ++i)
        four.emplace_back(reinterpret_cast<const char*>(TestWords().WordText(i)), 4);
    EXPECT_EQ(four, (std::vector<std::string>{"OSES", "ARIA", "AREA", "OBOE"}));
    EXPECT_EQ(TestWords().DefinitionOf("OBOE"), "reed");
    EXPECT_EQ(TestWords().DefinitionOf("ARIA"), "an air");
    TestWords().Clear();
}

// A list larger than the 50,000 words of the classic methods: Smart's
// index keeps every entry, and a pattern query still finds a word past the
// first 50,000 of its length.
TEST(WordLists, BigListKeptWholeForSmart)
{
    std::string text;
    const int count = 120000;
    std::vector<std::string> made;
    for (int i = 0; i < count; ++i) {
        std::string w(6, 'A');
        for (int k = 0, v = i; k < 6; ++k, v /= 26)
            w[5 - k] = static_cast<char>('A' + v % 26);
        text += w + ";" + std::to_string(i % 101) + "\n";
        made.push_back(w);
    }
    const LoadReport r = TestWords().LoadFromBytes(text);
    EXPECT_EQ(TestWords().WordCount, IndexSize - 1);
    EXPECT_EQ(r.LinesLeftOut, count - (IndexSize - 1));
    const PatternIndex& words = TestWords().FillWords();
    EXPECT_EQ(words.Count(6), TestWords().Lists.CountAtLeast(DefaultMinimumScore));
    EXPECT_GT(words.Count(6), 80000);
    int pick = count - 1;
    while (pick % 101 < DefaultMinimumScore)
        --pick;
    const std::string last = made[pick];
    const int id = words.Find(reinterpret_cast<const std::uint8_t*>(last.data()), 6);
    ASSERT_GE(id, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(words.Text(6, id)), 6), last);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(words.Text(6, 0)), 6), made[100]) << "a 100 first";
    TestWords().Clear();
}

// The personal list keeps one line a word: a new score replaces the old
// line, whatever its form, and every other line stays as written.
// Two sets of words in use share nothing: what one loads, shuffles or
// clears leaves the other as it was.
TEST(LoadedWords, EachHoldsItsOwnWords)
{
    auto a = std::make_unique<LoadedWords>();
    auto b = std::make_unique<LoadedWords>();
    a->LoadFromBytes("CAT;60 / a pet\nDOG;20\n");
    b->LoadFromBytes("EMU / a bird\n");
    a->MinimumScore = 50;
    a->RebuildFillWords();
    a->Shuffle(7);
    EXPECT_EQ(a->WordCount, 2);
    EXPECT_EQ(Words(a->FillWords(), 3), std::vector<std::string>({"CAT"}));
    EXPECT_EQ(b->WordCount, 1);
    EXPECT_EQ(Words(b->FillWords(), 3), std::vector<std::string>({"EMU"}));
    EXPECT_EQ(Words(b->Patterns(), 3), std::vector<std::string>({"EMU"}));
    EXPECT_EQ(b->DefinitionOf("EMU"), "a bird");
    EXPECT_EQ(b->DefinitionOf("CAT"), "");
    EXPECT_EQ(b->MinimumScore, DefaultMinimumScore);
    a->Clear();
    EXPECT_EQ(b->WordCount, 1);
    EXPECT_EQ(b->Lists.ScoreOf("EMU"), DefaultListScore);
    EXPECT_EQ(b->BelowMinimumNote(), "");
}

// A reader on another thread is told before anything it reads changes:
// each hook sees the old lists still in place, and none after it is removed.
TEST(LoadedWords, HooksRunBeforeTheListsChange)
{
    LoadedWords& words = TestWords();
    words.LoadFromBytes("OLD\n");
    std::vector<int> seen;
    words.AddChangeHook(&seen, [&] { seen.push_back(words.Lists.ScoreOf("OLD")); });
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"load from bytes", [&] { words.LoadFromBytes("NEW\n"); }},
        {"clear", [&] { words.Clear(); }},
        {"minimum", [&] { words.RebuildFillWords(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        words.LoadFromBytes("OLD\n");
        seen.clear();
        change();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), DefaultListScore);
    }
    words.RemoveChangeHook(&seen);
    seen.clear();
    words.LoadFromBytes("NEW\n");
    EXPECT_TRUE(seen.empty());
}

TEST(PersonalList, SetScoreReplacesOrAdds)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quill_personal_" + std::to_string(::getpid()));
    const std::string path = (dir / "sub" / "personal.txt").string();
    std::string why;
    ASSERT_TRUE(SetPersonalScore(path, "oses", 0, why)) << why;  // folder made on the way
    ASSERT_TRUE(SetPersonalScore(path, "Hot dog", 70, why)) << why;
    {
        std::ofstream(path, std::ios::app) << "# a note\r\naria / an air\n";
    }
    ASSERT_TRUE(SetPersonalScore(path, "ARIA", 5, why)) << why;
    ASSERT_TRUE(SetPersonalScore(path, "OSES", 20, why)) << why;
    EXPECT_FALSE(SetPersonalScore(path, "R2D2", 50, why));
    EXPECT_NE(why.find("R2D2"), std::string::npos) << why;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "HOTDOG;70\n# a note\nARIA;5\nOSES;20\n");
    std::filesystem::remove_all(dir);
}

TEST(FillQuality, TextNamesTheLowest)
{
    WordLists lists;
    lists.Add(Parsed("OSES;20\nPKG;20\nARIA;60\nEPEE;70\n"), "l");
    lists.Finish();
    const FillQuality q = MeasureFill({"ARIA", "PKG", "OSES", "EPEE", "XQZ"}, lists, 3);
    EXPECT_EQ(q.Words, 5);
    EXPECT_DOUBLE_EQ(q.MeanScore, 34);
    EXPECT_EQ(q.Below(30), 3);
    EXPECT_EQ(q.Text(), "5 words, mean score 34; lowest: XQZ 0, OSES 20, PKG 20");
}

} // namespace
} // namespace quill
