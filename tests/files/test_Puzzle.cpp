#include "files/Puzzle.h"

#include <gtest/gtest.h>

#include "tests/support/GridRows.h"

#include <memory>
#include <string>
#include <vector>

namespace quill {
namespace {

using testing::GridFromRows;


std::string Describe(const Entry& e)
{
    return std::to_string(e.Number) + (e.Across ? "A " : "D ") + std::to_string(e.X) + ","
           + std::to_string(e.Y) + " " + e.Answer;
}

TEST(Puzzle, EntriesAreNumberedRowByRowAcrossBeforeDown)
{
    const auto g = GridFromRows({"CAT##",
                             "A#O##",
                             "B.ARD",
                             "##D#E",
                             "##SKY"});
    std::vector<std::string> got;
    for (const Entry& e : Entries(*g)) {
        got.push_back(Describe(e));
        EXPECT_EQ(e.Length, static_cast<int>(e.Answer.size()));
    }
    // (1, 2) starts nothing: its column is blocked above and below.
    EXPECT_EQ(got, (std::vector<std::string>{"1A 0,0 CAT", "1D 0,0 CAB", "2D 2,0 TOADS",
                                             "3A 0,2 B?ARD", "4D 4,2 DEY", "5A 2,4 SKY"}));
}

TEST(Puzzle, EntriesAgreeWithTheGridsOwnNumbers)
{
    const auto g = GridFromRows({"ABCDE",
                             "F#G#H",
                             "IJKLM",
                             "N#O#P",
                             "QRSTU"});
    for (const Entry& e : Entries(*g))
        EXPECT_EQ(g->Get(e.X, e.Y), e.Number) << Describe(e);
}

TEST(Puzzle, CluesFollowAnEntryWhileItsCellsAndAnswerStay)
{
    auto g = GridFromRows({"CAT##",
                       "A#O##",
                       "B.ARD",
                       "##D#E",
                       "##SKY"});
    std::vector<Entry> before = Entries(*g);
    for (Entry& e : before)
        e.Clue = "clue " + Describe(e);

    // Blocking (0, 0) renumbers everything, shortens 1A and 1D, and leaves
    // TOADS, DEY and SKY with their cells and answers but new numbers.
    g->Letters[0][0] = 0;
    g->Numbers[0][0] = 0;
    // B?ARD gets its blank filled: same cells, another answer.
    g->Letters[1][2] = 'O';
    g->Number();
    std::vector<Entry> after = Entries(*g);
    CarryClues(before, after);

    std::vector<std::string> got;
    for (const Entry& e : after)
        got.push_back(Describe(e) + " = " + e.Clue);
    EXPECT_EQ(got, (std::vector<std::string>{"1A 1,0 AT = ", "2D 2,0 TOADS = clue 2D 2,0 TOADS",
                                             "3D 0,1 AB = ", "4A 0,2 BOARD = ",
                                             "5D 4,2 DEY = clue 4D 4,2 DEY",
                                             "6A 2,4 SKY = clue 5A 2,4 SKY"}));
}

TEST(Puzzle, Latin1AndUtf8Conversions)
{
    struct Case {
        std::string utf8;
        std::string latin1;
        int lost;
        bool valid;
    };
    const Case cases[] = {
        {"plain", "plain", 0, true},
        {"caf\xC3\xA9 \xC2\xA9", "caf\xE9 \xA9", 0, true},
        {"\xE2\x86\x92 arrow", "? arrow", 1, true},         // U+2192
        {"\xF0\x9F\x98\x80", "?", 1, true},                // U+1F600
        {"bad \xFF byte", "bad ? byte", 1, false},           // no UTF-8 at all
        {"cut \xC3", "cut ?", 1, false},                     // a sequence cut short
        {"\xC0\xAF", "??", 2, false},                        // overlong '/'
        {"\xED\xA0\x80", "???", 3, false},                   // a surrogate
    };
    for (const Case& c : cases) {
        int lost = 0;
        EXPECT_EQ(Utf8ToLatin1(c.utf8, &lost), c.latin1) << c.utf8;
        EXPECT_EQ(lost, c.lost) << c.utf8;
        EXPECT_EQ(IsValidUtf8(c.utf8), c.valid) << c.utf8;
        if (c.lost == 0) {
            EXPECT_EQ(Latin1ToUtf8(c.latin1), c.utf8);
        }
    }
}

// Labels and links live with their entries' cells and answers, as clues
// do: renumbered they follow, and a link ends with one of its entries or
// when the entry it runs on into gets a clue of its own.
TEST(Puzzle, LabelsAndLinksFollowTheirEntries)
{
    auto g = GridFromRows({"CAT##", "A#O##", "BOARD", "##D#E", "##SKY"});
    std::vector<Entry> entries = Entries(*g);
    entries[0].Clue = "Feline, then up";  // 1 Across, on into 5 Across
    entries[0].Linked = {{5, true}};
    entries[5].LinkedTo = EntryName{1, true};
    entries[3].Label = "3*";
    const ClueSet set = ClueSet::Of(entries);
    auto shown = [](const std::vector<Entry>& es) {
        std::vector<std::string> out;
        for (const Entry& e : es)
            out.push_back(ListNumber(e) + " " + PrintedClue(e));
        return out;
    };

    // Blocking (4, 2) renumbers: 4 Down goes, BOARD becomes BOAR, 5 Across is 4 Across.
    g->Letters[4][2] = 0;
    g->Letters[4][3] = 0;
    g->Number();
    std::vector<Entry> after = Entries(*g);
    set.Give(after);
    EXPECT_EQ(shown(after), (std::vector<std::string>{"1,4 Feline, then up", "1 ", "2 ", "3 ", "4 See 1 Across"}));

    // SKY becomes SKI: the entry it ran on into is gone, and so is the link.
    g->Letters[4][4] = 'I';
    after = Entries(*g);
    set.Give(after);
    EXPECT_EQ(shown(after)[0], "1 Feline, then up");

    // A clue of its own takes an entry out of the link.
    std::vector<Entry> own = Entries(*GridFromRows({"CAT##", "A#O##", "BOARD", "##D#E", "##SKY"}));
    ClueSet withOwn = set;
    withOwn.Clues[ClueSet::KeyOf(own[5])] = "Up above";
    withOwn.Give(own);
    EXPECT_EQ(shown(own), (std::vector<std::string>{"1 Feline, then up", "1 ", "2 ", "3* ", "4 ", "5 Up above"}));
}

} // namespace
} // namespace quill
