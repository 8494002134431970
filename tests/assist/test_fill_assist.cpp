// The fill assistant on a 3 x 3 grid whose only fills are CAT/ORE/WED
// across (COW/ARE/TED down) and its transpose, so that every answer can be
// worked out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assist/FillAssist.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/WordList.h"
#include "filler/SmartFill.h"
#include "grid/Grid.h"

namespace quill {
namespace {

class Assist : public ::testing::Test {
protected:
    void SetUp() override
    {
        WordList l;
        // CAT best, CUT worst: the index keeps this order.
        l.Parse("CAT;90\nORE;80\nWED;70\nCOW;60\nARE;50\nTED;40\nCUT;30\n");
        lists.Add(std::move(l), "test");
        lists.Finish();
        lists.BuildIndex(0, words);
    }

    // '#' blocked, '.' empty, a letter fixed.
    std::unique_ptr<Grid> Make(const std::vector<std::string>& rows)
    {
        auto g = std::make_unique<Grid>();
        g->ColCount = static_cast<int>(rows[0].size());
        g->RowCount = static_cast<int>(rows.size());
        for (int y = 0; y < g->RowCount; ++y)
            for (int x = 0; x < g->ColCount; ++x) {
                const char c = rows[y][x];
                g->Letters[x][y] = c == '#' ? 0 : c == '.' ? Blank : static_cast<std::uint8_t>(c);
                g->Fixed[x][y] = c != '#' && c != '.';
            }
        g->Number();
        return g;
    }

    static std::string Words(const std::vector<Candidate>& cs)
    {
        std::string s;
        for (const Candidate& c : cs)
            s += c.Word + (c.Mark == WordMark::None ? "" : std::string(":") + MarkName(c.Mark)) + " ";
        return s;
    }

    WordLists lists;
    PatternIndex words;
};

TEST_F(Assist, SlotsByName)
{
    const auto g = Make({"...", "...", "..."});
    struct Case {
        const char* name;
        const char* found;  // empty: refused, with why holding `why`
        const char* why;
    };
    for (const Case& c : std::vector<Case>{{"1 Across", "1 Across", ""},
                                           {"1a", "1 Across", ""},
                                           {" 3 down", "3 Down", ""},
                                           {"5 A", "5 Across", ""},
                                           {"2 Across", "", "no slot 2 Across"},
                                           {"17 Down", "", "no slot 17 Down"},
                                           {"Across", "", "not a number and a direction"},
                                           {"1 sideways", "", "not a number and a direction"},
                                           {"", "", "not a number and a direction"}}) {
        std::string why;
        const auto s = SlotByName(*g, c.name, why);
        if (*c.found) {
            ASSERT_TRUE(s) << c.name << ": " << why;
            EXPECT_EQ(s->Name(), c.found);
        } else {
            EXPECT_FALSE(s) << c.name;
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        }
    }
    std::string why;
    const auto s = SlotByName(*g, "3 Down", why);
    EXPECT_EQ(s->X, 2);
    EXPECT_EQ(s->Length, 3);
}

TEST_F(Assist, CandidatesFitTheSlotAndTheFilter)
{
    const auto g = Make({"C..", "...", "..."});
    const auto slot = SlotThrough(*g, 2, 0, true);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->Pattern, "C??");
    struct Case {
        const char* filter;
        const char* words;
    };
    for (const Case& c : std::vector<Case>{{"", "CAT COW CUT "},
                                           {"o", "COW "},
                                           {"?u?", "CUT "},
                                           {"C.T", "CAT CUT "},
                                           {"??", ""},
                                           {"x", ""}})
        EXPECT_EQ(Words(Candidates(*g, *slot, words, lists, c.filter)), c.words) << c.filter;
    const auto cs = Candidates(*g, *slot, words, lists);
    EXPECT_EQ(cs[0].Score, 90);
    EXPECT_EQ(cs[2].Score, 30);
}

TEST_F(Assist, ViabilityMarksDeadWordsAndSortsThemLast)
{
    const auto g = Make({"...", "...", "..."});
    const auto slot = SlotThrough(*g, 0, 0, true);
    std::vector<Candidate> cs = Candidates(*g, *slot, words, lists);
    SmartProbe probe(*g, words);
    ASSERT_TRUE(probe.Consistent());
    ASSERT_TRUE(MarkViability(probe, *slot, cs));
    EXPECT_EQ(Words(cs), "CAT:ok COW:ok ORE:dead WED:dead ARE:dead TED:dead CUT:dead ");
    // Only CAT or COW can start the grid, and TED or WED end the first row.
    EXPECT_EQ(SlotLetters(*g, *slot, words, probe), (std::vector<std::string>{"C", "AO", "TW"}));

    // Enough: the marking ends at the first word that keeps.
    std::vector<Candidate> first = Candidates(*g, *slot, words, lists, "?O?");
    ASSERT_TRUE(MarkViability(probe, *slot, first, 1));
    EXPECT_EQ(Words(first), "COW:ok ");
    first = Candidates(*g, *slot, words, lists);
    ASSERT_TRUE(MarkViability(probe, *slot, first, 1));
    EXPECT_EQ(Words(first), "CAT:ok ORE WED COW ARE TED CUT ");

    TryFills(*g, *slot, words, cs, 5, 5.0, nullptr);
    EXPECT_EQ(Words(cs), "CAT:fills COW:fills ORE:dead WED:dead ARE:dead TED:dead CUT:dead ");
}

TEST_F(Assist, AWordCannotStandTwice)
{
    // COW is down the left already, so the top row cannot be COW again.
    const auto g = Make({"C..", "O..", "W.."});
    const auto slot = SlotThrough(*g, 0, 0, true);
    std::vector<Candidate> cs = Candidates(*g, *slot, words, lists);
    SmartProbe probe(*g, words);
    ASSERT_TRUE(MarkViability(probe, *slot, cs));
    EXPECT_EQ(Words(cs), "CAT:ok COW:dead CUT:dead ");
}

TEST_F(Assist, AGridThatCannotFillMarksEverythingDead)
{
    // No word starts with Q: the top row and left column are lost, and
    // their empty cells can take no letter.
    const auto g = Make({"Q..", "...", "..."});
    EXPECT_EQ(DeadCells(*g, words), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {0, 1}, {0, 2}}));
    const auto slot = SlotThrough(*g, 1, 1, true);
    std::vector<Candidate> cs = Candidates(*g, *slot, words, lists);
    SmartProbe probe(*g, words);
    EXPECT_FALSE(probe.Consistent());
    ASSERT_TRUE(MarkViability(probe, *slot, cs));
    for (const Candidate& c : cs)
        EXPECT_EQ(c.Mark, WordMark::Dead) << c.Word;
    // The letters then come from the slot and its crossings alone: the
    // left cell crosses Q?? and takes nothing.
    EXPECT_EQ(SlotLetters(*g, *slot, words, probe)[0], "");
    EXPECT_TRUE(DeadCells(*Make({"...", "...", "..."}), words).empty());
}

TEST_F(Assist, AStoppedProbeSaysSo)
{
    const auto g = Make({"...", "...", "..."});
    std::atomic<bool> stop{true};
    SmartProbe probe(*g, words, &stop);
    const auto slot = SlotThrough(*g, 0, 0, true);
    std::vector<Candidate> cs = Candidates(*g, *slot, words, lists);
    EXPECT_FALSE(MarkViability(probe, *slot, cs));
}

TEST_F(Assist, PlacingMovesToTheNextOpenSlot)
{
    auto g = Make({"...", "...", "..."});
    const auto first = SlotThrough(*g, 0, 0, true);
    PlaceWord(*g, *first, "CAT");
    EXPECT_TRUE(g->IsFixed(2, 0));
    EXPECT_EQ(g->Letters[1][0], 'A');
    auto next = NextOpenSlot(*g, *first);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Name(), "4 Across");
    EXPECT_EQ(next->Pattern, "???");
    PlaceWord(*g, *next, "ORE");
    PlaceWord(*g, *NextOpenSlot(*g, *next), "WED");
    // Every across slot is full: round to the downs, which are full too.
    EXPECT_FALSE(NextOpenSlot(*g, *first));
    g->Letters[2][2] = Blank;
    EXPECT_EQ(NextOpenSlot(*g, *first)->Name(), "5 Across");
    EXPECT_EQ(NextOpenSlot(*g, *SlotThrough(*g, 2, 2, true))->Name(), "3 Down");
}

TEST_F(Assist, SlotsThroughARebusTakeItsLetters)
{
    // MATH / EYE / TEN across with TH in the top right cell; the only fill.
    WordLists rebusLists;
    WordList l;
    l.Parse("BATH\nMATH\nTHAN\nTHEN\nMAT\nTAN\nMET\nEYE\nTEN\nAYE\n");
    rebusLists.Add(std::move(l), "rebus");
    rebusLists.Finish();
    PatternIndex rebusWords;
    rebusLists.BuildIndex(0, rebusWords);
    auto g = Make({"...", "...", "..."});
    g->SetCellText(2, 0, "TH");
    g->Fixed[2][0] = 1;

    SmartProbe probe(*g, rebusWords);
    const auto across = SlotThrough(*g, 0, 0, true);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->Pattern, "??TH");
    std::vector<Candidate> cs = Candidates(*g, *across, rebusWords, rebusLists);
    ASSERT_TRUE(MarkViability(probe, *across, cs));
    EXPECT_EQ(Words(cs), "MATH:ok BATH:dead ");
    EXPECT_EQ(SlotLetters(*g, *across, rebusWords, probe), (std::vector<std::string>{"M", "A", "TH"}));

    const auto down = SlotThrough(*g, 2, 1, false);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Pattern, "TH??");
    EXPECT_EQ(down->FirstOpenCell(), 1);
    cs = Candidates(*g, *down, rebusWords, rebusLists);
    ASSERT_TRUE(MarkViability(probe, *down, cs));
    EXPECT_EQ(Words(cs), "THEN:ok THAN:dead ");
    EXPECT_EQ(SlotLetters(*g, *down, rebusWords, probe), (std::vector<std::string>{"TH", "E", "N"}));

    PlaceWord(*g, *down, "THEN");
    EXPECT_EQ(g->GetRebus(2, 0), "TH");
    EXPECT_EQ(g->Letters[2][1], 'E');
    EXPECT_EQ(g->Letters[2][2], 'N');
    EXPECT_TRUE(DeadCells(*g, rebusWords).empty());
}

} // namespace
} // namespace quill
