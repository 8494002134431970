// The sample grids shipped in examples/ read back as sound crossword patterns.
#include "files/QzlFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace quill {
namespace {

std::vector<std::uint8_t> Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lengths of the maximal runs of letter cells, across then down.
std::vector<int> RunLengths(const Grid& g)
{
    std::vector<int> out;
    const auto scan = [&](int lines, int cells, auto letter) {
        for (int i = 0; i < lines; ++i) {
            int run = 0;
            for (int j = 0; j <= cells; ++j) {
                if (j < cells && letter(i, j)) {
                    ++run;
                } else if (run > 0) {
                    out.push_back(run);
                    run = 0;
                }
            }
        }
    };
    scan(g.RowCount, g.ColCount, [&](int y, int x) { return g.Get(x, y) != 0; });
    scan(g.ColCount, g.RowCount, [&](int x, int y) { return g.Get(x, y) != 0; });
    return out;
}

int LetterCellsReachedFromFirst(const Grid& g)
{
    std::vector<std::pair<int, int>> todo;
    std::vector<std::vector<bool>> seen(std::size_t(g.ColCount), std::vector<bool>(std::size_t(g.RowCount)));
    const auto visit = [&](int x, int y) {
        if (g.Get(x, y) != 0 && !seen[std::size_t(x)][std::size_t(y)]) {
            seen[std::size_t(x)][std::size_t(y)] = true;
            todo.push_back({x, y});
        }
    };
    for (int i = 0; i < g.ColCount * g.RowCount && todo.empty(); ++i)
        visit(i % g.ColCount, i / g.ColCount);
    int reached = 0;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++reached;
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
    return reached;
}

TEST(Examples, ReadBackAsSymmetricConnectedPatterns)
{
    struct Case { const char* file; int side; bool allChecked; int minWords, maxWords; };
    for (const Case& c : {Case{"american15.qzl", 15, true, 74, 78},
                          Case{"british13.qzl", 13, false, 24, 36},
                          Case{"small.qzl", 5, false, 6, 6}}) {
        SCOPED_TRACE(c.file);
        const auto data = Load(std::string(QUILL_SOURCE_DIR) + "/examples/" + c.file);
        Grid g;
        ViewOptions view;
        int hooks = 0;
        const ReadResult r = ReadCrossword(
            g, data.data(), data.size(),
            [&] {
                ++hooks;
                g.Number();
            },
            nullptr, nullptr, &view);
        ASSERT_TRUE(r.ok()) << r.Message;
        EXPECT_EQ(data.size(), std::size_t(65 + c.side * c.side));
        EXPECT_EQ(hooks, 1);
        EXPECT_EQ(g.ColCount, c.side);
        EXPECT_EQ(g.RowCount, c.side);
        EXPECT_EQ(view.CellSize, 25);
        EXPECT_TRUE(view.ShowLines);

        int letters = 0;
        for (int x = 0; x < c.side; ++x)
            for (int y = 0; y < c.side; ++y) {
                const std::uint8_t a = g.GetA(x, y);
                ASSERT_TRUE(a == 0 || a == Blank) << x << "," << y;
                ASSERT_EQ(a, g.GetA(c.side - 1 - x, c.side - 1 - y)) << x << "," << y;
                letters += a != 0;
            }
        EXPECT_EQ(LetterCellsReachedFromFirst(g), letters);

        int words = 0;
        for (int len : RunLengths(g)) {
            EXPECT_NE(len, 2);
            if (c.allChecked) {
                EXPECT_GE(len, 3);
            }
            words += len >= 3;
        }
        EXPECT_GE(words, c.minWords);
        EXPECT_LE(words, c.maxWords);
    }
}

} // namespace
} // namespace quill
