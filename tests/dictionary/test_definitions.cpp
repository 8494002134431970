// Definitions kept beside the words: which line's text a word gets, the
// lookup after a shuffle, the caps, and the bundled dic.txt.
#include "dictionary/Definitions.h"
#include "dictionary/Dictionary.h"
#include "tests/support/TestWords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace quill;
using quill::testing::TestWords;

namespace {

// A word of letters alone for a number: the grid holds no digits.
std::string Tag(int v) {
    // Digits come out lowest first, so 26 gives "AB" (0 is A, then 1 is B). The do loop makes 0
    // give "A" rather than an empty word. No two numbers share a tag, because a tag of more than
    // one letter never ends in A.
    std::string s;
    do {
        s += static_cast<char>('A' + v % 26);
        v /= 26;
    } while (v > 0);
    return s;
}

// One whole file as bytes, and the lookups made once it is loaded. An empty definition is expected
// both for a word that is not there and for one whose text is empty, as a lookup does not tell
// them apart.
struct DefinitionCase {
    const char* name;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> lookups;  // word, definition
};

TEST(Definitions, WhichTextAWordGets) {
    const std::vector<DefinitionCase> cases = {
        {"plain lines", "CAT / a pet\r\nDOG / another pet\r\n",
         {{"CAT", "a pet"}, {"DOG", "another pet"}, {"COW", ""}, {"CA", ""}, {"CATS", ""}}},
        {"duplicates: the first line wins", "AB / first\r\nCD / x\r\nAB / second\r\n", {{"AB", "first"}}},
        {"a first empty definition still wins", "AB / \r\nAB / later", {{"AB", ""}}},
        {"only the first separator splits", "AB / CD / EF", {{"AB", "CD / EF"}, {"CD", ""}}},
        {"a word alone has no definition", "AB x\r\nCD / y", {{"ABX", ""}, {"AB", ""}, {"CD", "y"}}},
        {"spaces and bytes kept as they are", "AB /  two  \r\nCAFE / caf\xC3\xA9\t",
         {{"AB", " two  "}, {"CAFE", "caf\xC3\xA9\t"}}},
        {"LF, CR and no end at all", "AB / x\nCD / y\rEF / z", {{"AB", "x"}, {"CD", "y"}, {"EF", "z"}}},
        {"byte 26 ends the text", "AB / x\x1a" "CD / y", {{"AB", "x"}, {"CD", ""}}},
        {"the word is folded", "cat / small\r\n", {{"CAT", "small"}, {"cat", ""}}},
        {"words the fills never use keep theirs", "A / article\r\n" + std::string(41, 'R') + " / long",
         {{"A", "article"}, {std::string(41, 'R'), "long"}}},
        {"an empty word has none", " / nothing\r\nAB / y", {{"", ""}, {"AB", "y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = TestWords().LoadFromBytes(c.bytes);
        // No case comes near a limit, so both counters have to stay 0. A missing text then comes
        // from the line rules and not from a cap.
        EXPECT_EQ(r.DefinitionsLeftOut, 0);
        EXPECT_EQ(r.DefinitionsCut, 0);
        for (const auto& [word, def] : c.lookups) EXPECT_EQ(TestWords().DefinitionOf(word), def) << word;
    }
}

TEST(Definitions, ReloadAndClearForgetTheOldFile) {
    TestWords().LoadFromBytes("AB / old\r\n");
    TestWords().LoadFromBytes("CD / new\r\n");
    EXPECT_EQ(TestWords().DefinitionOf("AB"), "");
    EXPECT_EQ(TestWords().DefinitionOf("CD"), "new");
    // Clear has to drop the definitions along with the words. The count is checked as well, since
    // an empty answer alone could also mean a failed lookup.
    TestWords().Clear();
    EXPECT_EQ(TestWords().DefinitionOf("CD"), "");
    EXPECT_EQ(TestWords().Definitions.Count(), 0);
}

// Each word's definition names the word, so a mismatch shows which moved.
std::string Fixture(int count, int length) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        std::string w(length, 'A');
        // Writes i in base 26 from the last letter back, with A as the zero. For length 3, 399 is
        // 15 * 26 + 9 and gives "APJ". The words stay distinct while count is at most 26 to the
        // power of length; beyond that the high digits are lost.
        for (int k = length - 1, v = i; k >= 0 && v > 0; --k, v /= 26) w[k] = static_cast<char>('A' + v % 26);
        bytes += w + " / def of " + w + "\r\n";
    }
    return bytes;
}

TEST(Definitions, FollowTheTextAfterAShuffle) {
    // Two word lengths fill two buckets, so the shuffle is checked in more than one of them.
    TestWords().LoadFromBytes(Fixture(400, 3) + Fixture(300, 5));
    for (std::uint32_t seed : {1u, 7u}) {
        TestWords().Shuffle(seed);
        for (std::int32_t i = 1; i <= TestWords().WordCount; ++i) {
            // The word is rebuilt from the pool through its record: the byte at PoolOffset is the
            // length and WordText gives the letters. The lookup is thus made with the text the
            // record points to after the shuffle.
            const std::string w(reinterpret_cast<const char*>(TestWords().WordText(i)), TestWords().WordPool[TestWords().WordIndex[i].PoolOffset]);
            ASSERT_EQ(TestWords().DefinitionOf(w), "def of " + w) << "record " << i << ", seed " << seed;
        }
    }
}

// The file is read in pieces: definitions that straddle them arrive whole.
TEST(Definitions, ReadFromAFileInPieces) {
    const fs::path path = fs::temp_directory_path() / ("quill_defs_" + std::to_string(::getpid()) + ".txt");
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> expected;
    for (int i = 0; i < 600; ++i) {
        const std::string w = "W" + Tag(i);
        // Lengths run from 37 to 236 before the number is added, so line ends and separators fall
        // at shifting places in the file. The number at the end shows a lost tail.
        std::string def(37 + i % 200, static_cast<char>('a' + i % 26));
        def += std::to_string(i);
        // Every third line, starting with the first, ends in LF alone, so both line ends occur
        // throughout the file.
        bytes += w + " / " + def + (i % 3 ? "\r\n" : "\n");
        expected.emplace_back(w, def);
    }
    // Guards the test itself: a file that shrank below this size might no longer be split often
    // enough to prove anything.
    ASSERT_GT(bytes.size(), 3u * 16384);
    // The stream is a temporary, closed at the end of this statement, so all bytes are written
    // before LoadFrom opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
    TestWords().LoadFrom(path.string());
    // Removed before the checks, because a failed ASSERT leaves the test at once and would leave
    // the file behind.
    fs::remove(path);
    for (const auto& [w, def] : expected) ASSERT_EQ(TestWords().DefinitionOf(w), def) << w;
    EXPECT_EQ(TestWords().Definitions.Count(), 600);
}

TEST(Definitions, LongOnesAreCutWholeCharacters) {
    // 1999 ASCII bytes then a two-byte character that would end at 2001.
    const std::string longAscii(2500, 'x');
    const std::string split = std::string(1999, 'y') + "\xC3\xA9" + "zz";
    const std::string exact(2000, 'q');
    const auto r = TestWords().LoadFromBytes("AB / " + longAscii + "\r\nCD / " + split + "\r\nEF / " + exact + "\r\nGH / after");
    // AB and CD are cut. EF has exactly 2000 bytes, which still fits, so it is not counted.
    EXPECT_EQ(r.DefinitionsCut, 2);
    EXPECT_EQ(r.DefinitionsLeftOut, 0);
    EXPECT_EQ(TestWords().DefinitionOf("AB"), longAscii.substr(0, MaxDefinitionBytes));
    // Both bytes of the split character go, which leaves 1999 bytes and no half character at the
    // end.
    EXPECT_EQ(TestWords().DefinitionOf("CD"), std::string(1999, 'y'));
    EXPECT_EQ(TestWords().DefinitionOf("EF"), exact);
    // The rest of a cut line has to be skipped up to its line end, or the next word would be lost.
    EXPECT_EQ(TestWords().DefinitionOf("GH"), "after");
}

TEST(Definitions, BeyondTheBoundWordsStayDefinitionsGo) {
    // About 10 MB of definitions: the later ones do not fit.
    std::string bytes;
    const int lines = 5000;
    // 5000 texts of 1990 bytes come to 9,950,000 bytes. Starting the tags at 10000 gives every
    // word four letters, W and three more.
    for (int i = 0; i < lines; ++i) bytes += "W" + Tag(10000 + i) + " / " + std::string(1990, 'd') + "\r\n";
    bytes += "ZZ / x\r\n";
    const auto r = TestWords().LoadFromBytes(bytes);
    EXPECT_EQ(r.LinesLeftOut, 0);
    EXPECT_EQ(TestWords().WordCount, lines + 1);
    EXPECT_GT(r.DefinitionsLeftOut, 0);
    // Each line has a definition, so it is either stored or counted as left out.
    EXPECT_EQ(r.DefinitionsLeftOut + TestWords().Definitions.Count(), lines + 1);
    // Everything up to the bound is kept, in file order, none after it.
    const int kept = TestWords().Definitions.Count();
    // Each text is reckoned at 2000 bytes, a little above its 1990, and one is taken off for the
    // text that no longer fits at the end.
    EXPECT_GE(kept, static_cast<int>(MaxDefinitionStore / 2000) - 1);
    // Tags start at 0, so kept - 1 is the last line stored and kept is the first one dropped.
    EXPECT_EQ(TestWords().DefinitionOf("W" + Tag(10000 + kept - 1)).size(), 1990u);
    EXPECT_EQ(TestWords().DefinitionOf("W" + Tag(10000 + kept)), "");
    EXPECT_EQ(TestWords().DefinitionOf("ZZ"), "") << "a short one after the bound is lost too";
    EXPECT_LE(TestWords().Definitions.MemoryBytes(), MaxDefinitionStore + 64 * 1024);
}

// Words past what Easy, Normal and Hard hold keep their definitions: Smart
// places them.
TEST(Definitions, WordsPastThePoolKeepTheirs) {
    std::string bytes;
    // Record 0 holds no word, so IndexSize - 1 records can be used and 11 of these lines get none.
    const int lines = IndexSize + 10;
    for (int i = 0; i < lines; ++i) bytes += "W" + Tag(100000 + i) + " / d" + std::to_string(i) + "\r\n";
    const auto r = TestWords().LoadFromBytes(bytes);
    EXPECT_EQ(r.LinesLeftOut, lines - (IndexSize - 1));
    EXPECT_EQ(TestWords().DefinitionOf("W" + Tag(100000)), "d0");
    // The last line is among those left out of the index, yet its definition is found.
    EXPECT_EQ(TestWords().DefinitionOf("W" + Tag(100000 + lines - 1)), "d" + std::to_string(lines - 1));
}

// Every word of the bundled file returns the definition of its first line.
TEST(Definitions, BundledDicTxt) {
    const std::string path = std::string(QUILL_SOURCE_DIR) + "/dic.txt";
    const auto r = TestWords().LoadFrom(path);
    EXPECT_EQ(r.DefinitionsLeftOut, 0);
    EXPECT_EQ(r.DefinitionsCut, 0);
    EXPECT_LE(TestWords().Definitions.MemoryBytes(), 10u << 20);

    // The file is parsed a second time here by simple string searches, so the loader is compared
    // with something that shares none of its code.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unordered_map<std::string, std::string> first;
    std::size_t withDefinition = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        // Steps over CR LF. After a last line without one, this passes the end of the bytes and
        // the loop stops.
        at = end + 2;
        const std::size_t sep = line.find(" / ");
        if (sep == std::string::npos || sep == 0) continue;
        // emplace does nothing when the word is already there, which keeps the first line's text.
        // The 3 is the length of the separator.
        first.emplace(line.substr(0, sep), line.substr(sep + 3));
        // Repeated words count again, because Count is compared with the number of lines that
        // carry a definition and not with the number of different words.
        ++withDefinition;
    }
    // Without this, a parse that found nothing would let the loops below pass with no check made.
    ASSERT_GT(first.size(), 40000u);
    EXPECT_EQ(TestWords().Definitions.Count(), static_cast<std::int32_t>(withDefinition));
    std::size_t nonEmpty = 0;
    for (const auto& [word, def] : first) {
        ASSERT_EQ(TestWords().DefinitionOf(word), def) << word;
        nonEmpty += !def.empty();
    }
    EXPECT_GT(nonEmpty, 40000u);
    TestWords().Shuffle(3);
    for (const auto& [word, def] : first) ASSERT_EQ(TestWords().DefinitionOf(word), def) << word;
}

} // namespace
