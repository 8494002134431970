// The sizes of the dictionary of Easy, Normal and Hard (a fixed pool and an
// index grouped into length buckets; LoadedWords.h holds it) and what a load
// reports.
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

// Reorders the words within every bucket; the seed makes it reproducible.
// Texts of pool are swapped within the buckets that
// lenStart (entries 2..41) marks out in index.
void ShuffleWordTexts(std::uint8_t* pool, const WordEntry* index, const std::int32_t* lenStart, std::uint32_t seed);

} // namespace quill
