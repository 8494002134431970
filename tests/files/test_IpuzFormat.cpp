#include "files/IpuzFormat.h"

#include <gtest/gtest.h>

#include "tests/support/GridRows.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace quill {
namespace {

using testing::GridFromRows;
using testing::RowsOf;



std::string Fixture()
{
    std::ifstream in(QUILL_SOURCE_DIR "/tests/files/data/small.ipuz", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Loaded {
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    PuzzleInfo info;
    std::vector<Entry> entries;
    std::vector<std::string> warnings;
    ReadResult result;
};

Loaded Load(const std::string& text)
{
    Loaded l;
    l.result = ReadIpuz(text, *l.grid, l.info, l.entries, l.warnings);
    return l;
}

std::string Replaced(std::string s, const std::string& from, const std::string& to)
{
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        s.replace(at, from.size(), to);
    return s;
}

TEST(IpuzFormat, ReadsAHandWrittenFile)
{
    const Loaded l = Load(Fixture());
    ASSERT_TRUE(l.result.ok()) << l.result.Message;
    EXPECT_TRUE(l.warnings.empty());
    // Omitted (null) cells are blocked; a null solution cell is an empty one.
    EXPECT_EQ(RowsOf(*l.grid), (std::vector<std::string>{"CAT##", "A#O##", "BOARD", "##D#E", "##SK."}));
    EXPECT_EQ(l.info.Title, "Sm\xC3\xA5ll \xF0\x9F\x98\x80");
    EXPECT_EQ(l.info.Author, "Someone");
    std::vector<std::string> clues;
    for (const Entry& e : l.entries)
        clues.push_back(std::to_string(e.Number) + (e.Across ? "A " : "D ") + e.Clue);
    EXPECT_EQ(clues, (std::vector<std::string>{"1A Feline", "1D Taxi", "2D Frogs, loosely", "3A Plank",
                                               "4D Caf\xC3\xA9 staff", "5A Up above"}));
}

TEST(IpuzFormat, RoundTripKeepsGridInfoCluesAndBlanks)
{
    const std::vector<std::string> rows = {"HE.LO#W", "A#.#.#O", "TRACKED", "#######",
                                           "QUIZ#..", "U#.#A#.", "A.....Z"};
    const auto g = GridFromRows(rows);
    std::vector<Entry> entries = Entries(*g);
    for (Entry& e : entries)
        e.Clue = "\"Quoted\" \\ back\tslash\nnew line \x01 \xE2\x86\x92 " + std::to_string(e.Number);
    const PuzzleInfo info = {"T\xC3\xADtulo", "Au \"thor\"", "\xC2\xA9 2026", "Line one\r\nLine two"};

    const Loaded l = Load(WriteIpuz(*g, info, entries));
    ASSERT_TRUE(l.result.ok()) << l.result.Message;
    EXPECT_TRUE(l.warnings.empty());
    EXPECT_EQ(RowsOf(*l.grid), rows);
    EXPECT_EQ(l.info, info);
    EXPECT_EQ(l.entries, entries);

    // Bytes that are no UTF-8 are written as '?': the file stays readable.
    const Loaded fixed = Load(WriteIpuz(*g, {"bad \xFF\xC3", "", "", ""}, entries));
    ASSERT_TRUE(fixed.result.ok()) << fixed.result.Message;
    EXPECT_EQ(fixed.info.Title, "bad ??");

    const Loaded blank = Load(WriteIpuz(*g, info, entries, false));
    ASSERT_TRUE(blank.result.ok()) << blank.result.Message;
    EXPECT_EQ(RowsOf(*blank.grid)[2], ".......");
    EXPECT_EQ(blank.entries.size(), entries.size());
    EXPECT_EQ(blank.entries.back().Clue, entries.back().Clue);
}

TEST(IpuzFormat, EveryTruncationFailsCleanly)
{
    const std::string f = Fixture();
    // The last byte is a newline after the closing brace.
    for (std::size_t n = 0; n + 1 < f.size(); ++n) {
        const Loaded l = Load(f.substr(0, n));
        EXPECT_FALSE(l.result.ok()) << "cut at " << n;
        EXPECT_FALSE(l.result.Message.empty()) << "cut at " << n;
    }
}

TEST(IpuzFormat, DamagedHostileAndUnsupportedFilesAreRefusedByName)
{
    const std::string f = Fixture();
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"invalid UTF-8", Replaced(f, "Someone", "Some\xFF"), "UTF-8"},
        {"overlong UTF-8", Replaced(f, "Someone", "Some\xC0\xAF"), "UTF-8"},
        {"trailing comma", Replaced(f, "\"Someone\",", "\"Someone\",,"), "invalid JSON"},
        {"single quotes", Replaced(f, "\"Someone\"", "'Someone'"), "invalid JSON"},
        {"raw control character", Replaced(f, "Someone", "Some\tone"), "control character"},
        {"lone surrogate", Replaced(f, "\\ud83d\\ude00", "\\ud83d"), "surrogate"},
        {"text after the object", f + "{}", "text follows"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nesting"},
        {"deep nesting inside", Replaced(f, "[true", std::string(40, '[') + "[true" + std::string(40, ']')),
         "nesting"},
        {"not an object", "[1, 2]", "not an object"},
        {"too many values", "[" + [] {
             std::string s = "0";
             for (int i = 0; i < 250000; ++i)
                 s += ",0";
             return s;
         }() + "]", "too many values"},
        {"too large", std::string(5u << 20, ' '), "larger than 4 MB"},
        {"no version", Replaced(f, "\"version\"", "\"versio\""), "version"},
        {"another kind", Replaced(f, "ipuz.org/crossword#1", "ipuz.org/sudoku#1"), "kind"},
        {"huge width", Replaced(f, "\"width\": 5", "\"width\": 1000000"), "larger than 100 x 100"},
        {"absurd width", Replaced(f, "\"width\": 5", "\"width\": 1e300"), "dimensions"},
        {"negative height", Replaced(f, "\"height\": 5", "\"height\": -5"), "smaller than 3 x 3"},
        {"width as text", Replaced(f, "\"width\": 5", "\"width\": \"5\""), "dimensions"},
        {"short row", Replaced(f, "[0, \"#\", 0, \"#\", \"#\"]", "[0, \"#\", 0, \"#\"]"), "5 cells"},
        {"missing puzzle", Replaced(f, "\"puzzle\"", "\"puzzel\""), "no \"puzzle\""},
        {"rebus of nine letters", Replaced(f, "{\"value\": \"A\"}", "\"ABCDEFGHI\""), "more than 8 letters"},
        {"rebus with a space", Replaced(f, "{\"value\": \"A\"}", "\"A B\""), "row 3, column 3"},
        {"diagramless", Replaced(f, "crossword#1\"", "crossword/diagramless#1\""), "diagramless"},
        {"a clue group beyond Across and Down", Replaced(f, "\"Down\": [", "\"Diagonal\": [[1, \"x\"]], \"Down\": ["),
         "clue group \"Diagonal\""},
        {"a linked clue naming no entry", Replaced(f, "[1, \"Feline\"]", "[\"1,9\", \"Feline\"]"), "links entry 9"},
        {"digit", Replaced(f, "\"K\"", "\"7\""), "row 5, column 4"},
        {"an across clue too many", Replaced(f, "[[1, \"Feline\"]", "[[1, \"Feline\"], [9, \"x\"]"),
         "4 Across clues but its grid has 3"},
        {"a down clue too few", Replaced(f, "[[1, \"Taxi\"], ", "["), "2 Down clues but its grid has 3"},
        {"a clue for no entry", Replaced(f, "[2, \"Frogs", "[3, \"Frogs"), "Down clue 3 has no entry"},
        {"a clue without text", Replaced(f, "[1, \"Taxi\"]", "[1, 2]"), "[number, text]"},
        {"a clue number past the int range", Replaced(f, "[\"5\", \"Up above\"]", "[\"4294967301\", \"Up above\"]"),
         "[number, text]"},
    };
    for (const Case& c : cases) {
        const Loaded l = Load(c.text);
        EXPECT_FALSE(l.result.ok()) << c.name;
        EXPECT_NE(l.result.Message.find(c.message), std::string::npos) << c.name << ": " << l.result.Message;
        EXPECT_TRUE(l.entries.empty()) << c.name;
    }
}

// Circles and shading by style (in place or named), a rebus, a linked clue
// and the ipuz(...) wrapper; written back, the marks and rebus return.
TEST(IpuzFormat, MarksRebusLinkedCluesAndTheWrapper)
{
    std::string f = Replaced(Fixture(), "{\"cell\": 1}", "{\"cell\": 1, \"style\": {\"shapebg\": \"circle\"}}");
    f = Replaced(f, "[3, 0, 0, 0, 4]", "[3, {\"cell\": 0, \"style\": \"dark\"}, 0, {\"cell\": 0, \"style\": {\"color\": \"CCCCCC\", \"shapebg\": \"circle\"}}, 4]");
    f = Replaced(f, "\"extensions\"", "\"styles\": {\"dark\": {\"highlight\": true}}, \"extensions\"");
    f = Replaced(f, "{\"value\": \"A\"}", "\"ark\"");
    // 1 Across runs on into 5 Across: one clue, two entries.
    f = Replaced(f, "[[1, \"Feline\"], {\"number\": 3, \"clue\": \"Plank\"}, [\"5\", \"Up above\"]]",
                 "[[\"1,5\", \"Feline, then up\"], {\"number\": 3, \"clue\": \"Plank\"}]");
    const Loaded l = Load("ipuz(" + f + ");\n");
    ASSERT_TRUE(l.result.ok()) << l.result.Message;
    EXPECT_EQ(l.grid->GetMarks(0, 0), MarkCircle);
    EXPECT_EQ(l.grid->GetMarks(1, 2), MarkShade);
    EXPECT_EQ(l.grid->GetMarks(3, 2), MarkCircle | MarkShade);
    EXPECT_EQ(l.grid->CellText(2, 2), "ARK");
    std::vector<std::string> clues;
    for (const Entry& e : l.entries)
        if (e.Across)
            clues.push_back(ListNumber(e) + " " + PrintedClue(e));
    EXPECT_EQ(clues, (std::vector<std::string>{"1,5 Feline, then up", "3 Plank", "5 See 1 Across"}));

    const Loaded back = Load(WriteIpuz(*l.grid, l.info, l.entries));
    ASSERT_TRUE(back.result.ok()) << back.result.Message;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(back.grid->GetMarks(x, y), l.grid->GetMarks(x, y)) << x << "," << y;
            EXPECT_EQ(back.grid->CellText(x, y), l.grid->CellText(x, y)) << x << "," << y;
        }
    EXPECT_EQ(back.entries, l.entries);
}

// Clue numbers as files write them: other text is kept as a label shown
// for the number, a clue over several entries as a link; written back,
// each comes back as it went.
TEST(IpuzFormat, ClueLabelsAndLinks)
{
    const std::string across = R"("Across": [[1, "Feline"], {"number": 3, "clue": "Plank"}, ["5", "Up above"]])";
    const std::string down = R"("Down": [[1, "Taxi"], [2, "Frogs, loosely"], [4, "Caf\u00e9 staff"]])";
    const std::vector<std::string> linked = {"1,5 Feline, then up", "1 Taxi", "2 Frogs, loosely", "3 Plank",
                                             "4 Caf\xC3\xA9 staff", "5 See 1 Across"};
    struct Case {
        const char* name;
        std::string across, down;
        std::vector<std::string> shown;  // ListNumber and PrintedClue, in entry order
    };
    const Case cases[] = {
        {"labels, by number and alone",
         R"("Across": [["1a", "Feline"], {"number": 3, "label": "*", "clue": "Plank"}, ["*", "Up above"]])", down,
         {"1a Feline", "1 Taxi", "2 Frogs, loosely", "* Plank", "4 Caf\xC3\xA9 staff", "* Up above"}},
        {"a link in the number", R"("Across": [["1,5", "Feline, then up"], [3, "Plank"]])", down, linked},
        {"a link by numbers", R"("Across": [{"numbers": [1, "5"], "clue": "Feline, then up"}, [3, "Plank"]])", down,
         linked},
        {"a link by continued",
         R"("Across": [{"number": 1, "clue": "Feline, then up", "continued": [{"direction": "Across", "number": 5}]},
                       [3, "Plank"]])",
         down, linked},
        {"a link the other way", R"("Across": [[1, "Feline"], [5, "Up above"]])",
         R"("Down": [["1/3A", "Taxi, board"], [2, "Frogs, loosely"], [4, "Caf\u00e9 staff"]])",
         {"1 Feline", "1,3A Taxi, board", "2 Frogs, loosely", "3 See 1 Down", "4 Caf\xC3\xA9 staff", "5 Up above"}},
        {"an entry with a clue of its own stays out",
         R"("Across": [["1,5", "Feline"], [3, "Plank"], [5, "Up above"]])", down,
         {"1 Feline", "1 Taxi", "2 Frogs, loosely", "3 Plank", "4 Caf\xC3\xA9 staff", "5 Up above"}},
    };
    const std::string f = Fixture();
    const std::size_t from = f.find("\"Across\""), to = f.find("\n  },\n  \"extensions\"");
    for (const Case& c : cases) {
        const std::string text = f.substr(0, from) + c.across + ",\n" + c.down + f.substr(to);
        const Loaded l = Load(text);
        ASSERT_TRUE(l.result.ok()) << c.name << ": " << l.result.Message;
        std::vector<std::string> shown;
        for (const Entry& e : l.entries)
            shown.push_back(ListNumber(e) + " " + PrintedClue(e));
        EXPECT_EQ(shown, c.shown) << c.name;
        const Loaded back = Load(WriteIpuz(*l.grid, l.info, l.entries));
        ASSERT_TRUE(back.result.ok()) << c.name << ": " << back.result.Message;
        EXPECT_EQ(back.entries, l.entries) << c.name;
    }

    const std::pair<std::string, const char*> refused[] = {
        {R"("Across": [[1, "Feline"], [5, "Up above"], ["*", "More"]])", "labelled \"*\" follows the last"},
        {R"("Across": [{"number": 1, "clue": "x", "continued": [{"direction": "Up", "number": 5}]}, [3, "Plank"]])",
         "continues into no entry"},
        {R"("Across": [["1,7D", "x"], [3, "Plank"], [5, "Up"]])", "links entry 7"},
        {R"("Across": [["1,5", "x"], ["3,5", "Plank"]])", "links 5 Across, which another linked clue covers"},
    };
    for (const auto& [list, message] : refused) {
        const Loaded l = Load(f.substr(0, from) + list + ",\n" + down + f.substr(to));
        EXPECT_FALSE(l.result.ok()) << list;
        EXPECT_NE(l.result.Message.find(message), std::string::npos) << l.result.Message;
    }
}

TEST(IpuzFormat, NumbersThatDifferFromTheGridsWarn)
{
    const Loaded l = Load(Replaced(Fixture(), "[3, 0, 0, 0, 4]", "[7, 0, 0, 0, 4]"));
    ASSERT_TRUE(l.result.ok()) << l.result.Message;
    ASSERT_EQ(l.warnings.size(), 1u);
    EXPECT_NE(l.warnings[0].find("numbers"), std::string::npos);
    EXPECT_EQ(l.entries[3].Clue, "Plank");
}

} // namespace
} // namespace quill
