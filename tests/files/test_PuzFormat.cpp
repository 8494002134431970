#include "files/PuzFormat.h"

#include <gtest/gtest.h>

#include "tests/support/GridRows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace quill {
namespace {

using testing::GridFromRows;
using testing::RowsOf;

using Bytes = std::vector<std::uint8_t>;



const std::vector<std::string> FixtureRows = {"CAT##",
                                              "A#O##",
                                              "BOARD",
                                              "##D#E",
                                              "##SKY"};

// UTF-8 model text; the file holds it in ISO-8859-1.
const PuzzleInfo FixtureInfo = {"Tiny", "A. Maker", "\xC2\xA9 2026 Nobody", "Made by hand"};
const char* const FixtureClues[] = {"Feline", "Taxi", "Frogs, loosely", "Plank",
                                    "Caf\xC3\xA9 staff, for short", "Up above"};

std::vector<Entry> FixtureEntries(const Grid& g)
{
    std::vector<Entry> entries = Entries(g);
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].Clue = FixtureClues[i];
    return entries;
}

// The published checksum: rotate the 16-bit sum right by one, add the byte.
std::uint16_t Cksum(const Bytes& region, std::uint16_t c)
{
    for (const std::uint8_t b : region) {
        if (c & 1)
            c = static_cast<std::uint16_t>((c >> 1) + 0x8000);
        else
            c = static_cast<std::uint16_t>(c >> 1);
        c = static_cast<std::uint16_t>(c + b);
    }
    return c;
}

Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes StrZ(const std::string& s)
{
    Bytes b = Str(s);
    b.push_back(0);
    return b;
}

// The fixture, field by field from the published description.
Bytes HandMadeFixture()
{
    const Bytes solution = Str("CAT..A.O..BOARD..D.E..SKY");
    const Bytes player = Str("---..-.-..-----..-.-..---");
    const std::string title = "Tiny", author = "A. Maker", copyright = "\xA9 2026 Nobody",
                      notes = "Made by hand";
    // By number, across before down: 1A CAT, 1D CAB, 2D TOADS, 3A BOARD, 4D DEY, 5A SKY.
    const std::vector<std::string> clues = {"Feline", "Taxi", "Frogs, loosely", "Plank",
                                            "Caf\xE9 staff, for short", "Up above"};

    const Bytes cib = {5, 5, 6, 0, 1, 0, 0, 0};  // width, height, clues, type 1, unscrambled
    const std::uint16_t cCib = Cksum(cib, 0);
    std::uint16_t cText = 0;
    cText = Cksum(StrZ(title), cText);
    cText = Cksum(StrZ(author), cText);
    cText = Cksum(StrZ(copyright), cText);
    for (const std::string& c : clues)
        cText = Cksum(Str(c), cText);
    cText = Cksum(StrZ(notes), cText);
    const std::uint16_t cSol = Cksum(solution, 0);
    const std::uint16_t cGrid = Cksum(player, 0);

    std::uint16_t overall = Cksum(solution, cCib);
    overall = Cksum(player, overall);
    overall = Cksum(StrZ(title), overall);
    overall = Cksum(StrZ(author), overall);
    overall = Cksum(StrZ(copyright), overall);
    for (const std::string& c : clues)
        overall = Cksum(Str(c), overall);
    overall = Cksum(StrZ(notes), overall);

    Bytes f(0x34, 0);
    f[0x00] = overall & 0xFF;
    f[0x01] = overall >> 8;
    std::memcpy(&f[0x02], "ACROSS&DOWN", 12);
    f[0x0E] = cCib & 0xFF;
    f[0x0F] = cCib >> 8;
    f[0x10] = 'I' ^ (cCib & 0xFF);
    f[0x11] = 'C' ^ (cSol & 0xFF);
    f[0x12] = 'H' ^ (cGrid & 0xFF);
    f[0x13] = 'E' ^ (cText & 0xFF);
    f[0x14] = 'A' ^ (cCib >> 8);
    f[0x15] = 'T' ^ (cSol >> 8);
    f[0x16] = 'E' ^ (cGrid >> 8);
    f[0x17] = 'D' ^ (cText >> 8);
    std::memcpy(&f[0x18], "1.3", 4);
    std::memcpy(&f[0x2C], cib.data(), cib.size());
    auto append = [&f](const Bytes& b) { f.insert(f.end(), b.begin(), b.end()); };
    append(solution);
    append(player);
    append(StrZ(title));
    append(StrZ(author));
    append(StrZ(copyright));
    for (const std::string& c : clues)
        append(StrZ(c));
    append(StrZ(notes));
    return f;
}

struct Loaded {
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    PuzzleInfo info;
    std::vector<Entry> entries;
    std::vector<std::string> warnings;
    ReadResult result;
};

Loaded Load(const Bytes& file)
{
    Loaded l;
    // An exact-size copy, so that a read past the end shows under a sanitizer.
    const auto copy = std::make_unique<std::uint8_t[]>(file.size() + (file.empty() ? 1 : 0));
    if (!file.empty())
        std::memcpy(copy.get(), file.data(), file.size());
    l.result = ReadPuz(copy.get(), file.size(), *l.grid, l.info, l.entries, l.warnings);
    return l;
}

TEST(PuzFormat, WriterMatchesTheHandMadeFile)
{
    const auto g = GridFromRows(FixtureRows);
    std::vector<std::string> warnings;
    EXPECT_EQ(WritePuz(*g, FixtureInfo, FixtureEntries(*g), true, &warnings), HandMadeFixture());
    EXPECT_TRUE(warnings.empty());
}

TEST(PuzFormat, HandMadeFileReadsWithoutWarnings)
{
    const Loaded l = Load(HandMadeFixture());
    ASSERT_TRUE(l.result.ok()) << l.result.Message;
    EXPECT_TRUE(l.warnings.empty()) << l.warnings.front();
    EXPECT_EQ(RowsOf(*l.grid), FixtureRows);
    EXPECT_EQ(l.info, FixtureInfo);
    const auto g = GridFromRows(FixtureRows);
    EXPECT_EQ(l.entries, FixtureEntries(*g));
}

TEST(PuzFormat, RoundTripKeepsGridInfoCluesAndBlanks)
{
    const std::vector<std::string> rows = {"HE.LO#W",
                                           "A#.#.#O",
                                           "TRACKED",
                                           "#######",
                                           "QUIZ#..",
                                           "U#.#A#.",
                                           "A.....Z"};
    const auto g = GridFromRows(rows);
    std::vector<Entry> entries = Entries(*g);
    for (Entry& e : entries)
        e.Clue = "Clue \"" + std::to_string(e.Number) + (e.Across ? "A" : "D") + "\" \xC3\xB1";
    const PuzzleInfo info = {"T\xC3\xADtulo", "", "", "Line one\nLine two"};

    std::vector<std::string> warnings;
    const Loaded l = Load(WritePuz(*g, info, entries, true, &warnings));
    ASSERT_TRUE(l.result.ok()) << l.result.Message;
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(l.warnings.empty());
    EXPECT_EQ(RowsOf(*l.grid), rows);
    EXPECT_EQ(l.info, info);
    EXPECT_EQ(l.entries, entries);

    // Without the solution the shape and clues come back, the letters do not.
    const Loaded blank = Load(WritePuz(*g, info, entries, false));
    ASSERT_TRUE(blank.result.ok()) << blank.result.Message;
    EXPECT_EQ(RowsOf(*blank.grid)[2], ".......");
    EXPECT_EQ(RowsOf(*blank.grid)[3], "#######");
    EXPECT_EQ(blank.entries.size(), entries.size());
    EXPECT_EQ(blank.entries[0].Clue, entries[0].Clue);
}

TEST(PuzFormat, LargestGridRoundTrips)
{
    auto g = std::make_unique<Grid>();
    g->ClearLayers();
    g->ColCount = g->RowCount = MaxSide;
    for (int x = 0; x < MaxSide; ++x)
        for (int y = 0; y < MaxSide; ++y) {
            g->Letters[x][y] = (x * 7 + y * 3) % 11 == 0 ? 0 : static_cast<std::uint8_t>('A' + (x + y) % 26);
            g->Numbers[x][y] = g->Letters[x][y] ? NoNumber : 0;
        }
    const std::vector<Entry> entries = Entries(*g);
    const Loaded l = Load(WritePuz(*g, {}, entries));
    ASSERT_TRUE(l.result.ok()) << l.result.Message;
    EXPECT_EQ(RowsOf(*l.grid), RowsOf(*g));
    EXPECT_EQ(l.entries, entries);
}

TEST(PuzFormat, TextBeyondLatin1IsWrittenAsQuestionMarksWithAWarning)
{
    const auto g = GridFromRows(FixtureRows);
    std::vector<Entry> entries = FixtureEntries(*g);
    entries[0].Clue = "Cat \xE2\x86\x92 feline";
    std::vector<std::string> warnings;
    const Loaded l = Load(WritePuz(*g, {"\xE6\x97\xA5", "", "", ""}, entries, true, &warnings));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("2 character"), std::string::npos) << warnings[0];
    ASSERT_TRUE(l.result.ok());
    EXPECT_EQ(l.info.Title, "?");
    EXPECT_EQ(l.entries[0].Clue, "Cat ? feline");
}

TEST(PuzFormat, EveryTruncationFailsCleanly)
{
    const Bytes f = HandMadeFixture();
    for (std::size_t n = 0; n < f.size(); ++n) {
        const Loaded l = Load(Bytes(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_FALSE(l.result.ok()) << "cut at " << n;
        EXPECT_FALSE(l.result.Message.empty()) << "cut at " << n;
        EXPECT_TRUE(l.entries.empty()) << "cut at " << n;
    }
}

TEST(PuzFormat, WrongChecksumsWarnAndTheFileOpens)
{
    struct Case {
        std::size_t offset;
        const char* warning;
    };
    const Case cases[] = {{0x00, "file checksum"}, {0x0E, "header checksum"}, {0x10, "masked"},
                          {0x17, "masked"}};
    for (const Case& c : cases) {
        Bytes f = HandMadeFixture();
        f[c.offset] ^= 0x5A;
        const Loaded l = Load(f);
        ASSERT_TRUE(l.result.ok()) << l.result.Message;
        ASSERT_EQ(l.warnings.size(), 1u) << c.offset;
        EXPECT_NE(l.warnings[0].find(c.warning), std::string::npos) << l.warnings[0];
        EXPECT_EQ(RowsOf(*l.grid), FixtureRows);
    }
    // A changed clue breaks the file checksum and the masked text checksum.
    Bytes f = HandMadeFixture();
    f[f.size() - 3] ^= 1;
    EXPECT_EQ(Load(f).warnings.size(), 2u);
}

// A rebus board naming entry 0 at cell i.
Bytes RebusAt(std::size_t i)
{
    Bytes b(25, 0);
    b[i] = 1;
    return b;
}

// An extra section: name, length, checksum of the data, the data, a NUL.
Bytes WithSection(const char* name, const Bytes& body, Bytes f = HandMadeFixture())
{
    const std::uint16_t sum = Cksum(body, 0);
    f.insert(f.end(), name, name + 4);
    f.push_back(static_cast<std::uint8_t>(body.size()));
    f.push_back(static_cast<std::uint8_t>(body.size() >> 8));
    f.push_back(static_cast<std::uint8_t>(sum));
    f.push_back(static_cast<std::uint8_t>(sum >> 8));
    f.insert(f.end(), body.begin(), body.end());
    f.push_back(0);
    return f;
}

TEST(PuzFormat, DamagedAndUnsupportedFilesAreRefusedByName)
{
    auto patched = [](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        Bytes f = HandMadeFixture();
        std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<std::ptrdiff_t>(at));
        return f;
    };
    Bytes cutSection = WithSection("GEXT", Bytes(25, 0));
    cutSection.resize(cutSection.size() - 2);
    struct Case {
        const char* name;
        Bytes file;
        const char* message;
    };
    const Case cases[] = {
        {"no magic", patched(0x02, {'a'}), "ACROSS&DOWN"},
        {"wider than the model", patched(0x2C, {101}), "larger than 100 x 100"},
        {"255 high", patched(0x2D, {255}), "larger than 100 x 100"},
        {"narrower than the model", patched(0x2C, {2}), "smaller than 3 x 3"},
        {"zero size", patched(0x2C, {0, 0}), "smaller"},
        {"too few clues", patched(0x2E, {5, 0}), "5 clues but its grid has 6"},
        {"clue count past the strings", patched(0x2E, {0xFF, 0xFF}), "ends inside"},
        {"digit in the solution", patched(0x34, {'3'}), "row 1, column 1"},
        {"section cut short", cutSection, "GEXT section"},
        {"board section of the wrong size", WithSection("GEXT", Bytes(24, 0)), "24 bytes for a grid of 25"},
        {"rebus cell naming no entry", WithSection("RTBL", Str(" 1:ONE;"), WithSection("GRBS", RebusAt(12))),
         "row 3, column 3 names entry 0"},
        {"rebus of nine letters", WithSection("RTBL", Str(" 0:ABCDEFGHI;"), WithSection("GRBS", RebusAt(12))),
         "more than 8 letters"},
        {"rebus table damaged", WithSection("RTBL", Str(" 0:ONE"), WithSection("GRBS", RebusAt(12))),
         "rebus table is damaged"},
    };
    for (const Case& c : cases) {
        const Loaded l = Load(c.file);
        EXPECT_FALSE(l.result.ok()) << c.name;
        EXPECT_NE(l.result.Message.find(c.message), std::string::npos) << c.name << ": " << l.result.Message;
        EXPECT_TRUE(l.entries.empty()) << c.name;
    }
    // The solver's state is no part of the puzzle: skipped, as unknown sections are.
    EXPECT_TRUE(Load(WithSection("RUSR", Str("x"))).result.ok());
    EXPECT_TRUE(Load(WithSection("ZZZZ", Str("x"))).result.ok());
}

// The fixture with a rebus ARK in BOARD's A, a circle on the first C, and
// a timer stopped at 42 s, sections in the order the solving apps write.
Bytes ExtrasFixture()
{
    Bytes circle(25, 0);
    circle[0] = 0x80;
    return WithSection("GEXT", circle,
                       WithSection("LTIM", Str("42,1"), WithSection("RTBL", Str(" 0:ARK;"), WithSection("GRBS", RebusAt(12)))));
}

TEST(PuzFormat, RebusCirclesAndTimerReadAndWriteBackTheSameBytes)
{
    const Loaded l = Load(ExtrasFixture());
    ASSERT_TRUE(l.result.ok()) << l.result.Message;
    EXPECT_TRUE(l.warnings.empty()) << l.warnings.front();
    EXPECT_EQ(RowsOf(*l.grid), FixtureRows);
    EXPECT_EQ(l.grid->CellText(2, 2), "ARK");
    EXPECT_EQ(l.grid->GetMarks(0, 0), MarkCircle);
    EXPECT_EQ(l.info.Timer, "42,1");
    EXPECT_EQ(WritePuz(*l.grid, l.info, l.entries), ExtrasFixture());

    // Through a .qzl file and out again: every field stays.
    ClueSet clues;
    for (const Entry& e : l.entries)
        clues.Add(e);
    const std::vector<std::uint8_t> qzl = WriteCrossword(*l.grid, {20, true}, &l.info, &clues);
    auto g = std::make_unique<Grid>();
    PuzzleInfo info;
    ClueSet cluesBack;
    ASSERT_TRUE(ReadCrossword(*g, qzl.data(), qzl.size(), {}, &info, &cluesBack).ok());
    g->Number();
    std::vector<Entry> entries = Entries(*g);
    for (Entry& e : entries)
        e.Clue = *cluesBack.Find(e);
    EXPECT_EQ(WritePuz(*g, info, entries), ExtrasFixture());

    // The blank puzzle keeps the circles and leaves the rebus out.
    const Loaded blank = Load(WritePuz(*l.grid, l.info, l.entries, false));
    ASSERT_TRUE(blank.result.ok());
    EXPECT_EQ(blank.grid->CellText(2, 2), "");
    EXPECT_EQ(blank.grid->GetMarks(0, 0), MarkCircle);
}

TEST(PuzFormat, TextEncodingsVersionLeadingBytesAndDiagramlessFlag)
{
    const auto g = GridFromRows(FixtureRows);
    // Windows-1252: curly quotes, a dash and the euro sign are single bytes.
    PuzzleInfo info = FixtureInfo;
    info.Title = "\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x94 \xE2\x82\xAC" "5";
    std::vector<std::string> warnings;
    const Bytes cp1252 = WritePuz(*g, info, FixtureEntries(*g), true, &warnings);
    EXPECT_TRUE(warnings.empty());
    const Bytes title = Str("\x93Hi\x94 \x97 \x80" "5");
    EXPECT_NE(std::search(cp1252.begin(), cp1252.end(), title.begin(), title.end()), cp1252.end());
    EXPECT_EQ(Load(cp1252).info.Title, info.Title);

    // Version 2.0 keeps any text as UTF-8.
    info.Title = "\xE6\x97\xA5 \xE2\x86\x92";
    info.Utf8Text = true;
    const Bytes v2 = WritePuz(*g, info, FixtureEntries(*g), true, &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(std::string(v2.begin() + 0x18, v2.begin() + 0x1B), "2.0");
    const Loaded l2 = Load(v2);
    EXPECT_TRUE(l2.warnings.empty());
    EXPECT_EQ(l2.info, info);

    // Bytes before the checksum and magic are skipped with a word.
    Bytes prefixed = Str("<html>");
    const Bytes f = HandMadeFixture();
    prefixed.insert(prefixed.end(), f.begin(), f.end());
    const Loaded p = Load(prefixed);
    ASSERT_TRUE(p.result.ok()) << p.result.Message;
    ASSERT_EQ(p.warnings.size(), 1u);
    EXPECT_NE(p.warnings[0].find("6 byte(s)"), std::string::npos);
    EXPECT_EQ(RowsOf(*p.grid), FixtureRows);

    // The diagramless type 0x0401 is kept and written back.
    Bytes d = HandMadeFixture();
    d[0x31] = 0x04;
    const Loaded dl = Load(d);
    ASSERT_TRUE(dl.result.ok());
    EXPECT_TRUE(dl.info.Diagramless);
    const Bytes out = WritePuz(*dl.grid, dl.info, dl.entries);
    EXPECT_EQ(out[0x30], 0x01);
    EXPECT_EQ(out[0x31], 0x04);
}

// Scrambling as published: the letters column by column without blocks;
// four times, each letter shifted by the key digit of its place (mod 4),
// the text rotated left by the round's digit, its halves interleaved.
std::string Scramble(std::string s, const int key[4])
{
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<char>('A' + (s[i] - 'A' + key[i % 4]) % 26);
        s = s.substr(std::size_t(key[round])) + s.substr(0, std::size_t(key[round]));
        const std::size_t mid = s.size() / 2;
        std::string t;
        for (std::size_t i = 0; i < mid; ++i) {
            t += s[mid + i];
            t += s[i];
        }
        if (s.size() % 2)
            t += s.back();
        s = t;
    }
    return s;
}

TEST(PuzFormat, ScrambledSolutionsOpenByTheirKeyOrUnsolved)
{
    Bytes f = HandMadeFixture();
    std::vector<std::size_t> cells;
    std::string plain;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (f[0x34 + std::size_t(y) * 5 + x] != '.') {
                cells.push_back(0x34 + std::size_t(y) * 5 + x);
                plain += static_cast<char>(f[cells.back()]);
            }
    const int key[4] = {7, 3, 9, 2};
    const std::string scrambled = Scramble(plain, key);
    ASSERT_NE(scrambled, plain);
    for (std::size_t i = 0; i < cells.size(); ++i)
        f[cells[i]] = static_cast<std::uint8_t>(scrambled[i]);
    const std::uint16_t sum = Cksum(Str(plain), 0);
    f[0x1E] = static_cast<std::uint8_t>(sum);
    f[0x1F] = static_cast<std::uint8_t>(sum >> 8);
    f[0x32] = 4;

    const Loaded l = Load(f);
    ASSERT_TRUE(l.result.ok()) << l.result.Message;
    EXPECT_EQ(RowsOf(*l.grid), FixtureRows);
    ASSERT_FALSE(l.warnings.empty());
    EXPECT_NE(l.warnings[0].find("key 7392"), std::string::npos) << l.warnings[0];

    // A solution no key unlocks (one cell holds no letter) opens without
    // its answers, with its shape and clues.
    f[cells[0]] = '3';
    const Loaded u = Load(f);
    ASSERT_TRUE(u.result.ok()) << u.result.Message;
    EXPECT_NE(u.warnings[0].find("without its answers"), std::string::npos) << u.warnings[0];
    EXPECT_EQ(RowsOf(*u.grid)[2], ".....");
    EXPECT_EQ(u.entries[0].Clue, "Feline");
}

} // namespace
} // namespace quill
