#include "templates/GridTemplates.h"

#include <gtest/gtest.h>

#include <memory>

#include "checks/GridChecks.h"

namespace quill {
namespace {

// Each pattern keeps its style's rules: whole, symmetric after a half turn,
// no word under three letters; American ones check every letter.
TEST(GridTemplates, PatternsKeepTheirStyle)
{
    const auto& library = GridTemplates();
    ASSERT_GE(library.size(), 5u);
    EXPECT_TRUE(library.front().Sized());
    for (const GridTemplate& t : library) {
        if (t.Sized())
            continue;
        SCOPED_TRACE(t.Name);
        auto g = std::make_unique<Grid>();
        ApplyTemplate(*g, t);
        EXPECT_EQ(g->ColCount, t.Columns());
        EXPECT_EQ(g->RowCount, t.RowCount());
        const GridReport r = CheckGrid(*g, Symmetry::Rotate180);
        EXPECT_EQ(r.Filled, 0);
        EXPECT_TRUE(r.Short.empty());
        EXPECT_TRUE(r.CutOff.empty());
        EXPECT_TRUE(r.Asymmetric.empty());
        if (t.Name.starts_with("American"))
            EXPECT_TRUE(r.Unchecked.empty());
        else
            EXPECT_GT(r.Unchecked.size(), static_cast<std::size_t>(r.LetterCells) / 3);
    }
}

TEST(GridTemplates, EmptyGridTakesTheChosenSizeWithinLimits)
{
    auto g = std::make_unique<Grid>();
    g->Letters[50][50] = 'Q';
    g->Numbers[50][50] = NoNumber;
    const GridTemplate& empty = GridTemplates().front();
    ApplyTemplate(*g, empty, 9, 200);
    EXPECT_EQ(g->ColCount, 9);
    EXPECT_EQ(g->RowCount, MaxSide);
    EXPECT_EQ(g->Letters[50][50], 0);  // nothing of the old grid stays
    EXPECT_EQ(g->GetA(8, 99), Blank);
    EXPECT_EQ(g->Get(0, 0), 1);
    ApplyTemplate(*g, empty, 1, 1);
    EXPECT_EQ(g->ColCount, MinSide);
}

} // namespace
} // namespace quill
