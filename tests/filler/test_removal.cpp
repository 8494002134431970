#include <algorithm>

#include "FillerSupport.h"

namespace quill::testing {
namespace {

using RemovalTest = FillerTest;

struct RemovalCase {
    const char* name;
    std::vector<std::string> words;
    Picture letters, cover;    // before
    std::vector<std::string> used;
    bool across;               // ClearH or ClearV
    int x, y;
    Picture lettersAfter, coverAfter;
    std::vector<std::string> usedAfter;  // every entry of these words Used, all others free
};

const RemovalCase RemovalCases[] = {
    {"a placed crossing word goes too, the crossing cell ends blank",
     {"CAT", "TOE"},
     {"CAT##", "##O##", "##E##", "#####", "#####"},
     {"11200", "00100", "00100", "00000", "00000"},
     {"CAT", "TOE"}, true, 1, 0,
     {"...##", "##.##", "##.##", "#####", "#####"},
     {"00000", "00000", "00000", "00000", "00000"},
     {}},
    {"a crossing placement in progress keeps its letter",
     {"CAT", "TOE"},
     {"CAT##", "##O##", "##E##", "#####", "#####"},
     {"11300", "00200", "00200", "00000", "00000"},
     {"CAT", "TOE"}, true, 1, 0,
     {"..T##", "##O##", "##E##", "#####", "#####"},
     {"00200", "00200", "00200", "00000", "00000"},
     {"TOE"}},
    {"a chain of placed words goes completely, from either end",
     {"CAT", "TOE", "EEL"},
     {"CAT##", "##O##", "##EEL", "#####", "#####"},
     {"11200", "00100", "00211", "00000", "00000"},
     {"CAT", "TOE", "EEL"}, true, 4, 2,
     {"...##", "##.##", "##...", "#####", "#####"},
     {"00000", "00000", "00000", "00000", "00000"},
     {}},
    // The nested removals come round to the top word's last cell before the
    // top word's own loop does: that loop must see the cell as they left it.
    {"a ring of placed words goes completely, each cell once",
     {"CAT", "WET", "COW", "TOT"},
     {"CAT##", "O#O##", "WET##", "#####", "#####"},
     {"21200", "10100", "21200", "00000", "00000"},
     {"CAT", "WET", "COW", "TOT"}, true, 1, 0,
     {"...##", ".#.##", "...##", "#####", "#####"},
     {"00000", "00000", "00000", "00000", "00000"},
     {}},
    {"the same word twice: both entries are released, the other stays",
     {"CAT", "CAT", "ACE"},
     {"CAT##", "#####", "CAT##", "#####", "#####"},
     {"11100", "00000", "11100", "00000", "00000"},
     {"CAT"}, true, 0, 0,
     {"...##", "#####", "CAT##", "#####", "#####"},
     {"00000", "00000", "11100", "00000", "00000"},
     {}},
    {"a slot accepted as full loses only the removed word's letters",
     {"CAT", "ORE", "CO", "AR", "TE"},
     {"CAT##", "ORE##", "#####", "#####", "#####"},
     {"11100", "11100", "00000", "00000", "00000"},
     {"CAT", "ORE"}, true, 2, 0,
     {"...##", "ORE##", "#####", "#####", "#####"},
     {"00000", "11100", "00000", "00000", "00000"},
     {"ORE"}},
    {"ClearV mirrors ClearH",
     {"CAT", "TOE"},
     {"CAT##", "##O##", "##E##", "#####", "#####"},
     {"22300", "00100", "00100", "00000", "00000"},
     {"CAT", "TOE"}, false, 2, 2,
     {"CAT##", "##.##", "##.##", "#####", "#####"},
     {"22200", "00000", "00000", "00000", "00000"},
     {"CAT"}},
};

TEST_F(RemovalTest, SpreadsThroughPlacedWordsAndStopsAtPlacementsInProgress)
{
    for (const RemovalCase& c : RemovalCases) {
        SCOPED_TRACE(c.name);
        auto g = MakeGrid(c.letters);
        LoadWords(c.words);
        for (const auto& w : c.used)
            SetUsed(w);
        SetCover(c.cover);
        S().VariantCount = 0;

        if (c.across)
            ClearH(S(), *g, c.x, c.y);
        else
            ClearV(S(), *g, c.x, c.y);

        EXPECT_EQ(Show(*g), c.lettersAfter);
        EXPECT_EQ(ShowCover(*g), c.coverAfter);
        for (std::int32_t i = 1; i <= TestWords().WordCount; ++i) {
            const bool used = std::find(c.usedAfter.begin(), c.usedAfter.end(), TextOf(i)) != c.usedAfter.end();
            EXPECT_EQ(S().Used[i], used) << TextOf(i);
        }
        EXPECT_EQ(S().VariantCount, 0);
    }
}

// A removal spreads along thousands of placed words in a row; it must not
// nest a call for each.
TEST_F(RemovalTest, LongestChainOfPlacedWordsGoesCompletely)
{
    auto g = MakeGrid(Serpentine());
    auto letter = [&](int x, int y) { return g->InGrid(x, y) && g->Letters[x][y] != 0; };
    int words = 0;
    for (int x = 0; x < g->ColCount; ++x)
        for (int y = 0; y < g->RowCount; ++y)
            if (letter(x, y)) {
                // A placed word on every slot: one count each for the
                // across and the down word through the cell.
                const bool across = letter(x - 1, y) || letter(x + 1, y);
                const bool down = letter(x, y - 1) || letter(x, y + 1);
                S().Cover[x][y] = static_cast<std::uint8_t>(across + down);
                words += (across && !letter(x - 1, y)) + (down && !letter(x, y - 1));
            }
    for (int x = 0; x < g->ColCount; ++x)
        for (int y = 0; y < g->RowCount; ++y)
            if (letter(x, y))
                g->Letters[x][y] = 'a';
    LoadWords({"aaa", "aaaaa"});
    SetUsed("aaa");
    SetUsed("aaaaa");

    ClearH(S(), *g, 0, 0);

    EXPECT_GT(words, 2000);
    for (int x = 0; x < g->ColCount; ++x)
        for (int y = 0; y < g->RowCount; ++y) {
            ASSERT_EQ(S().Cover[x][y], 0) << x << "," << y;
            ASSERT_NE(g->Letters[x][y], 'a') << x << "," << y;
        }
    EXPECT_EQ(UsedCount("aaa") + UsedCount("aaaaa"), 0);
}

} // namespace
} // namespace quill::testing
