#include "grid/Symmetry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/CellBlock.h"
#include "tests/support/GridRows.h"

namespace quill {
namespace {

using Picture = std::vector<std::string>;
using Cells = std::vector<CellXY>;

// A lower-case letter also gets a fixed mark.
Grid MakeGrid(const Picture& rows)
{
    Grid g = *testing::GridFromRows(rows);
    for (int y = 0; y < g.RowCount; ++y)
        for (int x = 0; x < g.ColCount; ++x)
            g.Fixed[x][y] = rows[std::size_t(y)][std::size_t(x)] >= 'a' && rows[std::size_t(y)][std::size_t(x)] <= 'z';
    return g;
}

Picture Show(const Grid& g)
{
    std::string text = WholeGrid(g).ToText();
    Picture rows;
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
        rows.push_back(text.substr(at, text.find('\n', at) - at));
    return rows;
}

Cells PartnersOf(Symmetry s, int cols, int rows, int x, int y)
{
    CellXY out[MaxPartners];
    const int n = Partners(s, cols, rows, x, y, out);
    return Cells(out, out + n);
}

TEST(Symmetry, PartnersOnOddAndEvenSizes)
{
    using S = Symmetry;
    const struct {
        S s;
        int cols, rows, x, y;
        Cells want;
    } cases[] = {
        // 5 x 5: the centre is its own image in every mode.
        {S::Rotate180, 5, 5, 2, 2, {{2, 2}}},
        {S::LeftRight, 5, 5, 2, 2, {{2, 2}}},
        {S::TopBottom, 5, 5, 2, 2, {{2, 2}}},
        {S::Rotate180, 5, 5, 0, 0, {{0, 0}, {4, 4}}},
        {S::LeftRight, 5, 5, 0, 0, {{0, 0}, {4, 0}}},
        {S::TopBottom, 5, 5, 0, 0, {{0, 0}, {0, 4}}},
        {S::LeftRight, 5, 5, 2, 4, {{2, 4}}},  // middle column
        {S::TopBottom, 5, 5, 4, 2, {{4, 2}}},  // middle row
        // 6 columns by 5 rows: no middle column, a middle row.
        {S::Rotate180, 6, 5, 2, 2, {{2, 2}, {3, 2}}},
        {S::LeftRight, 6, 5, 2, 2, {{2, 2}, {3, 2}}},
        {S::TopBottom, 6, 5, 2, 2, {{2, 2}}},
        {S::Rotate180, 6, 5, 5, 0, {{5, 0}, {0, 4}}},
        {S::LeftRight, 6, 5, 5, 0, {{5, 0}, {0, 0}}},
        {S::TopBottom, 6, 5, 5, 0, {{5, 0}, {5, 4}}},
        {S::Rotate180, 6, 6, 3, 2, {{3, 2}, {2, 3}}},
        {S::Rotate180, 100, 100, 99, 0, {{99, 0}, {0, 99}}},
        {S::None, 6, 5, 1, 1, {{1, 1}}},
        // Outside the grid: nothing to paint.
        {S::Rotate180, 6, 5, 6, 0, {}},
        {S::LeftRight, 6, 5, 0, 5, {}},
        {S::None, 6, 5, -1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SymmetryName(c.s)) + " " + std::to_string(c.cols) + "x" + std::to_string(c.rows)
                     + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(PartnersOf(c.s, c.cols, c.rows, c.x, c.y), c.want);
    }
}

TEST(Symmetry, Rotate180CopiesTheFirstColumnMajorHalfWithoutInventingLetters)
{
    Grid g = MakeGrid({
        "AB#Cd",
        "..#..",
        "#.X.#",
        "E..#.",
        "#F.Gh",
    });
    g.Fixed[3][3] = 1;  // a stale mark on a blocked cell
    ASSERT_FALSE(IsSymmetric(g, Symmetry::Rotate180));
    MakeSymmetric(g, Symmetry::Rotate180);
    // (0, 4) lies before the centre column-major, so (4, 0) follows it.
    EXPECT_EQ(Show(g), (Picture{
                           "AB#C#",
                           "..#..",
                           "#.X.#",
                           "E.#..",
                           "#F#Gh",
                       }));
    EXPECT_TRUE(IsSymmetric(g, Symmetry::Rotate180));
    EXPECT_TRUE(g.IsFixed(4, 4));
    EXPECT_EQ(g.Fixed[4][0], 0);
    EXPECT_EQ(g.Fixed[3][3], 0);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(g.Numbers[x][y] == 0, g.Letters[x][y] == 0) << x << "," << y;
    g.Number();
    EXPECT_EQ(g.Get(0, 0), 1);
}

TEST(Symmetry, EveryModeMakesItsPatternFromItsSourceHalf)
{
    // Uneven patterns on odd and even sizes.
    const std::vector<Picture> grids = {
        {"A.#..#", "#..B..", "..#.##", "C#...#", ".#.#..", "##..D.", "..#..."},
        {"..#.#.#", "#A...#.", ".#.##..", "...#..B", "#.#..#."},
    };
    const struct {
        Symmetry s;
        bool (*source)(int x, int y, int cols, int rows);
    } modes[] = {
        {Symmetry::LeftRight, [](int x, int, int cols, int) { return 2 * x < cols - 1; }},
        {Symmetry::TopBottom, [](int, int y, int, int rows) { return 2 * y < rows - 1; }},
        {Symmetry::Rotate180,
         [](int x, int y, int cols, int rows) { return 2 * (x * rows + y) < cols * rows - 1; }},
    };
    for (const Picture& pic : grids)
        for (const auto& m : modes) {
            SCOPED_TRACE(std::string(SymmetryName(m.s)) + " on " + std::to_string(pic[0].size()) + "x"
                         + std::to_string(pic.size()));
            Grid g = MakeGrid(pic);
            EXPECT_FALSE(IsSymmetric(g, m.s));
            MakeSymmetric(g, m.s);
            EXPECT_TRUE(IsSymmetric(g, m.s));
            const Picture after = Show(g);
            for (int y = 0; y < g.RowCount; ++y)
                for (int x = 0; x < g.ColCount; ++x) {
                    const char was = pic[std::size_t(y)][std::size_t(x)], now = after[std::size_t(y)][std::size_t(x)];
                    if (m.source(x, y, g.ColCount, g.RowCount) || (was != '#' && now != '#'))
                        EXPECT_EQ(now, was) << x << "," << y;  // source kept; letters never move
                    else
                        EXPECT_TRUE(now == '#' || now == '.') << x << "," << y;
                }
        }

    Grid g = MakeGrid(grids[0]);
    MakeSymmetric(g, Symmetry::None);
    EXPECT_EQ(Show(g), grids[0]);
    EXPECT_TRUE(IsSymmetric(g, Symmetry::None));
}

TEST(Symmetry, IsSymmetricComparesThePatternOnly)
{
    const Grid g = MakeGrid({"A##.C", ".....", "#.Q.#", "..Z..", "DE##F"});
    EXPECT_TRUE(IsSymmetric(g, Symmetry::Rotate180));
    EXPECT_FALSE(IsSymmetric(g, Symmetry::LeftRight));
    EXPECT_FALSE(IsSymmetric(g, Symmetry::TopBottom));
    const Grid h = MakeGrid({"AB#.C", ".....", "#.Q.#", "..Z..", "D.#EF"});
    for (Symmetry s : {Symmetry::Rotate180, Symmetry::LeftRight, Symmetry::TopBottom})
        EXPECT_TRUE(IsSymmetric(h, s)) << SymmetryName(s);
}

TEST(Symmetry, Names)
{
    for (Symmetry s : {Symmetry::None, Symmetry::Rotate180, Symmetry::LeftRight, Symmetry::TopBottom})
        EXPECT_EQ(SymmetryFromName(SymmetryName(s)), s);
    EXPECT_STREQ(SymmetryName(Symmetry::Rotate180), "rotate180");
    EXPECT_EQ(SymmetryFromName("LeftRight"), Symmetry::LeftRight);
    for (const char* bad : {"", "rotate", "rotate1800", " none", "top-bottom"})
        EXPECT_FALSE(SymmetryFromName(bad)) << bad;
}

} // namespace
} // namespace quill
