// The word dictionary of Easy, Normal and Hard: the words of the lists in
// use, in order, in a fixed pool and an index grouped into length buckets of
// 2 to 40 letters. Smart fills from every word of the lists (WordList.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quill {

constexpr int PoolSize = 500001;   // bytes of WordPool
constexpr int IndexSize = 50001;   // records of WordIndex, 0 never used
constexpr int MinWordLen = 2;
constexpr int MaxWordLen = 40;

struct WordEntry {
    std::int32_t PoolOffset;  // position of the word's length byte
};

extern std::uint8_t WordPool[PoolSize];
extern std::int32_t PoolUsed;
extern WordEntry WordIndex[IndexSize];
extern std::int32_t WordCount;
extern std::int32_t LenStart[42];  // entries 2..41 used

// Raised when the dictionary file cannot be opened or read; what() is the
// text shown to the user ("File not found" for a missing file).
class DictionaryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LoadReport {
    // Words past what Easy, Normal and Hard hold (50,000 words, 500,000
    // bytes); Smart still has them.
    std::int32_t LinesLeftOut = 0;
    // Definitions (see Definitions.h) lost once the store's bound was
    // reached; their words are kept.
    std::int32_t DefinitionsLeftOut = 0;
    std::int32_t DefinitionsCut = 0;  // longer than the cap, kept in part
    // Entries holding a byte the grid cannot hold (digits, punctuation
    // other than hyphen and apostrophe, control bytes), skipped.
    std::int32_t WordsWithBadBytes = 0;
    std::string FirstWithBadBytes;          // bytes below 32 shown as \xNN
    std::int32_t FirstWithBadBytesLine = 0;  // 1-based; 0 when there is none
    // WORD;SCORE lines whose score is not 0 to 100, skipped.
    std::int32_t BadScores = 0;
    std::string FirstBadScore;
    std::int32_t FirstBadScoreLine = 0;
    std::int32_t EntriesLeftOut = 0;  // past the 2,000,000 entries a list keeps
};

class WordLists;

// Each loads one list (any of the formats of WordList.h) as the only list
// in use: the 50,000-word dictionary below and the lists Smart fills from.
// Reads dic.txt from the working directory.
LoadReport LoadDictionary();
LoadReport LoadDictionaryFrom(const std::string& path);
// Loads from bytes in memory with the same rules (used by tests).
LoadReport LoadDictionaryFromBytes(const std::string& bytes);
// Fills the dictionary below from lists already read, in their order: a
// word an earlier list holds is left to that list. Leaves the lists alone.
LoadReport LoadDictionaryFromLists(const WordLists& lists);
// Empties every structure, the lists in use included, as at start-up.
void ClearDictionary();

// Builds the buckets and the pattern index from the pool as it stands: the
// loader's last step, for tests of the search that write the pool directly.
void IndexPool();

// Reorders the words within every bucket; the seed makes it reproducible.
void ShuffleDictionary(std::uint32_t seed);
// The same on a copy: texts of pool are swapped within the buckets that
// lenStart (entries 2..41) marks out in index.
void ShuffleWordTexts(std::uint8_t* pool, const WordEntry* index, const std::int32_t* lenStart, std::uint32_t seed);

// Bounds of the bucket of length n: records First..Last-1; empty outside 2..40.
inline std::int32_t BucketFirst(int n) { return (n < MinWordLen || n > MaxWordLen) ? 0 : LenStart[n]; }
inline std::int32_t BucketEnd(int n) { return (n < MinWordLen || n > MaxWordLen) ? 0 : LenStart[n + 1]; }
// Text of record i: WordText(i)[0..n-1], n = WordPool[PoolOffset].
inline const std::uint8_t* WordText(std::int32_t i) { return WordPool + WordIndex[i].PoolOffset + 1; }

} // namespace quill
