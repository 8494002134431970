// Shuffling: texts move within a bucket, records stay, a seed repeats a fill.
#include "dictionary/Dictionary.h"
#include "tests/support/TestWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace quill;
using quill::testing::TestWords;

namespace {

// Loads a small fixed dictionary into the shared TestWords, shuffles it with given seeds and looks
// at both the word order and the raw pool. Bucket reads the texts of one length through their
// records, so it shows the order a shuffle leaves. Each test begins with LoadFixture or Clear,
// because shuffling changes the shared texts in place and a test would otherwise start from the
// order left by the one before.
std::vector<std::string> Bucket(int n) {
    std::vector<std::string> out;
    for (std::int32_t i = TestWords().BucketFirst(n); i < TestWords().BucketEnd(n); ++i)
        out.emplace_back(reinterpret_cast<const char*>(TestWords().WordText(i)), n);
    return out;
}

// One 2-letter word, 30 of 3 letters, 5 of 5, 3 of 40, and strings that get
// no record (one letter, 41 letters) between them.
void LoadFixture() {
    std::string bytes = "ZZ / one\r\nQ / letter\r\n";
    for (int i = 0; i < 30; ++i) {
        // Tens and units become letters: i = 11 gives CBB. The closing 0 lets std::string find the
        // end.
        const char w[] = {'C', static_cast<char>('A' + i / 10), static_cast<char>('A' + i % 10), 0};
        bytes += std::string(w) + " / three\r\n";
        if (i == 10) bytes += std::string(41, 'R') + " / too long\r\n / empty\r\n";
    }
    for (char c : std::string("ABCDE")) bytes += std::string(5, c) + " / five\r\n";
    for (char c : std::string("XYZ")) bytes += std::string(40, c) + " / forty\r\n";
    ASSERT_EQ(TestWords().LoadFromBytes(bytes).LinesLeftOut, 0);
    // 1 + 30 + 5 + 3 words have records; the one-letter, 41-letter and empty strings add none.
    ASSERT_EQ(TestWords().WordCount, 39);
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(DictionaryShuffle, MovesOnlyTextsWithinBuckets) {
    LoadFixture();
    std::vector<std::vector<std::string>> before(41);
    for (int n = 2; n <= 40; ++n) before[n] = Bucket(n);
    std::vector<std::uint8_t> pool(TestWords().WordPool, TestWords().WordPool + PoolSize);
    std::vector<std::int32_t> offsets;
    // Takes in the unused slots too, so a stray write past the last record also shows.
    for (std::int32_t i = 0; i < IndexSize; ++i) offsets.push_back(TestWords().WordIndex[i].PoolOffset);
    const auto count = TestWords().WordCount;
    // 42 entries are indexes 0 to 41, one beyond the longest word length of 40.
    const std::vector<std::int32_t> bounds(TestWords().LenStart, TestWords().LenStart + 42);

    TestWords().Shuffle(99);

    EXPECT_EQ(TestWords().WordCount, count);
    EXPECT_EQ(std::vector<std::int32_t>(TestWords().LenStart, TestWords().LenStart + 42), bounds);
    for (std::int32_t i = 0; i < IndexSize; ++i) {
        ASSERT_EQ(TestWords().WordIndex[i].PoolOffset, offsets[i]) << i;
    }
    // Sorting both sides removes the order, leaving the check that no text was lost, doubled or
    // moved to another length.
    for (int n = 2; n <= 40; ++n) EXPECT_EQ(Sorted(Bucket(n)), Sorted(before[n])) << n;
    EXPECT_EQ(Bucket(2), before[2]) << "a one-word bucket cannot change";
    EXPECT_NE(Bucket(3), before[3]);

    // Length bytes and strings without a record are untouched.
    std::vector<bool> text(PoolSize, false);
    // Records count from 1. A record's offset points at its length byte and the text follows, so a
    // CAT at offset 10 would mark 11 to 13 and leave 10 to be compared.
    for (std::int32_t i = 1; i <= TestWords().WordCount; ++i) {
        const std::int32_t off = TestWords().WordIndex[i].PoolOffset;
        for (int j = 1; j <= TestWords().WordPool[off]; ++j) text[off + j] = true;
    }
    for (std::int32_t p = 0; p < PoolSize; ++p) {
        if (!text[p]) {
            ASSERT_EQ(TestWords().WordPool[p], pool[p]) << "pool byte " << p;
        }
    }
}

TEST(DictionaryShuffle, SeedRepeatsOrder) {
    LoadFixture();
    TestWords().Shuffle(7);
    const auto first = Bucket(3);
    // Reloading puts the texts back in file order. Without it the second shuffle would start from
    // the result of the first and give another order even with the same seed.
    LoadFixture();
    TestWords().Shuffle(7);
    EXPECT_EQ(Bucket(3), first);
    int differing = 0;
    for (std::uint32_t seed = 8; seed < 13; ++seed) {
        LoadFixture();
        TestWords().Shuffle(seed);
        differing += Bucket(3) != first;
    }
    // One of the five seeds may give the same order by chance.
    EXPECT_GE(differing, 4);
}

// Fills must come out the same in every build for a given seed, so the
// draws (buckets in length order, a before b, k pairs each) are pinned.
TEST(DictionaryShuffle, PinnedOrderForSeed) {
    LoadFixture();
    TestWords().Shuffle(2024);
    EXPECT_EQ(Bucket(2), (std::vector<std::string>{"ZZ"}));
    EXPECT_EQ(Bucket(3), (std::vector<std::string>{
        "CAD", "CBD", "CCE", "CAA", "CBI", "CBH", "CCH", "CAI", "CAE", "CAJ",
        "CBA", "CAG", "CCA", "CCG", "CBC", "CBF", "CCD", "CAF", "CAH", "CCJ",
        "CCB", "CBG", "CBB", "CCC", "CAC", "CCF", "CAB", "CBE", "CBJ", "CCI"}));
    EXPECT_EQ(Bucket(5), (std::vector<std::string>{"AAAAA", "BBBBB", "EEEEE", "CCCCC", "DDDDD"}));
    EXPECT_EQ(Bucket(40), (std::vector<std::string>{
        std::string(40, 'Z'), std::string(40, 'X'), std::string(40, 'Y')}));
}

TEST(DictionaryShuffle, EmptyDictionary) {
    TestWords().Clear();
    TestWords().Shuffle(1);
    EXPECT_EQ(TestWords().PoolUsed, 0);
    EXPECT_TRUE(std::all_of(TestWords().WordPool, TestWords().WordPool + PoolSize, [](std::uint8_t b) { return b == 0; }));
    // The one-letter text enters the pool as length byte 1 and 'A' but gets no record, so the
    // shuffle has nothing to move and both bytes must stay.
    TestWords().LoadFromBytes("A / x\r\n / y");
    TestWords().Shuffle(1);
    EXPECT_EQ(TestWords().WordPool[0], 1);
    EXPECT_EQ(TestWords().WordPool[1], 'A');
    EXPECT_EQ(TestWords().WordCount, 0);
}
