// The pattern index: bitset queries agree with a plain scan, equal words
// get one number, and the loaded dictionary's index keeps the file order
// however the buckets are shuffled.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"
#include "grid/Grid.h"
#include "tests/support/TestWords.h"

namespace quill {
using testing::TestWords;
namespace {

// Builds a PatternIndex from a word list and compares its bitset answers with a plain scan of the
// same words. Matches turns '?' into Blank, runs the query and reads the set bits back in id
// order, so a comparison with its result checks order as well as membership. The second test loads
// 300 words into the shared TestWords dictionary, shuffles it, reads the index through Patterns(),
// and clears the dictionary at the end.
std::vector<std::string> Matches(const PatternIndex& index, const std::string& pattern)
{
    std::vector<std::uint8_t> p(pattern.begin(), pattern.end());
    for (auto& c : p)
        if (c == '?')
            c = Blank;
    const int n = static_cast<int>(p.size());
    // The extra block keeps the vector non-empty, so data() points at real storage even for a
    // length with no blocks.
    std::vector<std::uint64_t> bits(index.Blocks(n) + 1);
    const int count = index.Match(p.data(), n, bits.data());
    std::vector<std::string> out;
    // Word id sits at bit id % 64 of block id / 64: id 70 is bit 6 of block 1.
    for (int id = 0; id < index.Count(n); ++id)
        if ((bits[id / 64] >> (id % 64)) & 1)
            out.emplace_back(reinterpret_cast<const char*>(index.Text(n, id)), n);
    EXPECT_EQ(count, static_cast<int>(out.size())) << pattern;
    return out;
}

TEST(PatternIndex, QueriesAgreeWithAScan)
{
    // More than 64 words of one length, so queries cross block boundaries.
    std::vector<std::string> texts = {"CAT", "COT", "CAT", "DOG", "cat", "A", "AT", "TO", "C T"};
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'E'; ++b)
            texts.push_back(std::string{a, b, 'Z'});
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    PatternIndex index;
    index.Build(views);

    EXPECT_EQ(index.Count(1), 0) << "one letter is no word";
    EXPECT_EQ(index.Count(2), 2);
    EXPECT_EQ(index.Count(3), 5 + 26 * 5) << "the second CAT is dropped";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(index.Text(3, 0)), 3), "CAT") << "build order kept";

    for (const std::string pattern : {"C?T", "???", "??Z", "Q?Z", "c??", "X??", "?E?", "ZEZ", "??"}) {
        std::vector<std::string> expected;
        std::vector<std::string> seen;
        for (const std::string& t : texts) {
            // Skips repeats as the index does, so expected holds the first occurrences in build
            // order.
            if (t.size() != pattern.size() || std::find(seen.begin(), seen.end(), t) != seen.end())
                continue;
            seen.push_back(t);
            bool fits = true;
            for (std::size_t i = 0; i < t.size(); ++i)
                fits = fits && (pattern[i] == '?' || pattern[i] == t[i]);
            if (fits)
                expected.push_back(t);
        }
        EXPECT_EQ(Matches(index, pattern), expected) << pattern;
    }
    const std::uint8_t dog[] = {'D', 'O', 'G'}, dug[] = {'D', 'U', 'G'};
    // CAT is 0 and COT 1; the repeated CAT takes no number, so DOG is 2.
    EXPECT_EQ(index.Find(dog, 3), 2);
    EXPECT_EQ(index.Find(dug, 3), -1);
}

TEST(PatternIndex, TheLoadedDictionaryKeepsFileOrderThroughShuffles)
{
    std::string file;
    std::vector<std::string> words;
    for (int i = 0; i < 300; ++i) {
        // The first two letters differ for each i below 676, so none of the 300 words is dropped
        // as a repeat. For i = 27 the word is BBGS.
        std::string w = {char('A' + i % 26), char('A' + (i / 26) % 26), char('A' + i % 7), 'S'};
        words.push_back(w);
        file += w + " / x\r\n";
    }
    TestWords().LoadFromBytes(file);
    TestWords().Shuffle(12345);
    const PatternIndex& index = TestWords().Patterns();
    ASSERT_EQ(index.Count(4), 300);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(index.Text(4, i)), 4), words[i]) << i;
    // The first letter is A when i is a multiple of 26: 0, 26, up to 286, which makes 12.
    EXPECT_EQ(Matches(index, "A??S").size(), 12u);

    TestWords().Clear();
    EXPECT_EQ(TestWords().Patterns().Count(4), 0);
}

} // namespace
} // namespace quill
