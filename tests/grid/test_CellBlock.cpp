#include "grid/CellBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill {
namespace {

using Picture = std::vector<std::string>;

// '#' blocked, '.' empty letter cell, an upper-case letter a letter, a
// lower-case one the upper-case letter with a fixed mark.
CellBlock Block(const Picture& rows)
{
    CellBlock b(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const char c = rows[std::size_t(y)][std::size_t(x)];
            const bool fixed = c >= 'a' && c <= 'z';
            b.Set(x, y, c == '#' ? 0 : c == '.' ? Blank : std::uint8_t(fixed ? c - 'a' + 'A' : c), fixed);
        }
    return b;
}

Picture Show(const CellBlock& b)
{
    Picture rows;
    for (int y = 0; y < b.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) {
            const std::uint8_t c = b.Letter(x, y);
            row += c == 0 ? '#' : c == Blank ? '.' : char(b.IsFixed(x, y) ? c - 'A' + 'a' : c);
        }
        rows.push_back(row);
    }
    return rows;
}

// The grid's cells in the block notation; the ring around it must stay blocked.
Picture ShowGrid(const Grid& g) { return Show(WholeGrid(g)); }

void ExpectNumbersAgree(const Grid& g)
{
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y)
            ASSERT_EQ(g.Numbers[x][y] == 0, g.Letters[x][y] == 0) << x << "," << y;
}

Grid MakeGrid(const Picture& rows)
{
    Grid g;
    g.ColCount = int(rows[0].size());
    g.RowCount = int(rows.size());
    Block(rows).PasteInto(g, 0, 0);
    return g;
}

const Picture Sample = {
    "AB#.cD#",
    ".#EfG..",
    "H..#..i",
    "##J.K#.",
    "L.m##N.",
};

TEST(CellBlock, CopyThenPasteGivesTheSameGrid)
{
    const Grid g = MakeGrid(Sample);
    EXPECT_EQ(ShowGrid(g), Sample);
    EXPECT_TRUE(g.IsFixed(4, 0) && g.IsFixed(6, 2) && !g.IsFixed(0, 0));
    ExpectNumbersAgree(g);

    Grid h;
    h.ColCount = g.ColCount;
    h.RowCount = g.RowCount;
    WholeGrid(g).PasteInto(h, 0, 0);
    for (int x = -1; x <= 101; ++x)
        for (int y = -1; y <= 101; ++y) {
            ASSERT_EQ(h.Letters[x][y], g.Letters[x][y]) << x << "," << y;
            ASSERT_EQ(h.Fixed[x][y], g.Fixed[x][y]) << x << "," << y;
        }
}

TEST(CellBlock, CopyClipsAndPasteClipsToTheGrid)
{
    Grid g = MakeGrid(Sample);
    // Corners in either order; the part beyond the right and bottom edges is dropped.
    EXPECT_EQ(Show(CellBlock::CopyFrom(g, 9, 9, 4, 3)), (Picture{"K#.", "#N."}));
    EXPECT_EQ(Show(CellBlock::CopyFrom(g, -3, -2, 1, 0)), (Picture{"AB"}));
    EXPECT_TRUE(CellBlock::CopyFrom(g, 7, 0, 9, 4).Empty());
    EXPECT_TRUE(CellBlock::CopyFrom(g, -5, 0, -1, 4).Empty());

    const CellBlock stamp = Block({"xYz", "...", "##Q"});
    stamp.PasteInto(g, -1, 3);  // left column and bottom row fall outside
    stamp.PasteInto(g, 5, -2);  // right column and top rows fall outside
    EXPECT_EQ(ShowGrid(g), (Picture{
                               "AB#.c##",
                               ".#EfG..",
                               "H..#..i",
                               "YzJ.K#.",
                               "..m##N.",
                           }));
    ExpectNumbersAgree(g);
    for (int i = -1; i <= 101; ++i) {
        EXPECT_EQ(g.Letters[7][i], 0) << i;
        EXPECT_EQ(g.Letters[i][5], 0) << i;
        EXPECT_EQ(g.Letters[-1][i], 0) << i;
        EXPECT_EQ(g.Letters[i][-1], 0) << i;
    }
    CellBlock().PasteInto(g, 0, 0);
    EXPECT_EQ(ShowGrid(g)[0], "AB#.c##");
}

TEST(CellBlock, CopySeesTheFloatingBlockWhereItFloats)
{
    Grid g = MakeGrid({"ABCDE", "FGHIJ", "KLMNO", "PQRST", "UVWXY"});
    // Marks float with the block: the base's mark under it does not show.
    g.Fixed[1][1] = 1;
    g.Fixed[3][1] = 1;
    g.SelActive = g.SelFloating = true;
    g.SelX1 = 2;
    g.SelX2 = 1;
    g.SelY1 = g.SelY2 = 1;
    g.FloatLetters[1][1] = 'Z';
    g.FloatLetters[2][1] = 'Y';
    g.FloatFixed[2][1] = 1;
    EXPECT_EQ(Show(CellBlock::CopyFrom(g, 0, 1, 3, 1)), (Picture{"FZyi"}));
}

TEST(CellBlock, FlipsAndRotations)
{
    const CellBlock b = Block({"Ab#", "..C"});
    EXPECT_EQ(Show(b.FlippedHorizontally()), (Picture{"#bA", "C.."}));
    EXPECT_EQ(Show(b.FlippedVertically()), (Picture{"..C", "Ab#"}));
    EXPECT_EQ(Show(b.RotatedClockwise()), (Picture{".A", ".b", "C#"}));
    EXPECT_EQ(Show(b.RotatedCounterClockwise()), (Picture{"#C", "b.", "A."}));

    const CellBlock s = Block(Sample);
    EXPECT_EQ(s.FlippedHorizontally().FlippedHorizontally(), s);
    EXPECT_EQ(s.FlippedVertically().FlippedVertically(), s);
    EXPECT_EQ(s.RotatedClockwise().RotatedCounterClockwise(), s);
    EXPECT_EQ(s.RotatedCounterClockwise().RotatedClockwise(), s);
    EXPECT_EQ(s.RotatedClockwise().RotatedClockwise(), s.FlippedHorizontally().FlippedVertically());
    const CellBlock r = s.RotatedClockwise().RotatedClockwise().RotatedClockwise().RotatedClockwise();
    EXPECT_EQ(r, s);
    EXPECT_NE(s.RotatedClockwise(), s.RotatedCounterClockwise());
    EXPECT_EQ(CellBlock().RotatedClockwise(), CellBlock());
}

TEST(CellBlock, TextRoundTripAndAcceptedForms)
{
    const CellBlock b = Block({"AB#.CD#", ".#EFG..", "H..#..I"});
    EXPECT_EQ(b.ToText(), "AB#.CD#\n.#EFG..\nH..#..I\n");
    EXPECT_EQ(CellBlock::FromText(b.ToText()), b);
    // Fixed marks are not part of the text.
    Picture plain = Sample;
    for (std::string& row : plain)
        for (char& c : row)
            c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    EXPECT_EQ(CellBlock::FromText(Block(Sample).ToText()), Block(plain));

    const struct {
        const char* text;
        Picture want;
    } accepted[] = {
        {"A.#", {"A.#"}},
        {"A.#\r\nB#.\r\n", {"A.#", "B#."}},
        {"A.#\nB#.", {"A.#", "B#."}},
        {"A.#  \nB#.\t\r\n", {"A.#", "B#."}},
        {"ab\xE9", {"AB\xE9"}},  // ASCII uppercased, other bytes kept
        {"~!", {"~!"}},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.text);
        const auto got = CellBlock::FromText(c.text);
        ASSERT_TRUE(got);
        EXPECT_EQ(Show(*got), c.want);
    }

    const std::string wide(100, '.'), tall = [] {
        std::string t;
        for (int i = 0; i < 100; ++i)
            t += "#\n";
        return t;
    }();
    EXPECT_EQ(CellBlock::FromText(wide)->Width(), 100);
    EXPECT_EQ(CellBlock::FromText(tall)->Height(), 100);

    const std::string rejected[] = {
        "",
        "\n",
        "\r\n",
        "AB\n\n",          // a second newline is an empty row
        "AB\nC\n",         // ragged
        "A\nBC",
        "AB\n\nCD",
        "A B",             // a space inside a row
        " AB",
        "A\tB",
        "A\rB",
        std::string("A\0B", 3),
        "A\x7F",
        wide + ".",        // 101 columns
        tall + "#",        // 101 rows
    };
    for (const std::string& t : rejected)
        EXPECT_FALSE(CellBlock::FromText(t)) << '"' << t << '"';
}

// Text that is no grid says why, for the message a paste shows.
TEST(CellBlock, TextRefusalsSayWhy)
{
    const struct {
        std::string text, why;
    } cases[] = {
        {"", "empty"},
        {"AB\nC\n", "line 2 is 1 cells long, line 1 2"},
        {"AB\n\nCD", "line 2 is empty"},
        {"A B", "line 1 holds a space or a control character"},
        {std::string(101, 'A'), "101 cells long, more than 100"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(CellBlock::FromText(c.text, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << '"' << c.text << "\": " << why;
    }
}

TEST(CellBlock, BytesRoundTripKeepsFixedMarks)
{
    const CellBlock b = Block(Sample);
    const std::string bytes = b.ToBytes();
    ASSERT_EQ(bytes.size(), 12u + 2u * 35u);
    EXPECT_EQ(bytes.substr(0, 12), std::string("QCB\x01\x07\0\0\0\x05\0\0\0", 12));
    EXPECT_EQ(CellBlock::FromBytes(bytes), b);
    const CellBlock big(100, 100);
    EXPECT_EQ(CellBlock::FromBytes(big.ToBytes()), big);
}

TEST(CellBlock, BytesRejectsInconsistentData)
{
    const std::string good = Block({"Ab", "#."}).ToBytes();  // letters at 12..15, flags at 16..19
    ASSERT_TRUE(CellBlock::FromBytes(good));
    auto with = [&](std::size_t at, char c) {
        std::string s = good;
        s[at] = c;
        return s;
    };
    auto header = [](std::uint32_t w, std::uint32_t h) {
        std::string s = "QCB\x01";
        for (std::uint32_t v : {w, h})
            for (int i = 0; i < 4; ++i)
                s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    const struct {
        const char* why;
        std::string bytes;
    } rejected[] = {
        {"empty", ""},
        {"short header", good.substr(0, 11)},
        {"header only", good.substr(0, 12)},
        {"bad magic", with(0, 'X')},
        {"other version", with(3, 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte long", good + '\0'},
        {"zero width", header(0, 2)},
        {"101 wide", header(101, 1) + std::string(202, '\0')},
        {"huge sizes", header(0xFFFFFFFFu, 0xFFFFFFFFu)},
        {"width times height overflows 32 bits", header(0x10000u, 0x10000u)},
        {"fixed flag 2", with(16, 2)},
        {"fixed mark on a blocked cell", with(18, 1)},
        {"fixed mark on an empty cell", with(19, 1)},
        {"control byte as a letter", with(12, '\x01')},
    };
    for (const auto& c : rejected)
        EXPECT_FALSE(CellBlock::FromBytes(c.bytes)) << c.why;
}

TEST(CellBlock, ReplaceGridResizesAndClearsWhatLiesBeyond)
{
    Grid g = MakeGrid(Sample);
    g.SelActive = true;
    g.SelX1 = g.SelY1 = 0;
    g.SelX2 = 6;
    g.SelY2 = 1;
    g.SelFloating = true;
    g.FloatLetters[0][0] = 'Q';

    const Picture tall = {"Ab.##", ".#.#.", ".....", "#.c.#", "##.##", "D.E.F", ".#.#.", "....."};
    ASSERT_TRUE(ReplaceGrid(g, Block(tall)));
    EXPECT_EQ(g.ColCount, 5);
    EXPECT_EQ(g.RowCount, 8);
    EXPECT_FALSE(g.SelFloating);
    EXPECT_FALSE(g.SelActive);  // reached column 6
    EXPECT_EQ(ShowGrid(g), tall);
    for (int x = -1; x <= 101; ++x)
        for (int y = -1; y <= 101; ++y)
            if (!g.InGrid(x, y)) {
                ASSERT_EQ(g.Letters[x][y], 0) << x << "," << y;
                ASSERT_EQ(g.Fixed[x][y], 0) << x << "," << y;
            }
    g.Number();
    EXPECT_EQ(g.Get(0, 0), 1);
    EXPECT_EQ(g.Get(2, 0), 2);
    EXPECT_EQ(g.Get(0, 1), NoNumber);

    const CellBlock before = WholeGrid(g);
    for (const CellBlock& bad : {CellBlock(2, 8), CellBlock(5, 2), CellBlock(101, 5), CellBlock()}) {
        EXPECT_FALSE(ReplaceGrid(g, bad));
        EXPECT_EQ(WholeGrid(g), before);
    }
    ASSERT_TRUE(ReplaceGrid(g, CellBlock(100, 100)));
    EXPECT_EQ(g.ColCount, 100);
    ASSERT_TRUE(ReplaceGrid(g, CellBlock(3, 3)));
    EXPECT_EQ(g.ColCount, 3);
}

// Block({"AB", "C."}) with a circle on A, a shade on the empty cell, both
// on C, and the rebus "BEE" in B's cell.
CellBlock MarkedBlock()
{
    CellBlock b = Block({"AB", "C.", "#D"});
    b.SetMarks(0, 0, MarkCircle);
    b.SetMarks(1, 1, MarkShade);
    b.SetMarks(0, 1, MarkCircle | MarkShade);
    b.SetRebus(1, 0, "BEE");
    return b;
}

TEST(CellBlock, MarksAndRebusTravelWithTheirCells)
{
    const CellBlock b = MarkedBlock();
    EXPECT_EQ(b.Marks(0, 2), 0);
    CellBlock blocked = b;
    blocked.SetMarks(0, 2, MarkCircle);  // a blocked cell takes no mark
    EXPECT_EQ(blocked, b);

    const CellBlock r = b.RotatedClockwise();  // {"#CA", "D.B"}
    EXPECT_EQ(Show(r), (Picture{"#CA", "D.B"}));
    EXPECT_EQ(r.Marks(2, 0), MarkCircle);
    EXPECT_EQ(r.Marks(1, 0), MarkCircle | MarkShade);
    EXPECT_EQ(r.Marks(1, 1), MarkShade);
    EXPECT_EQ(r.Rebus(2, 1), "BEE");
    EXPECT_EQ(b.FlippedHorizontally().Rebus(0, 0), "BEE");
    EXPECT_EQ(b.FlippedVertically().Marks(1, 1), MarkShade);
    EXPECT_EQ(r.RotatedCounterClockwise(), b);

    // Through a grid, floating or not, and back.
    Grid g;
    g.ColCount = g.RowCount = 3;
    g.ClearLayers();
    b.PasteInto(g, 1, 0);
    EXPECT_EQ(g.GetMarks(1, 1), MarkCircle | MarkShade);
    EXPECT_EQ(g.GetRebus(2, 0), "BEE");
    EXPECT_EQ(g.CellText(2, 0), "BEE");
    EXPECT_EQ(CellBlock::CopyFrom(g, 1, 0, 2, 2), b);
    // One letter written over a rebus ends it.
    g.Letters[2][0] = 'X';
    EXPECT_EQ(g.GetRebus(2, 0), "");
    EXPECT_EQ(g.CellText(2, 0), "X");
    // Writing a letter over the block's rebus cell ends it there too.
    CellBlock c = b;
    c.Set(1, 0, 'Q');
    EXPECT_EQ(c.Rebus(1, 0), "");
}

TEST(CellBlock, BytesKeepMarksAndRebusAndRejectDamage)
{
    const CellBlock b = MarkedBlock();
    const std::string bytes = b.ToBytes();
    EXPECT_EQ(bytes[3], 2);  // plain blocks keep writing the first form
    EXPECT_EQ(CellBlock::FromBytes(bytes), b);
    // Marks at 24..29, count at 30, then index 2, length 3, "BEE".
    ASSERT_EQ(bytes.size(), 12u + 3u * 6u + 4u + 4u + 1u + 3u);
    auto with = [&](std::size_t at, char c) {
        std::string s = bytes;
        s[at] = c;
        return s;
    };
    const struct {
        const char* why;
        std::string bytes;
    } rejected[] = {
        {"mark bit 4", with(24, 4)},
        {"mark on a blocked cell", with(28, 1)},
        {"rebus cut short", bytes.substr(0, bytes.size() - 1)},
        {"rebus not starting with its letter", with(bytes.size() - 3, 'X')},
        {"rebus of one letter", with(bytes.size() - 4, 1)},
        {"rebus index outside", with(34, 9)},
        {"rebus count too high", with(30, 2)},
        {"trailing byte", bytes + 'x'},
        {"second form saying nothing", Block({"AB"}).ToBytes().replace(3, 1, 1, '\x02') + std::string(2, '\0') + std::string(4, '\0')},
    };
    for (const auto& c : rejected)
        EXPECT_FALSE(CellBlock::FromBytes(c.bytes)) << c.why;
}

} // namespace
} // namespace quill
