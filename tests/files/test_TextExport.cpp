#include "files/TextExport.h"

#include <gtest/gtest.h>

#include "tests/support/GridRows.h"

#include <memory>
#include <string>
#include <vector>

namespace quill {
namespace {

using testing::GridFromRows;


TEST(TextExport, GridAndClueListsWithAndWithoutTheSolution)
{
    const auto g = GridFromRows({"CAT##", "A#O##", "B.ARD", "##D#E", "##SKY"});
    std::vector<Entry> entries = Entries(*g);
    entries[0].Clue = "Feline";
    entries[2].Clue = "Frogs, loosely";
    // Clues go by start and direction, whatever order they come in.
    std::swap(entries[0], entries[5]);
    const PuzzleInfo info = {"Tiny", "A. Maker", "", ""};

    EXPECT_EQ(ExportText(*g, info, entries, true),
              "Tiny\nby A. Maker\n\n"
              "CAT##\nA#O##\nB.ARD\n##D#E\n##SKY\n"
              "\nAcross\n1. Feline (3)\n3. (5)\n5. (3)\n"
              "\nDown\n1. (3)\n2. Frogs, loosely (5)\n4. (3)\n");
    // The notes and the copyright follow the clues.
    const std::string text = ExportText(*g, {"", "", "(c) 2026 A. Maker", "Theme: cats.\nTwo lines."}, entries, false);
    ASSERT_NE(text.find("\nNotes"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find("\nNotes")), "\nNotes\nTheme: cats.\nTwo lines.\n\n(c) 2026 A. Maker\n");
    const std::string blank = ExportText(*g, {}, {}, false);
    EXPECT_EQ(blank.substr(0, 30), "...##\n.#.##\n.....\n##.#.\n##...\n");
}

// A rebus follows the rows, notes and copyright close the text; the blank
// puzzle tells no rebus.
TEST(TextExport, RebusCopyrightAndNotes)
{
    auto g = GridFromRows({"CAT##", "A#O##", "BOARD", "##D#E", "##SKY"});
    g->Rebus.Set(2, 2, "ARK");
    const PuzzleInfo info = {"", "", "(c) me", "Two\nlines"};
    const std::string text = ExportText(*g, info, {}, true);
    EXPECT_NE(text.find("BOARD\n##D#E\n##SKY\nRebus at row 3, column 3: ARK\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 25), "\nNotes\nTwo\nlines\n\n(c) me\n");
    EXPECT_EQ(ExportText(*g, info, {}, false).find("ARK"), std::string::npos);
}

} // namespace
} // namespace quill
