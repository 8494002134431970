// Loading dic.txt: line rules, the length buckets, capacity and I/O errors.
#include "dictionary/Dictionary.h"
#include "tests/support/TestWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace quill;
using quill::testing::TestWords;

namespace {

// A word lies in the pool as one length byte followed by its letters. PoolOffset points at the
// length byte, so the letters start one further on.
std::string Text(std::int32_t record) {
    const std::int32_t off = TestWords().WordIndex[record].PoolOffset;
    return std::string(reinterpret_cast<const char*>(TestWords().WordPool + off + 1), TestWords().WordPool[off]);
}

// Every indexed word, bucket by bucket.
std::vector<std::string> IndexedWords() {
    // Records run from 1 to WordCount and are grouped by length, so the result is ordered by
    // length first and by file order within a length. Expected lists in the tests have to be
    // written in that order.
    std::vector<std::string> out;
    for (std::int32_t i = 1; i <= TestWords().WordCount; ++i) out.push_back(Text(i));
    return out;
}

// The index must agree with the pool whatever was loaded.
void ExpectIndexConsistent() {
    // The ASSERTs stop this helper before a bad bound is used to index the arrays. They return
    // only from the helper, and the calling test goes on.
    ASSERT_GE(TestWords().WordCount, 0);
    ASSERT_LT(TestWords().WordCount, IndexSize);
    ASSERT_LE(TestWords().PoolUsed, PoolSize);
    EXPECT_EQ(TestWords().LenStart[2], 1);
    // Bucket n runs from LenStart[n] up to but not including LenStart[n + 1]. The entry for 41 is
    // therefore one past the last record and closes the bucket of 40.
    EXPECT_EQ(TestWords().LenStart[41], TestWords().WordCount + 1);
    for (int n = 2; n <= 40; ++n) {
        // Equal starts mean an empty bucket; a falling start would make the ranges overlap.
        ASSERT_LE(TestWords().LenStart[n], TestWords().LenStart[n + 1]);
        // Starts below 0, because the first word of the pool has offset 0 and has to pass the
        // check for rising offsets.
        std::int32_t prev = -1;
        for (std::int32_t i = TestWords().LenStart[n]; i < TestWords().LenStart[n + 1]; ++i) {
            const std::int32_t off = TestWords().WordIndex[i].PoolOffset;
            ASSERT_GE(off, 0);
            // The length byte and n letters have to end within the used part of the pool.
            ASSERT_LE(off + n + 1, TestWords().PoolUsed);
            EXPECT_EQ(TestWords().WordPool[off], n) << "record " << i;
            EXPECT_GT(off, prev) << "bucket " << n << " not in file order";
            prev = off;
        }
    }
}

// A folder of its own for one test, removed with everything in it.
struct ScratchDir {
    fs::path path = fs::temp_directory_path() / ("quill_dict_" + std::to_string(::getpid()));
    ScratchDir() { fs::create_directories(path); }
    ~ScratchDir() {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor that may run while a test is already failing.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Runs in dir and goes back to where it was, whatever happens.
struct WorkingDir {
    // This initializer runs before the constructor body changes the folder, so it holds the folder
    // to return to.
    fs::path old = fs::current_path();
    explicit WorkingDir(const fs::path& dir) { fs::current_path(dir); }
    ~WorkingDir() { fs::current_path(old); }
};

void WriteFile(const fs::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

TEST(DictionaryLoad, WorkedExample) {
    const auto r = TestWords().LoadFromBytes(
        "CAT / a pet\r\nDOG / another pet\r\nA / article\r\nHORSE / animal\r\n"
        "no separator, here\r\nAT / preposition\r\n");
    EXPECT_EQ(r.LinesLeftOut, 0);
    // Each word takes its length plus one byte: CAT at 0, DOG at 4, A at 8, HORSE at 10 and AT at
    // 16, which ends at 19. The line without a separator adds nothing.
    EXPECT_EQ(TestWords().PoolUsed, 19);
    // A is in the pool but has no record, since only lengths 2 to 40 are indexed.
    EXPECT_EQ(TestWords().WordCount, 4);
    EXPECT_EQ(TestWords().LenStart[1], 0);
    EXPECT_EQ(TestWords().LenStart[2], 1);
    EXPECT_EQ(TestWords().LenStart[3], 2);
    // There are no four-letter words, so lengths 4 and 5 both start at record 4, the one for
    // HORSE. The longer lengths start at 5, one past the last record.
    EXPECT_EQ(TestWords().LenStart[4], 4);
    EXPECT_EQ(TestWords().LenStart[5], 4);
    for (int n = 6; n <= 41; ++n) EXPECT_EQ(TestWords().LenStart[n], 5) << n;
    // In record order, so AT comes first although it was last in the file.
    const std::int32_t offsets[] = {16, 0, 4, 10};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TestWords().WordIndex[i + 1].PoolOffset, offsets[i]);
    EXPECT_EQ(IndexedWords(), (std::vector<std::string>{"AT", "CAT", "DOG", "HORSE"}));
    EXPECT_EQ(TestWords().WordPool[8], 1);
    EXPECT_EQ(TestWords().WordPool[9], 'A');
    ExpectIndexConsistent();
}

// One input with the index and pool it should give. poolUsed also counts words without a record:
// "A / x" and "AB / y" give 2 + 3 = 5 with only AB indexed.
struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> words;  // indexed, bucket by bucket
    std::int32_t poolUsed;
};

TEST(DictionaryLoad, LineRules) {
    const std::vector<LineCase> cases = {
        {"empty file", "", {}, 0},
        {"two separators: first wins", "AB / CD / EF", {"AB"}, 3},
        {"slash spaced on one side only", "AB/ x\r\nCD /x\r\nEF/GH", {}, 0},
        {"spaces trimmed and dropped", "  AB / x\r\nA B / y\r\nA  / z", {"AB", "AB"}, 8},
        {"slashes before the separator", "AB// / x", {}, 0},
        {"separator at line start: no word", " / x\r\nAB / y", {"AB"}, 3},
        {"lower case folded", "CAT / x\r\ncat / y", {"CAT", "CAT"}, 8},
        {"duplicates kept", "AB / x\r\nAB / x", {"AB", "AB"}, 6},
        {"LF alone ends a line", "AB / x\nCD / y\nEF / z", {"AB", "CD", "EF"}, 9},
        {"LF before the separator ends the line", "x\nAB / y", {"AB"}, 5},
        {"CR alone ends a line", "AB / x\rCD / y\r", {"AB", "CD"}, 6},
        {"LF CR is two line ends", "AB / x\n\rCD / y", {"AB", "CD"}, 6},
        {"only one LF belongs to a CR", "AB / x\r\n\nCD / y", {"AB", "CD"}, 6},
        {"last line without line end", "AB / x\r\nCD / y", {"AB", "CD"}, 6},
        {"byte 26 ends the file", "AB / x\r\nCD / y\x1a\r\nEF / z", {"AB", "CD"}, 6},
        {"byte 26 inside a line ends it", "AB / x\r\nCD\x1a / y", {"AB", "CD"}, 6},
        {"byte 26 inside a definition", "AB / x\x1a\r\nCD / y", {"AB"}, 3},
        {"one letter stored, not indexed", "A / x\r\nAB / y", {"AB"}, 5},
        {"high bytes are skipped", "A!\xE9 / x\r\nCAF\xC3\xA9 / y", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = TestWords().LoadFromBytes(c.bytes);
        // A line that yields no word is not one left out. The counter is for lines lost because
        // the index or the pool is full.
        EXPECT_EQ(r.LinesLeftOut, 0);
        EXPECT_EQ(IndexedWords(), c.words);
        EXPECT_EQ(TestWords().PoolUsed, c.poolUsed);
        ExpectIndexConsistent();
        if (c.words.empty()) {
            // With nothing indexed, each start from 2 to 41 is 1, so every bucket is an empty
            // range and not a leftover from the case before.
            for (int n = 2; n <= 41; ++n) EXPECT_EQ(TestWords().LenStart[n], 1) << n;
        }
    }
}

// Each line is read in the form it has: word and definition, word and
// score, or a word alone.
TEST(DictionaryLoad, LineFormats) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> words;
        std::int32_t badScores;
        // The text of the first line with a bad score and its line number, or an empty string and
        // 0 when there is none.
        std::string first;
        std::int32_t line;
    } cases[] = {
        {"one word a line", "CAT\nDOG\nEMU\n", {"CAT", "DOG", "EMU"}, 0, "", 0},
        {"blank lines are nothing", "\r\n\nAB\r\n  \t \r\n\r\n\n", {"AB"}, 0, "", 0},
        {"forms mixed", "AB / x\r\nCD;40\nhot dog stand\rEF;7 / def", {"AB", "CD", "EF", "HOTDOGSTAND"}, 0, "", 0},
        {"scores 0 and 100, blanks around", "AB;0\nCD; 100 \nEF ;5", {"AB", "CD", "EF"}, 0, "", 0},
        {"bad scores skipped, first named", "AB;50\nCD;101\nEF;x\nGH;\nIJ;-1", {"AB"}, 4, "CD;101", 2},
        {"last semicolon parts the score", "A;B;x", {}, 1, "A;B;x", 1},
        {"scores are up to three digits, then the line end or the separator",
         "AB;007\nCD;0100\nEF;50x\nGH;100 / y\nIJ;50 /z\nKL;9 / ", {"AB", "GH", "KL"}, 3, "CD;0100", 2},
        {"line numbers across CR LF, CR and LF", "AB\r\n\rCD\nEF;x\r\nGH", {"AB", "CD", "GH"}, 1, "EF;x", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = TestWords().LoadFromBytes(c.bytes);
        EXPECT_EQ(IndexedWords(), c.words);
        EXPECT_EQ(r.BadScores, c.badScores);
        EXPECT_EQ(r.FirstBadScore, c.first);
        EXPECT_EQ(r.FirstBadScoreLine, c.line);
        // A line refused for its score is not counted a second time for the signs in its word, as
        // "A;B;x" shows.
        EXPECT_EQ(r.WordsWithBadBytes, 0);
        ExpectIndexConsistent();
    }
}

// The grid holds the letters A to Z: an entry with anything else but the
// spaces, hyphens and apostrophes folding drops is skipped and reported.
TEST(DictionaryLoad, WordsTheGridCannotHoldAreSkipped) {
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string bytes;
        std::int32_t count;
        std::string first;
        std::int32_t line;
        std::vector<std::string> words;
    } cases[] = {
        {"none", "AB / x\r\nCD / y", 0, "", 0, {"AB", "CD"}},
        {"byte 0", "AB / x\r\nAX\0 / y\r\nCD / z"s, 1, "AX\\x00", 2, {"AB", "CD"}},
        {"digits", "R2D2 / x\r\nCD / y", 1, "R2D2", 1, {"CD"}},
        {"other punctuation, in every form", "A.B\nCD;40\nE,F;30\nG!H / x", 3, "A.B", 1, {"CD"}},
        {"hyphens and apostrophes dropped", "dog's\nT-BONE\nrock \xE2\x80\x99n roll", 0, "", 0,
         {"DOGS", "TBONE", "ROCKNROLL"}},
        {"nothing but signs", "AB\n- '\n", 1, "- '", 2, {"AB"}},
        {"tab and control bytes, first one kept", "CD / y\nA\tB / x\nE\x01F / z", 2, "A\\x09B", 2, {"CD"}},
        {"definitions may hold anything", "AB / a\tb\0c", 0, "", 0, {"AB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = TestWords().LoadFromBytes(c.bytes);
        // Counts entries and not bytes: R2D2 holds two digits and counts once.
        EXPECT_EQ(r.WordsWithBadBytes, c.count);
        // Control bytes are reported as a backslash, x and two hex digits, so byte 0 after AX
        // reads "AX\x00" and the message stays printable.
        EXPECT_EQ(r.FirstWithBadBytes, c.first);
        EXPECT_EQ(r.FirstWithBadBytesLine, c.line);
        // A skipped entry does not end the load; the good words before and after it are still
        // indexed.
        EXPECT_EQ(IndexedWords(), c.words);
        ExpectIndexConsistent();
    }
}

TEST(DictionaryLoad, LengthLimits) {
    const std::string w40(40, 'Q'), w41(41, 'R'), w300(300, 'X');
    TestWords().LoadFromBytes(w300 + " / long\r\n" + w41 + " / x\r\n" + w40 + " / y\r\nAB / z\r\n");
    // The long word keeps 255 bytes but takes its full room; the gap reads
    // as empty strings, which the index skips.
    EXPECT_EQ(TestWords().WordPool[0], 255);
    for (int i = 1; i <= 255; ++i) ASSERT_EQ(TestWords().WordPool[i], 'X') << i;
    for (int i = 256; i <= 300; ++i) ASSERT_EQ(TestWords().WordPool[i], 0) << i;
    // The 300-letter word takes bytes 0 to 300, the 41-letter word starts at 301, the 40-letter
    // word at 343 and AB at 384, which ends at 387. Words too long for the index still use up
    // pool.
    EXPECT_EQ(TestWords().PoolUsed, 301 + 42 + 41 + 3);
    EXPECT_EQ(IndexedWords(), (std::vector<std::string>{"AB", w40}));
    // AB is last in the file but gets record 1, because the shorter bucket comes first.
    EXPECT_EQ(TestWords().WordIndex[1].PoolOffset, 301 + 42 + 41);
    EXPECT_EQ(TestWords().WordIndex[2].PoolOffset, 301 + 42);
    EXPECT_EQ(TestWords().LenStart[40], 2);
    EXPECT_EQ(TestWords().LenStart[41], 3);
    // Lengths outside 2 to 40 have to give an empty range, so a caller looping from BucketFirst to
    // BucketEnd sees no words.
    EXPECT_EQ(TestWords().BucketFirst(41), TestWords().BucketEnd(41));
    EXPECT_EQ(TestWords().BucketFirst(1), TestWords().BucketEnd(1));
    ExpectIndexConsistent();
}

TEST(DictionaryLoad, ReloadStartsEmpty) {
    TestWords().LoadFromBytes("ABCDEFGH / x\r\nXY / y");
    TestWords().LoadFromBytes("AB / x");
    EXPECT_EQ(IndexedWords(), (std::vector<std::string>{"AB"}));
    // The first load left ABCDEFGH at offset 0 and AB covers only bytes 0 to 2. Byte 3 would still
    // hold a C if the pool were not cleared.
    EXPECT_EQ(TestWords().WordPool[3], 0) << "old pool text left behind";
}

// The index fills before the pool: the first 2..40-letter word past 50,000
// stops loading, words that need no record still go in until then.
TEST(DictionaryLoad, IndexCapacity) {
    std::string bytes;
    // Fills every usable record, as record 0 is not used. The pool still has plenty of room at
    // three bytes a word.
    for (int i = 0; i < IndexSize - 1; ++i) bytes += "AB / x\r\n";
    bytes += "A / fits, no record\r\nCD / first left out\r\nE / after the stop\r\n"
             "no separator\r\n / empty\r\nEF / last";
    const auto r = TestWords().LoadFromBytes(bytes);
    // CD stops the load and counts itself. E, "no separator" and EF follow it and count too, even
    // E, which needs no record. The line with an empty word does not count.
    EXPECT_EQ(r.LinesLeftOut, 4);
    EXPECT_EQ(TestWords().WordCount, IndexSize - 1);
    // The extra 2 bytes are the one-letter A, which still went in with the index full.
    EXPECT_EQ(TestWords().PoolUsed, 3 * (IndexSize - 1) + 2);
    // All records belong to two-letter words, so the next length starts one past the last of them.
    EXPECT_EQ(TestWords().LenStart[3], IndexSize);
    EXPECT_EQ(Text(IndexSize - 1), "AB");
    ExpectIndexConsistent();
}

static std::string Lines40(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::string(40, 'W') + " / x\r\n";
    return s;
}

TEST(DictionaryLoad, PoolCapacity) {
    // Each 40-letter word takes 41 bytes: 12,195 of them leave 6 bytes free,
    // 12,188 leave 293 and 12,185 leave 416.
    const std::string longWord(400, 'L');  // kept as 255, takes 401
    // Each case fills the pool with 40-letter words and tries the last few bytes with the tail. In
    // "one byte short", ABCDEF needs 7 bytes and 6 are free. AB would fit, but the load has
    // stopped, so both lines are left out.
    struct Case {
        const char* name;
        int words40;
        std::string tail;
        std::int32_t poolUsed, wordCount, leftOut;
    } cases[] = {
        {"exact fit to the last byte", 12195, "ABCDE / x\r\nAB / y\r\nno sep\r\n / z", PoolSize, 12196, 2},
        {"one byte short", 12195, "ABCDEF / x\r\nAB / y", 499995, 12195, 2},
        {"cut word left out by its full length", 12188, longWord + " / x\r\nA / y", 499708, 12188, 2},
        {"cut word that fits whole", 12185, longWord + " / x\r\nAB / y", 499585 + 401 + 3, 12186, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = TestWords().LoadFromBytes(Lines40(c.words40) + c.tail);
        EXPECT_EQ(TestWords().PoolUsed, c.poolUsed);
        EXPECT_EQ(TestWords().WordCount, c.wordCount);
        // The 400-letter word is kept as 255 letters but needs 401 bytes of room. With 293 free it
        // is refused, although its kept part would fit; with 416 free it goes in and leaves room
        // for AB.
        EXPECT_EQ(r.LinesLeftOut, c.leftOut);
        ExpectIndexConsistent();
    }
    // These two checks read the last case of the table, which is still loaded. A case added after
    // it would break them.
    EXPECT_EQ(TestWords().WordPool[499585], 255);
    EXPECT_EQ(TestWords().WordIndex[1].PoolOffset, 499585 + 401);
}

TEST(DictionaryLoad, FileMatchesRulesAcrossReadChunks) {
    // Lines of 9 and 10 bytes: whatever the read size, chunk ends fall
    // between CR and LF and inside separators somewhere in the file.
    std::string bytes;
    const int pairs = 20000;
    for (int i = 0; i < pairs; ++i) bytes += "ABC / y\r\nWXYZ / z\r\n";
    const ScratchDir dir;
    const fs::path p = dir.path / "chunks.txt";
    // The literal is split so that the E of EF is not read as part of the hex escape. The digit in
    // "st4ay" makes it a bad entry, and EF lies after byte 26 and must not load.
    WriteFile(p, bytes + "st4ay\x1a" "EF / after end");
    const auto r = TestWords().LoadFrom(p.string());
    EXPECT_EQ(r.LinesLeftOut, 0);
    EXPECT_EQ(r.WordsWithBadBytes, 1);
    EXPECT_EQ(r.FirstWithBadBytes, "st4ay");
    // The bad entry follows 2 * pairs whole lines. A CR LF split between two reads and taken as
    // two line ends would make this number too high.
    EXPECT_EQ(r.FirstWithBadBytesLine, 2 * pairs + 1);
    EXPECT_EQ(TestWords().WordCount, 2 * pairs);
    // ABC takes 4 bytes and WXYZ takes 5, so each pair adds 9.
    EXPECT_EQ(TestWords().PoolUsed, 9 * pairs);
    // Records 1 to 20000 are ABC and 20001 to 40000 are WXYZ, although the two alternate in the
    // file.
    EXPECT_EQ(TestWords().LenStart[4], pairs + 1);
    EXPECT_EQ(TestWords().LenStart[5], 2 * pairs + 1);
    for (std::int32_t i = 1; i <= TestWords().WordCount; ++i)
        ASSERT_EQ(Text(i), i <= pairs ? "ABC" : "WXYZ") << i;
    ExpectIndexConsistent();
}

// Only a missing file is "File not found"; any other reason the file cannot
// be opened is reported as the system gives it.
TEST(DictionaryLoad, FileThatCannotBeOpened) {
    const ScratchDir dir;
    // A link that points to itself exists but cannot be followed, so opening it fails with ELOOP
    // and not as a missing file.
    fs::create_symlink(dir.path / "loop.txt", dir.path / "loop.txt");
    const struct { const char* name; std::string text; } cases[] = {
        {"no_such_dic.txt", "File not found"},
        {"loop.txt", std::strerror(ELOOP)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Something has to be loaded first, or the empty state checked after the error would prove
        // nothing.
        TestWords().LoadFromBytes("AB / x");
        try {
            TestWords().LoadFrom((dir.path / c.name).string());
            FAIL() << "no error";
        } catch (const DictionaryError& e) {
            EXPECT_EQ(e.what(), c.text);
        }
        EXPECT_EQ(TestWords().WordCount, 0);
        EXPECT_EQ(TestWords().BucketFirst(2), TestWords().BucketEnd(2));
    }
}

// A directory opens but cannot be read: the system's reason is reported and
// nothing of the earlier dictionary survives.
TEST(DictionaryLoad, ReadErrorLeavesBucketsEmpty) {
    TestWords().LoadFromBytes("AB / x\r\nCD / y");
    const ScratchDir dir;
    try {
        TestWords().LoadFrom(dir.path.string());
        FAIL() << "no error";
    } catch (const DictionaryError& e) {
        // The exact text is left open; it only has to differ from the missing-file message and say
        // something.
        EXPECT_STRNE(e.what(), "File not found");
        EXPECT_STRNE(e.what(), "");
    }
    EXPECT_EQ(TestWords().WordCount, 0);
    EXPECT_EQ(TestWords().PoolUsed, 0);
    for (int n = 2; n <= 40; ++n) EXPECT_EQ(TestWords().BucketFirst(n), TestWords().BucketEnd(n)) << n;
}

TEST(DictionaryLoad, ReadsDicTxtInWorkingDirectory) {
    const ScratchDir dir;
    // Declared after dir, so it is destroyed first and the process has left the folder before the
    // folder is removed.
    const WorkingDir cwd(dir.path);
    EXPECT_THROW(TestWords().Load(), DictionaryError);
    WriteFile(dir.path / "dic.txt", "AB / x\r\nCDE / y\r\n");
    TestWords().Load();
    EXPECT_EQ(IndexedWords(), (std::vector<std::string>{"AB", "CDE"}));
}

// The bundled dictionary must load whole and hold only fillable words, each
// once, with enough short ones for a dense grid.
TEST(DictionaryLoad, BundledDicTxt) {
    const std::string path = std::string(QUILL_SOURCE_DIR) + "/dic.txt";
    const auto r = TestWords().LoadFrom(path);
    EXPECT_EQ(r.LinesLeftOut, 0);
    EXPECT_EQ(r.WordsWithBadBytes, 0) << r.FirstWithBadBytesLine << ": " << r.FirstWithBadBytes;
    EXPECT_GT(TestWords().WordCount, 40000);
    ExpectIndexConsistent();
    // Pairs of a word length and the least number of words the file must have of it.
    const std::pair<int, int> leastOfLength[] = {{2, 100}, {3, 1500}, {4, 4000}, {5, 6000}, {6, 7000}, {15, 200}};
    for (const auto& [n, least] : leastOfLength) EXPECT_GE(TestWords().BucketEnd(n) - TestWords().BucketFirst(n), least) << n;
    std::vector<std::string> words = IndexedWords();
    // Sorting brings equal words together, so comparing neighbours finds every repeat.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end()) << "a word twice";
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Stops here on an empty file, where size() - 2 below would wrap round to a huge position.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (std::size_t i = 0; i < bytes.size(); ++i)
            ASSERT_TRUE(bytes[i] != '\n' || (i > 0 && bytes[i - 1] == '\r')) << "bare LF at byte " << i;
    }
    // The file holds no word longer than 15 letters, so these buckets have to be empty.
    for (int n = 16; n <= 40; ++n) EXPECT_EQ(TestWords().BucketFirst(n), TestWords().BucketEnd(n)) << n;
    for (std::int32_t i = 1; i <= TestWords().WordCount; ++i) {
        const std::string w = Text(i);
        for (char c : w) ASSERT_TRUE(c >= 'A' && c <= 'Z') << "record " << i << ": " << w;
    }
    // Adds up the length byte and letters of every indexed word. A word of one letter or of more
    // than 40 would use pool without a record and make PoolUsed the larger; a lone A would add 2.
    std::int64_t indexedBytes = 0;
    for (std::int32_t i = 1; i <= TestWords().WordCount; ++i) indexedBytes += TestWords().WordPool[TestWords().WordIndex[i].PoolOffset] + 1;
    EXPECT_EQ(indexedBytes, TestWords().PoolUsed) << "pool holds words without a record";
}
