#include "files/FileFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridText.h"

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
    const auto g = gridtext::MakeGrid({"CAT##", "O#O##", "WEE##", "#####", "#####"});
    const PuzzleInfo info{"Title", "Author", "(c)", ""};
    ClueSet clues;
    for (Entry e : Entries(*g)) {
        e.Clue = "clue for " + e.Answer;
        clues.Add(e);
    }
    for (const FileFormat* f : FormatsFor(FormatUse::Open)) {
        ASSERT_TRUE(f->Write) << f->Extension;
        std::vector<std::string> warnings;
        const std::vector<std::uint8_t> bytes = f->Write(*g, info, clues, true, warnings);
        auto back = gridtext::MakeGrid({"....."});
        PuzzleInfo infoBack;
        ClueSet cluesBack;
        const ReadResult r = f->Read(bytes.data(), bytes.size(), *back, infoBack, cluesBack, warnings);
        ASSERT_TRUE(r.ok()) << f->Extension << ": " << r.Message;
        EXPECT_EQ(gridtext::Rows(*back), gridtext::Rows(*g)) << f->Extension;
        EXPECT_EQ(infoBack.Title, info.Title) << f->Extension;
        EXPECT_EQ(cluesBack.Clues, clues.Clues) << f->Extension;
        EXPECT_TRUE(warnings.empty()) << f->Extension;
    }
}

} // namespace
} // namespace quill
