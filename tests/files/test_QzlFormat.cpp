#include "files/QzlFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

Bytes Int(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes GridBlock(std::int32_t w, std::int32_t h, const Bytes& cells)
{
    return Cat({Text(GridTag), Int(w * h + 8), Int(w), Int(h), cells});
}

Bytes OptionsBlock(std::int32_t cellSize, std::int32_t lines)
{
    return Cat({Text(OptionsTag), Int(8), Int(cellSize), Int(lines)});
}

Bytes OtherBlock(std::int32_t length, const Bytes& body)
{
    return Cat({Text("NOTES____1.0x"), Int(length), body});
}

// A 6 x 7 grid, column by column, with 'Z' at (3, 3) and blanks at (0, 0..1).
Bytes SmallCells()
{
    Bytes cells(6 * 7, 0);
    cells[0 * 7 + 0] = Blank;
    cells[0 * 7 + 1] = Blank;
    cells[3 * 7 + 3] = 'Z';
    return cells;
}

ReadResult Read(Grid& g, const Bytes& file, int* hooks = nullptr, ViewOptions* view = nullptr)
{
    return ReadCrossword(
        g, file.data(), file.size(),
        [hooks] {
            if (hooks)
                ++*hooks;
        },
        nullptr, nullptr, view);
}

// Letter cells exactly where Numbers is non-zero, and no number beyond the grid.
void ExpectLayersInStep(const Grid& g)
{
    for (int x = 0; x < LayerSide; ++x)
        for (int y = 0; y < LayerSide; ++y) {
            if (g.InGrid(x, y))
                ASSERT_EQ(g.Letters[x][y] != 0, g.Numbers[x][y] != 0) << x << "," << y;
            else
                ASSERT_EQ(g.Numbers[x][y], 0) << x << "," << y;
        }
}

TEST(QzlFormat, RoundTripKeepsShapeLettersAndOptions)
{
    Grid src;
    src.ColCount = 20;
    src.RowCount = 15;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 15; ++y)
            if ((x * 7 + y * 3) % 5 != 0) {
                src.Letters[x][y] = (x + y) % 3 == 0 ? Blank : std::uint8_t(0xC0 + x + y);
                src.Numbers[x][y] = NoNumber;
            }
    src.Number();

    const Bytes file = WriteCrossword(src, {18, false});
    Grid g;
    ViewOptions view;
    int hooks = 0;
    const ReadResult r = ReadCrossword(
        g, file.data(), file.size(),
        [&] {
            ++hooks;
            EXPECT_EQ(view.CellSize, 18);  // taken before the window lays itself out
            g.Number();
        },
        nullptr, nullptr, &view);

    ASSERT_TRUE(r.ok()) << r.Message;
    EXPECT_TRUE(r.Message.empty());
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(g.ColCount, 20);
    EXPECT_EQ(g.RowCount, 15);
    EXPECT_EQ(view.CellSize, 18);
    EXPECT_FALSE(view.ShowLines);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 15; ++y) {
            ASSERT_EQ(g.GetA(x, y), src.GetA(x, y)) << x << "," << y;
            ASSERT_EQ(g.Get(x, y), src.Get(x, y)) << x << "," << y;
        }

    const Bytes again = WriteCrossword(g, {28, true});
    Grid shown;
    ViewOptions shownView;
    ASSERT_TRUE(Read(shown, again, nullptr, &shownView).ok());
    EXPECT_EQ(shownView.CellSize, 28);
    EXPECT_TRUE(shownView.ShowLines);
}

TEST(QzlFormat, WrittenLayoutAndSizes)
{
    struct Case { int w, h; std::size_t fileSize; std::int32_t gridLength; };
    for (const Case c : {Case{17, 17, 354, 297}, Case{5, 5, 90, 33}, Case{100, 100, 10065, 10008},
                         Case{9, 6, 119, 62}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Grid g;
        g.ColCount = c.w;
        g.RowCount = c.h;
        g.Letters[1][0] = 'A';  // first byte of the second column
        g.Letters[0][1] = 'B';  // second byte of the first column
        g.Letters[c.w - 1][c.h - 1] = Blank;
        g.Letters[c.w][0] = 'X';  // beyond the grid: not written

        const Bytes f = WriteCrossword(g, {21, true});
        ASSERT_EQ(f.size(), c.fileSize);
        const std::size_t cells = 15 + 13 + 12;
        const std::size_t options = cells + std::size_t(c.w * c.h);
        EXPECT_EQ(Bytes(f.begin(), f.begin() + 15), Text(QzlMagic));
        EXPECT_EQ(Bytes(f.begin() + 15, f.begin() + 28), Text(GridTag));
        EXPECT_EQ(Bytes(f.begin() + 28, f.begin() + 40),
                  Cat({Int(c.gridLength), Int(c.w), Int(c.h)}));
        EXPECT_EQ(f[cells + 1], 'B');
        EXPECT_EQ(f[cells + std::size_t(c.h)], 'A');
        EXPECT_EQ(f[options - 1], Blank);
        EXPECT_EQ(Bytes(f.begin() + long(options), f.end()),
                  Cat({Text(OptionsTag), Int(8), Int(21), Int(1)}));
    }
}

TEST(QzlFormat, FloatingSelectionIsWrittenWhereItFloats)
{
    Grid g;
    g.ColCount = g.RowCount = 5;
    g.Letters[0][0] = 'K';  // under the block: hidden, not written
    g.Letters[4][4] = 'L';  // outside the block
    g.FloatLetters[4][4] = 'M';  // ignored outside the rectangle
    g.SelActive = g.SelFloating = true;
    g.SelX1 = 1;
    g.SelX2 = 0;
    g.SelY1 = 0;
    g.SelY2 = 1;
    g.FloatLetters[0][0] = 'A';
    g.FloatLetters[1][1] = Blank;

    const Bytes f = WriteCrossword(g, {25, true});
    const auto cell = [&](int x, int y) { return f[40 + std::size_t(x * 5 + y)]; };
    EXPECT_EQ(cell(0, 0), 'A');
    EXPECT_EQ(cell(1, 1), Blank);
    EXPECT_EQ(cell(1, 0), 0);
    EXPECT_EQ(cell(4, 4), 'L');
}

// What a read leaves in a grid that starts 17 x 17 with 'Q' at (3, 3), and
// in view options that start at cell size 25, lines hidden.
struct After {
    ReadStatus status;
    int cols, rows, cellSize;
    bool lines;
    int hooks;
    std::uint8_t at33;
    const char* messagePart;  // a piece of the message; "" when Ok
};

TEST(QzlFormat, ReadEdgeCases)
{
    const Bytes magic = Text(QzlMagic);
    const Bytes grid = GridBlock(6, 7, SmallCells());
    const Bytes options = OptionsBlock(20, 1);
    const Bytes other = OtherBlock(5, Text("12345"));
    const After untouched{ReadStatus::Ok, 17, 17, 25, false, 0, 'Q', ""};
    const After both{ReadStatus::Ok, 6, 7, 20, true, 1, 'Z', ""};
    // A grid block blocks every cell before it reads its size, so one that
    // fails there leaves the size as it was and nothing in it.
    const After wiped{ReadStatus::Ok, 17, 17, 25, false, 0, 0, ""};
    const After wipedAfterGrid{ReadStatus::Ok, 6, 7, 25, false, 0, 0, ""};
    const auto failing = [](After a, ReadStatus s, const char* part) {
        a.status = s;
        a.messagePart = part;
        return a;
    };

    struct Case { std::string name; Bytes file; After after; };
    std::vector<Case> cases = {
        {"empty file", {}, failing(untouched, ReadStatus::NotCrossword, "not a crossword file")},
        {"part of the magic", Bytes(magic.begin(), magic.end() - 1),
         failing(untouched, ReadStatus::NotCrossword, "not a crossword file")},
        {"magic alone", magic, untouched},
        {"magic with one letter's case changed", Cat({Text("VANTORQUADRELLo"), grid, options}),
         failing(untouched, ReadStatus::NotCrossword, "not a crossword file")},
        {"as written", Cat({magic, grid, options}), both},
        {"other block first", Cat({magic, other, grid, options}), both},
        {"other block between", Cat({magic, grid, other, options}), both},
        {"other block last", Cat({magic, grid, options, other}), both},
        {"other block of length 0", Cat({magic, grid, OtherBlock(0, {}), options}), both},
        {"options before grid", Cat({magic, options, grid}), both},
        {"grid lines 2 count as shown", Cat({magic, OptionsBlock(20, 2)}),
         {ReadStatus::Ok, 17, 17, 20, true, 1, 'Q', ""}},
        {"grid lines 0", Cat({magic, OptionsBlock(20, 0)}),
         {ReadStatus::Ok, 17, 17, 20, false, 1, 'Q', ""}},
        {"two options blocks, the last wins", Cat({magic, OptionsBlock(16, 1), grid, options}),
         {ReadStatus::Ok, 6, 7, 20, true, 2, 'Z', ""}},
        {"grid length field is not used", Cat({magic, Text(GridTag), Int(-1), Int(6), Int(7),
                                               SmallCells(), options}),
         both},
        {"width 0", Cat({magic, GridBlock(0, 7, {}), options}),
         failing(wiped, ReadStatus::BadValue, "the grid size 0 x 7 is outside 3..100")},
        {"width 2", Cat({magic, GridBlock(2, 7, Bytes(14, Blank))}),
         failing(wiped, ReadStatus::BadValue, "2 x 7")},
        {"height 101", Cat({magic, GridBlock(6, 101, Bytes(606, Blank))}),
         failing(wiped, ReadStatus::BadValue, "6 x 101")},
        {"negative width", Cat({magic, GridBlock(-6, 7, {})}),
         failing(wiped, ReadStatus::BadValue, "-6 x 7")},
        {"bad size after a good grid", Cat({magic, grid, GridBlock(5, 200, {})}),
         failing(wipedAfterGrid, ReadStatus::BadValue, "5 x 200")},
        {"cell size 14", Cat({magic, OptionsBlock(14, 1)}),
         failing(untouched, ReadStatus::BadValue, "the cell size 14 is outside 15..28")},
        {"cell size 29 after the grid", Cat({magic, grid, OptionsBlock(29, 1)}),
         failing({ReadStatus::Ok, 6, 7, 25, false, 0, 'Z', ""}, ReadStatus::BadValue,
                 "cell size 29")},
        {"other block with a negative length ends the read",
         Cat({magic, OtherBlock(-30, {}), grid, options}),
         failing(untouched, ReadStatus::BadValue, "negative length (-30)")},
        {"other block longer than the rest ends the loop",
         Cat({magic, OtherBlock(1000, {}), grid, options}), untouched},
        {"other block reaching exactly the end", Cat({magic, grid, options, OtherBlock(3, {1, 2, 3})}),
         both},
        {"file ends inside the grid block's sizes", Cat({magic, Text(GridTag), Int(50), Int(6)}),
         failing(wiped, ReadStatus::Truncated, "grid block")},
        {"file ends inside a second grid block's sizes", Cat({magic, grid, Text(GridTag), Int(50)}),
         failing(wipedAfterGrid, ReadStatus::Truncated, "grid block")},
        {"file ends inside the options block", Cat({magic, grid, Text(OptionsTag), Int(8), Int(20)}),
         failing({ReadStatus::Ok, 6, 7, 25, false, 0, 'Z', ""}, ReadStatus::Truncated,
                 "options block")},
        {"file ends inside another block's length", Cat({magic, Text("NOTES____1.0x"), Bytes{5, 0}}),
         failing(untouched, ReadStatus::Truncated, "length")},
    };
    // Bytes after the last block that cannot hold a tag and a length.
    for (std::size_t n = 1; n <= 16; ++n)
        cases.push_back({std::to_string(n) + " trailing bytes",
                         Cat({magic, grid, options, Bytes(n, 'x')}),
                         failing(both, ReadStatus::Truncated, "the file ends inside a block")});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        ViewOptions view;
        view.ShowLines = false;
        g.Letters[3][3] = 'Q';
        g.Numbers[3][3] = NoNumber;
        int hooks = 0;
        const ReadResult r = Read(g, c.file, &hooks, &view);
        const After& e = c.after;
        EXPECT_EQ(r.Status, e.status);
        EXPECT_EQ(r.ok(), e.status == ReadStatus::Ok);
        if (e.status == ReadStatus::Ok) {
            EXPECT_EQ(r.Message, "");
        } else {
            EXPECT_NE(r.Message.find(e.messagePart), std::string::npos) << r.Message;
        }
        EXPECT_EQ(g.ColCount, e.cols);
        EXPECT_EQ(g.RowCount, e.rows);
        EXPECT_EQ(view.CellSize, e.cellSize);
        EXPECT_EQ(view.ShowLines, e.lines);
        EXPECT_EQ(hooks, e.hooks);
        EXPECT_EQ(g.GetA(3, 3), e.at33);
        ExpectLayersInStep(g);
    }
}

// A file cut inside the grid's cells fails, naming how much arrived (cells
// come column by column); the cells that did not arrive stay blocked.
TEST(QzlFormat, GridBlockCutInsideItsCellsLeavesTheRestBlocked)
{
    const struct { std::size_t present; const char* message; } cases[] = {
        {0, "only 0 of its 6 columns arrived"},
        {7, "only 1 of its 6 columns arrived"},
        {10, "only 1 of its 6 columns and 3 of the 7 cells of the next arrived"},
        {41, "only 5 of its 6 columns and 6 of the 7 cells of the next arrived"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present);
        Grid g;
        g.Letters[5][5] = 'Q';
        g.Numbers[5][5] = NoNumber;
        const Bytes file = Cat({Text(QzlMagic), Text(GridTag), Int(50), Int(6), Int(7),
                                Bytes(c.present, 'A')});
        const ReadResult r = Read(g, file);

        EXPECT_EQ(r.Status, ReadStatus::Truncated);
        EXPECT_NE(r.Message.find(c.message), std::string::npos) << r.Message;
        EXPECT_EQ(g.ColCount, 6);
        EXPECT_EQ(g.RowCount, 7);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 7; ++y) {
                const bool read = std::size_t(x * 7 + y) < c.present;
                ASSERT_EQ(g.Letters[x][y], read ? 'A' : 0) << x << "," << y;
                ASSERT_EQ(g.Numbers[x][y], read ? NoNumber : 0) << x << "," << y;
            }
        ExpectLayersInStep(g);
    }
}

// A second grid block, or a window that had numbers before, must not leave
// a number under a cell that the file blocks.
TEST(QzlFormat, EachGridBlockDerivesNumbersAfresh)
{
    Grid g;
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 17; ++y) {
            g.Letters[x][y] = Blank;
            g.Numbers[x][y] = 7;
        }
    Bytes wide(12 * 12, 'W');
    const Bytes file = Cat({Text(QzlMagic), GridBlock(12, 12, wide), GridBlock(6, 7, SmallCells()),
                            OptionsBlock(20, 1)});
    int hooks = 0;
    ASSERT_TRUE(Read(g, file, &hooks).ok());

    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(g.ColCount, 6);
    EXPECT_EQ(g.Numbers[3][3], NoNumber);
    EXPECT_EQ(g.Numbers[0][1], NoNumber);
    EXPECT_EQ(g.Numbers[1][1], 0);
    EXPECT_EQ(g.Letters[8][8], 0);  // left over from the first block, beyond the grid
    ExpectLayersInStep(g);
}

} // namespace
} // namespace quill

namespace quill {
namespace {

Bytes FixedBlock(std::int32_t w, std::int32_t h, const Bytes& marks, std::int32_t length = -1)
{
    return Cat({Text(FixedTag), Int(length < 0 ? w * h + 8 : length), Int(w), Int(h), marks});
}

TEST(QzlFormat, FixedLettersRoundTripAndStayOptional)
{
    Grid g;
    ASSERT_TRUE(Read(g, Cat({Text(QzlMagic), GridBlock(6, 7, SmallCells()), OptionsBlock(20, 1)})).ok());
    const Bytes plain = WriteCrossword(g, {20, true});
    EXPECT_EQ(plain.size(), 65u + 6 * 7) << "no fixed letter, no block";

    g.Fixed[3][3] = 1;  // the Z
    g.Fixed[0][0] = 1;  // a blank: nothing to keep
    const Bytes file = WriteCrossword(g, {20, true});
    ASSERT_EQ(file.size(), plain.size() + 25 + 6 * 7);
    Grid back;
    ASSERT_TRUE(Read(back, file).ok());
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 7; ++y)
            EXPECT_EQ(back.IsFixed(x, y), x == 3 && y == 3) << x << "," << y;
    EXPECT_EQ(WriteCrossword(back, {20, true}), file);

    // A later grid block starts without marks.
    Grid again;
    ASSERT_TRUE(Read(again, Cat({file, GridBlock(6, 7, SmallCells())})).ok());
    EXPECT_FALSE(again.IsFixed(3, 3));
}

TEST(QzlFormat, DamagedFixedBlocksFail)
{
    const Bytes head = Cat({Text(QzlMagic), GridBlock(6, 7, SmallCells()), OptionsBlock(20, 1)});
    const Bytes marks(6 * 7, 1);
    const struct {
        const char* what;
        Bytes tail;
        ReadStatus status;
    } cases[] = {
        {"cut in its size", Cat({Text(FixedTag), Int(50)}), ReadStatus::Truncated},
        {"cut in its marks", FixedBlock(6, 7, Bytes(10, 1)), ReadStatus::Truncated},
        {"length disagrees", FixedBlock(6, 7, marks, 12), ReadStatus::BadValue},
        {"size out of range", FixedBlock(500, 7, marks), ReadStatus::BadValue},
    };
    for (const auto& c : cases) {
        Grid g;
        EXPECT_EQ(Read(g, Cat({head, c.tail})).Status, c.status) << c.what;
    }
}

// The black-squares flag: a block of its own after the others, written
// only when on, read back, and off for a file without it.
TEST(QzlFormat, BlackSquaresRoundTripAndStayOptional)
{
    Grid g;
    const Bytes head = Cat({Text(QzlMagic), GridBlock(6, 7, SmallCells()), OptionsBlock(20, 1)});
    ASSERT_TRUE(Read(g, head).ok());
    EXPECT_FALSE(g.BlackSquares);
    EXPECT_EQ(WriteCrossword(g, {20, true}), head);

    g.BlackSquares = true;
    g.Fixed[3][3] = 1;
    const Bytes file = WriteCrossword(g, {20, true});
    const Bytes tail = Cat({Text(BlackSquaresTag), Int(4), Int(1)});
    ASSERT_GE(file.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), file.end() - std::ptrdiff_t(tail.size())));
    Grid back;
    back.BlackSquares = false;
    ASSERT_TRUE(Read(back, file).ok());
    EXPECT_TRUE(back.BlackSquares);
    EXPECT_TRUE(back.IsFixed(3, 3));
    EXPECT_EQ(WriteCrossword(back, {20, true}), file);

    // Reading a file without the block turns it off again.
    ASSERT_TRUE(Read(back, head).ok());
    EXPECT_FALSE(back.BlackSquares);

    const struct {
        const char* what;
        Bytes tail;
        ReadStatus status;
    } damaged[] = {
        {"cut in its length", Cat({Text(BlackSquaresTag), Bytes{4, 0}}), ReadStatus::Truncated},
        {"cut in its value", Cat({Text(BlackSquaresTag), Int(4), Bytes{1}}), ReadStatus::Truncated},
        {"wrong length", Cat({Text(BlackSquaresTag), Int(8), Int(1), Int(1)}), ReadStatus::BadValue},
    };
    for (const auto& c : damaged) {
        Grid d;
        EXPECT_EQ(Read(d, Cat({head, c.tail})).Status, c.status) << c.what;
    }
}

Bytes Str(const std::string& s) { return Cat({Int(std::int32_t(s.size())), Bytes(s.begin(), s.end())}); }

Bytes Block(const char* tag, const Bytes& body) { return Cat({Text(tag), Int(std::int32_t(body.size())), body}); }

Bytes ClueRecord(std::int32_t x, std::int32_t y, std::int32_t across, std::int32_t length,
                 const std::string& answer, const std::string& clue)
{
    return Cat({Int(x), Int(y), Int(across), Int(length), Str(answer), Str(clue)});
}

ReadResult ReadAll(Grid& g, const Bytes& file, PuzzleInfo& info, ClueSet& clues)
{
    return ReadCrossword(g, file.data(), file.size(), {}, &info, &clues);
}

// Properties and clues survive a round trip, with text beyond ASCII and an
// answer with an empty cell; empty ones add no block, so such a file keeps
// the bytes it had before the blocks existed.
TEST(QzlFormat, PropertiesAndCluesRoundTripAndStayOptional)
{
    Grid g;
    const Bytes head = Cat({Text(QzlMagic), GridBlock(6, 7, SmallCells()), OptionsBlock(20, 1)});
    ASSERT_TRUE(Read(g, head).ok());

    PuzzleInfo noInfo;
    ClueSet noClues;
    noClues.Clues[{0, 0, true, 3, "AB?"}] = "";  // an empty clue is no clue
    EXPECT_EQ(WriteCrossword(g, {20, true}, &noInfo, &noClues), head);
    EXPECT_EQ(WriteCrossword(g, {20, true}, nullptr, nullptr), head);

    PuzzleInfo info{"Télé títle", "An Author", "(c) 2026", "line one\nline two"};
    ClueSet clues;
    clues.Clues[{0, 0, true, 3, "AB?"}] = "Start of the alphabet, almost — “quoted”";
    clues.Clues[{4, 2, false, 5, "ZEBRA"}] = "Striped animal";
    clues.Clues[{1, 1, true, 2, "XY"}] = "";
    const Bytes file = WriteCrossword(g, {20, true}, &info, &clues);
    // The grid and options are written as before; the blocks follow.
    ASSERT_GT(file.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), file.begin()));

    Grid back;
    PuzzleInfo infoBack{"stale", "", "", ""};
    ClueSet cluesBack;
    cluesBack.Clues[{9, 9, true, 2, "QQ"}] = "stale";
    ASSERT_TRUE(ReadAll(back, file, infoBack, cluesBack).ok());
    EXPECT_EQ(infoBack, info);
    clues.Clues.erase({1, 1, true, 2, "XY"});
    EXPECT_EQ(cluesBack.Clues, clues.Clues);
    EXPECT_EQ(WriteCrossword(back, {20, true}, &infoBack, &cluesBack), file);

    // A reader that asks for neither skips the blocks; a file without them
    // empties what the caller had.
    Grid plain;
    ASSERT_TRUE(Read(plain, file).ok());
    EXPECT_EQ(WriteCrossword(plain, {20, true}), head);
    ASSERT_TRUE(ReadAll(back, head, infoBack, cluesBack).ok());
    EXPECT_EQ(infoBack, PuzzleInfo{});
    EXPECT_TRUE(cluesBack.Clues.empty());

    // Only one of the properties set still writes the block.
    PuzzleInfo onlyNotes;
    onlyNotes.Notes = "n";
    ASSERT_TRUE(ReadAll(back, WriteCrossword(g, {20, true}, &onlyNotes), infoBack, cluesBack).ok());
    EXPECT_EQ(infoBack, onlyNotes);
}

TEST(QzlFormat, DamagedPropertiesAndCluesBlocksFailNamingTheFault)
{
    const Bytes head = Cat({Text(QzlMagic), GridBlock(6, 7, SmallCells()), OptionsBlock(20, 1)});
    const Bytes goodProps = Cat({Str("T"), Str("A"), Str("C"), Str("N")});
    const Bytes goodClue = ClueRecord(0, 0, 1, 3, "AB?", "Clue");
    const struct {
        const char* what;
        Bytes tail;
        ReadStatus status;
        const char* message;  // a part of the message
    } cases[] = {
        {"props: cut in its length", Cat({Text(PropsTag), Bytes{4, 0}}), ReadStatus::Truncated,
         "properties block's length"},
        {"props: length past the end", Cat({Text(PropsTag), Int(1000), goodProps}), ReadStatus::Truncated,
         "runs past the end"},
        {"props: negative length", Cat({Text(PropsTag), Int(-5), goodProps}), ReadStatus::BadValue, "negative"},
        {"props: a field missing", Block(PropsTag, Cat({Str("T"), Str("A"), Str("C")})), ReadStatus::Truncated,
         "the notes"},
        {"props: string past its block", Block(PropsTag, Cat({Str("T"), Int(50), Bytes(8, 'x')})),
         ReadStatus::BadValue, "the author"},
        {"props: string length negative", Block(PropsTag, Cat({Int(-1), Bytes(12, 0)})), ReadStatus::BadValue,
         "the title"},
        // The string's length passes its block but not the file: the block bounds it.
        {"props: string runs into the next block",
         Cat({Block(PropsTag, Cat({Str("T"), Str("A"), Str("C"), Int(20)})), Block(CluesTag, Int(0))}),
         ReadStatus::BadValue, "the notes"},
        {"props: invalid UTF-8", Block(PropsTag, Cat({Str("T\xC3"), Str("A"), Str("C"), Str("N")})),
         ReadStatus::BadValue, "the title is not valid UTF-8"},
        {"clues: length past the end", Cat({Text(CluesTag), Int(100), Int(1), goodClue}), ReadStatus::Truncated,
         "clues block's length"},
        {"clues: cut in its count", Block(CluesTag, Bytes{1, 0}), ReadStatus::Truncated, "count"},
        {"clues: count too large", Block(CluesTag, Cat({Int(2), goodClue})), ReadStatus::BadValue,
         "the count 2"},
        {"clues: absurd count", Block(CluesTag, Cat({Int(0x7FFFFFFF), goodClue})), ReadStatus::BadValue,
         "the count"},
        {"clues: negative count", Block(CluesTag, Cat({Int(-1), goodClue})), ReadStatus::BadValue, "the count"},
        {"clues: place outside any grid", Block(CluesTag, Cat({Int(1), ClueRecord(100, 0, 1, 3, "ABC", "c")})),
         ReadStatus::BadValue, "clue 1 has an impossible place"},
        {"clues: direction neither", Block(CluesTag, Cat({Int(1), ClueRecord(0, 0, 7, 3, "ABC", "c")})),
         ReadStatus::BadValue, "impossible place"},
        {"clues: length too short", Block(CluesTag, Cat({Int(1), ClueRecord(0, 0, 1, 1, "A", "c")})),
         ReadStatus::BadValue, "impossible place"},
        {"clues: answer disagrees with length",
         Block(CluesTag, Cat({Int(2), goodClue, ClueRecord(0, 0, 0, 4, "ABC", "c")})), ReadStatus::BadValue,
         "the answer of clue 2 has 3 letters for length 4"},
        {"clues: clue text past its block",
         Block(CluesTag, Cat({Int(1), Int(0), Int(0), Int(1), Int(3), Str("ABC"), Int(9), Bytes{'a', 'b', 'c'}})),
         ReadStatus::BadValue, "the text of clue 1"},
        {"clues: invalid UTF-8 clue", Block(CluesTag, Cat({Int(1), ClueRecord(0, 0, 1, 3, "ABC", "\xFF\xFE")})),
         ReadStatus::BadValue, "the text of clue 1 is not valid UTF-8"},
        {"clues: overlong encoding", Block(CluesTag, Cat({Int(1), ClueRecord(0, 0, 1, 3, "ABC", "\xC0\xAF")})),
         ReadStatus::BadValue, "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        // Copied to a buffer of exactly the file's size, so that a read past
        // its end shows under a sanitizer.
        const Bytes file = Cat({head, c.tail});
        auto exact = std::make_unique<std::uint8_t[]>(file.size());
        std::copy(file.begin(), file.end(), exact.get());
        Grid g;
        PuzzleInfo info;
        ClueSet clues;
        const ReadResult r = ReadCrossword(g, exact.get(), file.size(), {}, &info, &clues);
        EXPECT_EQ(r.Status, c.status) << c.what << ": " << r.Message;
        EXPECT_NE(r.Message.find(c.message), std::string::npos) << c.what << ": " << r.Message;
    }

    // Bytes after the last clue are left for later versions.
    Grid g;
    PuzzleInfo info;
    ClueSet clues;
    ASSERT_TRUE(ReadAll(g, Cat({head, Block(CluesTag, Cat({Int(1), goodClue, Bytes{9, 9, 9}}))}), info, clues).ok());
    ASSERT_EQ(clues.Clues.size(), 1u);
    EXPECT_EQ(clues.Clues.begin()->second, "Clue");

    // Drafts: their places among the clues after the last one; a list that
    // makes no sense leaves every clue the user's.
    const Bytes second = ClueRecord(2, 0, 0, 4, "ABCD", "Other");
    const struct {
        Bytes after;
        std::size_t drafts;
    } lists[] = {
        {Cat({Int(1), Int(1)}), 1}, {Cat({Int(2), Int(0), Int(1)}), 2}, {Cat({Int(1), Int(2)}), 0},
        {Cat({Int(3), Int(0), Int(1), Int(1)}), 0}, {Cat({Int(1)}), 0}, {Cat({Int(-1), Int(0)}), 0},
    };
    for (const auto& l : lists) {
        ASSERT_TRUE(ReadAll(g, Cat({head, Block(CluesTag, Cat({Int(2), goodClue, second, l.after}))}), info, clues).ok());
        EXPECT_EQ(clues.Clues.size(), 2u);
        EXPECT_EQ(clues.Drafts.size(), l.drafts);
    }
}

TEST(QzlFormat, DraftCluesRoundTripAndOnlyThemAddBytes)
{
    Grid g;
    const Bytes head = Cat({Text(QzlMagic), GridBlock(6, 7, SmallCells()), OptionsBlock(20, 1)});
    ASSERT_TRUE(Read(g, head).ok());
    ClueSet clues;
    Entry mine{1, true, 0, 0, 3, "AB?", "Mine", false};
    Entry draft{1, false, 4, 2, 5, "ZEBRA", "a striped animal", true};
    Entry emptyDraft{2, true, 1, 1, 2, "XY", "", true};
    clues.Add(mine);
    const Bytes plain = WriteCrossword(g, {20, true}, nullptr, &clues);
    clues.Add(draft);
    clues.Add(emptyDraft);
    ClueSet back;
    PuzzleInfo info;
    ASSERT_TRUE(ReadAll(g, WriteCrossword(g, {20, true}, nullptr, &clues), info, back).ok());
    EXPECT_TRUE(back.IsDraft(draft));
    EXPECT_FALSE(back.IsDraft(mine));
    EXPECT_EQ(back.DraftCount(), 1);
    // Edited, the draft is the user's: the file is as one without drafts.
    draft.Draft = false;
    back.Add(draft);
    clues = back;
    clues.Clues.erase(ClueSet::KeyOf(draft));
    clues.Drafts.clear();
    EXPECT_EQ(WriteCrossword(g, {20, true}, nullptr, &clues), plain);
    EXPECT_EQ(back.DraftCount(), 0);
}

// Labels and linked clues: kept by the entries' cells and answers, each
// block written only when used, and damaged ones refused by name.
TEST(QzlFormat, LabelsAndLinksRoundTripAndStayOptional)
{
    Grid g;
    const Bytes head = Cat({Text(QzlMagic), GridBlock(6, 7, SmallCells()), OptionsBlock(20, 1)});
    ASSERT_TRUE(Read(g, head).ok());
    ClueSet clues;
    const ClueSet::Key first{0, 0, true, 3, "AB?"}, second{4, 2, false, 5, "ZEBRA"}, third{1, 1, true, 2, "XY"};
    clues.Clues[first] = "Runs on";
    const Bytes plain = WriteCrossword(g, {20, true}, nullptr, &clues);
    clues.Labels[first] = "1a";
    clues.Labels[third] = "\xE2\x98\x85";
    clues.Links[first] = {second, third};
    const Bytes file = WriteCrossword(g, {20, true}, nullptr, &clues);
    ASSERT_TRUE(std::equal(plain.begin(), plain.end(), file.begin()));
    ClueSet back;
    PuzzleInfo info;
    ASSERT_TRUE(ReadAll(g, file, info, back).ok());
    EXPECT_EQ(back, clues);
    EXPECT_EQ(WriteCrossword(g, {20, true}, nullptr, &back), file);

    const Bytes key = Cat({Int(0), Int(0), Int(1), Int(3), Str("AB?")});
    const struct {
        const char* what;
        Bytes tail;
        const char* message;
    } cases[] = {
        {"labels: count beyond the block", Block(LabelsTag, Cat({Int(2), key, Str("1a")})), "the count 2"},
        {"labels: invalid UTF-8", Block(LabelsTag, Cat({Int(1), key, Str("\xFF")})), "label 1 is not valid UTF-8"},
        {"links: an impossible place", Block(LinksTag, Cat({Int(1), key, Int(1), Int(0), Int(0), Int(5), Int(3), Str("ABC")})),
         "entry 2 of link 1 has an impossible place"},
        {"links: no other entry", Block(LinksTag, Cat({Int(1), key, Int(0), Bytes(20, 0)})), "names 0 other entries"},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadAll(g, Cat({head, c.tail}), info, back);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.Message.find(c.message), std::string::npos) << c.what << ": " << r.Message;
    }
}

// Circles, shading, rebus cells and the solving fields: each block written
// only when used, read back whole, and the file otherwise as before.
TEST(QzlFormat, MarksRebusAndSolvingFieldsRoundTripAndStayOptional)
{
    Grid g;
    const Bytes head = Cat({Text(QzlMagic), GridBlock(6, 7, SmallCells()), OptionsBlock(20, 1)});
    ASSERT_TRUE(Read(g, head).ok());
    PuzzleInfo info;
    EXPECT_EQ(WriteCrossword(g, {20, true}, &info), head);

    g.Marks[3][3] = MarkCircle | MarkShade;
    g.Marks[0][1] = MarkShade;
    g.Marks[5][5] = MarkCircle;  // a blocked cell: not kept
    g.Rebus.Set(3, 3, "ZEBRA");
    info.Diagramless = true;
    info.Timer = "95,1";
    const Bytes file = WriteCrossword(g, {20, true}, &info);
    ASSERT_TRUE(std::equal(head.begin(), head.end(), file.begin()));

    Grid back;
    PuzzleInfo infoBack;
    ClueSet clues;
    ASSERT_TRUE(ReadAll(back, file, infoBack, clues).ok());
    EXPECT_EQ(back.GetMarks(3, 3), MarkCircle | MarkShade);
    EXPECT_EQ(back.GetMarks(0, 1), MarkShade);
    EXPECT_EQ(back.GetMarks(5, 5), 0);
    EXPECT_EQ(back.Marks[5][5], 0);
    EXPECT_EQ(back.CellText(3, 3), "ZEBRA");
    EXPECT_EQ(infoBack, info);
    EXPECT_EQ(WriteCrossword(back, {20, true}, &infoBack), file);

    // Sizes down to 3 x 3 read.
    Grid mini;
    ASSERT_TRUE(Read(mini, Cat({Text(QzlMagic), GridBlock(3, 3, Bytes(9, Blank)), OptionsBlock(20, 1)})).ok());
    EXPECT_EQ(mini.ColCount, 3);
}

TEST(QzlFormat, DamagedMarksAndRebusBlocksFail)
{
    const Bytes head = Cat({Text(QzlMagic), GridBlock(6, 7, SmallCells()), OptionsBlock(20, 1)});
    auto rebus = [](std::int32_t x, std::int32_t y, const char* letters) {
        return Cat({Int(x), Int(y), Str(letters)});
    };
    const struct {
        const char* what;
        Bytes tail;
        ReadStatus status;
    } cases[] = {
        {"marks: length disagrees", Cat({Text(MarksTag), Int(12), Int(6), Int(7), Bytes(42, 1)}), ReadStatus::BadValue},
        {"marks: cut in its cells", Cat({Text(MarksTag), Int(50), Int(6), Int(7), Bytes(10, 1)}), ReadStatus::Truncated},
        {"rebus: count beyond the block", Block(RebusTag, Cat({Int(3), rebus(3, 3, "ZED")})), ReadStatus::BadValue},
        {"rebus: outside the grid", Block(RebusTag, Cat({Int(1), rebus(6, 0, "ZED")})), ReadStatus::BadValue},
        {"rebus: nine letters", Block(RebusTag, Cat({Int(1), rebus(3, 3, "ZABCDEFGH")})), ReadStatus::BadValue},
        {"rebus: a space", Block(RebusTag, Cat({Int(1), rebus(3, 3, "Z Z")})), ReadStatus::BadValue},
        {"rebus: lower case", Block(RebusTag, Cat({Int(1), rebus(3, 3, "Zed")})), ReadStatus::BadValue},
        {"solving: no timer", Block(SolvingTag, Int(1)), ReadStatus::Truncated},
    };
    for (const auto& c : cases) {
        Grid g;
        EXPECT_EQ(Read(g, Cat({head, c.tail})).Status, c.status) << c.what;
    }
    // A rebus that does not start with its cell's letter is the grid's to
    // decide: it is dropped, not an error.
    Grid g;
    ASSERT_TRUE(Read(g, Cat({head, Block(RebusTag, Cat({Int(1), rebus(3, 3, "AB")}))})).ok());
    EXPECT_EQ(g.CellText(3, 3), "Z");
}

} // namespace
} // namespace quill
