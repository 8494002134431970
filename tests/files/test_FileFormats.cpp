#include "files/FileFormats.h"
#include "files/PuzFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GridRows.h"

namespace quill {
namespace {

TEST(FileFormats, PathsListsAndFiltersComeFromOneTable)
{
    const struct {
        const char* path;
        const char* extension;  // null: no format
    } paths[] = {
        {"a.qzl", "qzl"}, {"dir.v2/A.PUZ", "puz"}, {"x.ipuz", "ipuz"}, {"x.Txt", "txt"}, {"p.pdf", "pdf"},
        {"p.svg", "svg"}, {"p.png", "png"}, {"x.doc", nullptr}, {"dir.qzl/x", nullptr}, {"noext", nullptr},
    };
    for (const auto& c : paths) {
        const FileFormat* f = FormatOfPath(c.path);
        if (!c.extension)
            EXPECT_EQ(f, nullptr) << c.path;
        else
            EXPECT_TRUE(f && f->Extension == c.extension) << c.path;
    }
    EXPECT_EQ(ExtensionList(FormatUse::Open), ".qzl, .puz or .ipuz");
    EXPECT_EQ(ExtensionList(FormatUse::Write), ".qzl, .puz, .ipuz, .txt, .pdf, .svg or .png");
    EXPECT_EQ(ExtensionList(FormatUse::Export), ".puz, .ipuz, .txt, .pdf, .svg or .png");
    EXPECT_EQ(DialogFilter(FormatUse::Save), "Quillory crosswords (*.qzl)");
    EXPECT_EQ(DialogFilter(FormatUse::Open, "Crosswords"),
              "Crosswords (*.qzl *.puz *.ipuz);;Quillory crosswords (*.qzl);;Across Lite puzzles (*.puz);;"
              "ipuz puzzles (*.ipuz)");
    EXPECT_EQ(DialogFilter(FormatUse::Picture), "PDF (*.pdf);;SVG picture (*.svg);;PNG image (*.png)");
}

// What each readable format writes, it reads back: grid, properties, clues.
TEST(FileFormats, EveryReadableFormatReadsBackWhatItWrites)
{
    const auto g = testing::GridFromRows({"CAT##", "O#O##", "WEE##", "#####", "#####"});
    const PuzzleInfo info{"Title", "Author", "(c)", ""};
    ClueSet clues;
    for (Entry e : Entries(*g)) {
        e.Clue = "clue for " + e.Answer;
        clues.Add(e);
    }
    for (const FileFormat* f : FormatsFor(FormatUse::Open)) {
        ASSERT_TRUE(f->Write) << f->Extension;
        std::vector<std::string> warnings;
        const std::vector<std::uint8_t> bytes = f->Write(*g, ViewOptions{20, false}, info, clues, true, warnings);
        auto back = testing::GridFromRows({"....."});
        ViewOptions viewBack;
        PuzzleInfo infoBack;
        ClueSet cluesBack;
        const ReadResult r = f->Read(bytes.data(), bytes.size(), *back, viewBack, infoBack, cluesBack, warnings);
        ASSERT_TRUE(r.ok()) << f->Extension << ": " << r.Message;
        // Only the working file keeps how the grid is shown.
        EXPECT_EQ(viewBack.CellSize, f->Working ? 20 : 25) << f->Extension;
        EXPECT_EQ(viewBack.ShowLines, !f->Working) << f->Extension;
        EXPECT_EQ(testing::RowsOf(*back), testing::RowsOf(*g)) << f->Extension;
        EXPECT_EQ(infoBack.Title, info.Title) << f->Extension;
        EXPECT_EQ(cluesBack.Clues, clues.Clues) << f->Extension;
        EXPECT_TRUE(warnings.empty()) << f->Extension;
    }
}

// Labels and a linked clue from an .ipuz: kept through .qzl and .ipuz,
// printed in .txt, and in .puz each entry clued with the labels' loss said.
TEST(FileFormats, LabelsAndLinksGoOutAsEachFormatCan)
{
    std::string ipuz;
    {
        std::ifstream in(QUILL_SOURCE_DIR "/tests/files/data/small.ipuz", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        ipuz = s.str();
    }
    const std::string list = R"([[1, "Feline"], {"number": 3, "clue": "Plank"}, ["5", "Up above"]])";
    ipuz.replace(ipuz.find(list), list.size(), R"([{"number": "1,5", "clue": "Feline, then up"}, ["3*", "Plank"]])");
    const FileFormat& ipuzFormat = *FormatOfPath("a.ipuz");
    auto g = testing::GridFromRows({"....."});
    PuzzleInfo info;
    ClueSet clues;
    std::vector<std::string> warnings;
    ViewOptions view;
    ASSERT_TRUE(ipuzFormat.Read(reinterpret_cast<const std::uint8_t*>(ipuz.data()), ipuz.size(), *g, view, info,
                                clues, warnings).ok());
    ASSERT_EQ(clues.Labels.size(), 1u);
    ASSERT_EQ(clues.Links.size(), 1u);

    for (const char* kept : {"a.qzl", "a.ipuz"}) {
        const FileFormat& f = *FormatOfPath(kept);
        const std::vector<std::uint8_t> bytes = f.Write(*g, view, info, clues, true, warnings);
        auto back = testing::GridFromRows({"....."});
        ClueSet cluesBack;
        ASSERT_TRUE(f.Read(bytes.data(), bytes.size(), *back, view, info, cluesBack, warnings).ok()) << kept;
        EXPECT_EQ(cluesBack, clues) << kept;
    }
    EXPECT_TRUE(warnings.empty());

    const std::vector<std::uint8_t> text = FormatOfPath("a.txt")->Write(*g, view, info, clues, false, warnings);
    EXPECT_NE(std::string(text.begin(), text.end())
                  .find("Across\n1,5. Feline, then up (3,3)\n3*. Plank (5)\n5. See 1 Across\n"),
              std::string::npos)
        << std::string(text.begin(), text.end());

    std::vector<Entry> entries;
    std::vector<std::string> said;
    const std::vector<std::uint8_t> puz = FormatOfPath("a.puz")->Write(*g, view, info, clues, true, warnings);
    ASSERT_TRUE(ReadPuz(puz.data(), puz.size(), *g, info, entries, said).ok());
    EXPECT_EQ(entries[5].Clue, "See 1 Across");
    // The title's emoji has no place in Windows-1252 either.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("the labels 3* (3 Across) go out as their numbers"), std::string::npos) << warnings[0];
}

} // namespace
} // namespace quill
