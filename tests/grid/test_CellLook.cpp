#include "grid/CellLook.h"

#include <gtest/gtest.h>

#include "tests/support/GridRows.h"

namespace quill {
namespace {

using testing::GridFromRows;

// What both renderers draw: ground, number, text and its size, marks and
// the outline a blocked cell outside the shape shows.
TEST(CellLook, DescribesEveryKindOfCell)
{
    const auto grid = GridFromRows({"CAT#", "A#..", "BOA#", "##Q#"});
    Grid& g = *grid;
    g.Fixed[0][0] = 1;
    g.Marks[0][0] = MarkCircle | MarkShade;
    g.Rebus.Set(1, 0, "APE");
    g.Number();

    const CellLook c = LookOf(g, 0, 0);
    EXPECT_TRUE(c.Letter);
    EXPECT_EQ(c.Number, 1);
    EXPECT_EQ(c.Text, "C");
    EXPECT_TRUE(c.Fixed && c.Circled && c.Shaded);
    EXPECT_DOUBLE_EQ(c.TextSize, 0.48);

    const CellLook rebus = LookOf(g, 1, 0);
    EXPECT_EQ(rebus.Text, "APE");
    EXPECT_LT(rebus.TextSize, 0.48);
    EXPECT_LT(rebus.TextSize * 0.7 * 3, 0.95);     // capitals about 0.7 of the size wide: fits
    EXPECT_EQ(LookOf(g, 1, 0, false).Text, "");    // the blank puzzle

    EXPECT_EQ(LookOf(g, 2, 2).Number, 0);          // inside a word: no number
    EXPECT_EQ(LookOf(g, 2, 1).Number, 3);
    EXPECT_EQ(LookOf(g, 1, 1).Fill, CellLook::Ground::Black);  // enclosed
    const CellLook edge = LookOf(g, 3, 0);         // outside the shape
    EXPECT_FALSE(edge.Letter);
    EXPECT_EQ(edge.Fill, CellLook::Ground::Blank);
    EXPECT_EQ(edge.Edges, CellLook::Left | CellLook::Bottom | CellLook::BottomLeft);
    g.BlackSquares = true;
    EXPECT_EQ(LookOf(g, 3, 0).Fill, CellLook::Ground::Black);
    EXPECT_EQ(LookOf(g, -1, 0).Fill, CellLook::Ground::Blank);  // the ring stays white

    const auto lone = GridFromRows({"#.#", "###", "..."});
    EXPECT_EQ(LookOf(*lone, 1, 0).Fill, CellLook::Ground::Lone);
    EXPECT_EQ(LookOf(*lone, 0, 2).Fill, CellLook::Ground::Blank);
}

} // namespace
} // namespace quill
