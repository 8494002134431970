// The dictionary loader, then the structures built from it: the buckets,
// the pattern index and the definitions, before and after a shuffle.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/Definitions.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "fuzz/FuzzSupport.h"
#include "grid/Grid.h"

using namespace quill;

namespace {

// Every record of every bucket is a word of that length that the pattern
// index knows, and the index finds it again from a pattern with blanks.
void CheckBuckets(const LoadedWords& words)
{
    const PatternIndex& index = words.Patterns();
    FUZZ_CHECK(words.PoolUsed >= 0 && words.PoolUsed <= PoolSize, "PoolUsed %d", words.PoolUsed);
    FUZZ_CHECK(words.WordCount >= 0 && words.WordCount < IndexSize, "WordCount %d", words.WordCount);
    std::vector<std::uint64_t> bits(IndexSize / 64 + 1);
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        FUZZ_CHECK(words.BucketFirst(n) >= 1 && words.BucketFirst(n) <= words.BucketEnd(n)
                       && words.BucketEnd(n) <= words.WordCount + 1,
                   "bucket %d is %d..%d of %d", n, words.BucketFirst(n), words.BucketEnd(n), words.WordCount);
        for (std::int32_t i = words.BucketFirst(n); i < words.BucketEnd(n); ++i) {
            const std::int32_t at = words.WordIndex[i].PoolOffset;
            FUZZ_CHECK(at >= 0 && at + n < words.PoolUsed, "record %d at %d", i, at);
            FUZZ_CHECK(words.WordPool[at] == n, "record %d in bucket %d has length %d", i, n, words.WordPool[at]);
            const std::uint8_t* w = words.WordText(i);
            // The grid holds the letters A to Z alone.
            for (int k = 0; k < n; ++k)
                FUZZ_CHECK(w[k] >= 'A' && w[k] <= 'Z', "record %d holds byte %d", i, w[k]);
            FUZZ_CHECK(index.Find(w, n) >= 0, "record %d of length %d is not in the index", i, n);
            std::uint8_t pattern[MaxWordLen];
            std::memcpy(pattern, w, static_cast<std::size_t>(n));
            pattern[i % n] = Blank;
            FUZZ_CHECK(index.Match(pattern, n, bits.data()) >= 1, "no match for record %d", i);
            (void)words.DefinitionOf(std::string_view(reinterpret_cast<const char*>(w), static_cast<std::size_t>(n)));
        }
        FUZZ_CHECK(index.Count(n) <= words.BucketEnd(n) - words.BucketFirst(n),
                   "index has %d words of %d, buckets %d",
                   index.Count(n), n, words.BucketEnd(n) - words.BucketFirst(n));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One for every input: each load replaces all it holds.
    static const auto words = std::make_unique<LoadedWords>();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const LoadReport report = words->LoadFromBytes(bytes);
    FUZZ_CHECK(report.LinesLeftOut >= 0 && report.WordsWithBadBytes >= 0 && report.BadScores >= 0,
               "negative counts");
    FUZZ_CHECK((report.WordsWithBadBytes == 0) == (report.FirstWithBadBytesLine == 0),
               "%d skipped entries, first at %d", report.WordsWithBadBytes, report.FirstWithBadBytesLine);
    FUZZ_CHECK((report.BadScores == 0) == (report.FirstBadScoreLine == 0), "%d bad scores, first at %d",
               report.BadScores, report.FirstBadScoreLine);
    CheckBuckets(*words);
    // Smart's words: each list word scored at or above the minimum, found again.
    const LoadedWords& loaded = *words;
    const PatternIndex& fill = words->FillWords();
    std::int32_t indexed = 0;
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        indexed += fill.Count(n);
        for (int id = 0; id < fill.Count(n); ++id) {
            const std::string_view w(reinterpret_cast<const char*>(fill.Text(n, id)), static_cast<std::size_t>(n));
            FUZZ_CHECK(loaded.Lists.ScoreOf(w) >= loaded.MinimumScore, "word %d of length %d scores below", id, n);
            FUZZ_CHECK(fill.Find(fill.Text(n, id), n) == id, "word %d of length %d not found again", id, n);
        }
    }
    FUZZ_CHECK(indexed == loaded.Lists.CountAtLeast(loaded.MinimumScore), "index holds %d words", indexed);
    std::uint32_t seed = 0;
    std::memcpy(&seed, data, size < sizeof seed ? size : sizeof seed);
    words->Shuffle(seed);
    CheckBuckets(*words);
    return 0;
}
