// The word dictionary: dic.txt read once into a fixed pool and an index
// grouped into length buckets of 2 to 40 letters. CR, LF and CR LF end a
// line; byte 26 ends the text.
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
    std::int32_t LinesLeftOut = 0;  // lines with a word that did not fit
    // Lines with text but no " / ", skipped. Lines empty or of spaces and
    // tabs only are not counted: a trailing blank line is no mistake.
    std::int32_t LinesWithoutSeparator = 0;
    std::string FirstWithoutSeparator;          // its first bytes, "..." if cut
    std::int32_t FirstWithoutSeparatorLine = 0;  // 1-based; 0 when there is none
    // Definitions (see Definitions.h) lost once the store's bound was
    // reached; their words are kept.
    std::int32_t DefinitionsLeftOut = 0;
    std::int32_t DefinitionsCut = 0;  // longer than the cap, kept in part
    // Words holding a byte below 33 (space, tab, control byte, byte 0),
    // skipped: the grid cannot hold them.
    std::int32_t WordsWithBadBytes = 0;
    std::string FirstWithBadBytes;          // bytes below 32 shown as \xNN
    std::int32_t FirstWithBadBytesLine = 0;  // 1-based; 0 when there is none
};

// Reads dic.txt from the working directory.
LoadReport LoadDictionary();
LoadReport LoadDictionaryFrom(const std::string& path);
// Loads from bytes in memory with the same rules (used by tests).
LoadReport LoadDictionaryFromBytes(const std::string& bytes);
// Empties every structure, as at start-up.
void ClearDictionary();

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
