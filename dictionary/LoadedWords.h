// The words in use: the lists loaded, the dictionary Easy, Normal and Hard
// fill from (a fixed pool and an index grouped into length buckets of 2 to
// 40 letters), the definitions beside the words, the pattern indexes of
// both searches, Smart's minimum score and the hooks told before a change.
// The window side and the command line each own one and pass it down; a
// fill takes its own copy (filler/JobWords.h). Large: keep it on the heap.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/Definitions.h"
#include "dictionary/Dictionary.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/WordList.h"

namespace quill {

class LoadedWords {
public:
    LoadedWords();
    LoadedWords(const LoadedWords&) = delete;
    LoadedWords& operator=(const LoadedWords&) = delete;

    // Each loads one list (any of the formats of WordList.h) as the only
    // list in use. Load reads dic.txt from the working directory; LoadFrom
    // throws DictionaryError and leaves everything empty when the file
    // cannot be read.
    LoadReport Load();
    LoadReport LoadFrom(const std::string& path);
    // From bytes in memory with the same rules (used by tests).
    LoadReport LoadFromBytes(const std::string& bytes);
    // Reads the enabled sources in order and puts them in use. A source
    // that cannot be read is reported and left out; legacy gets the
    // dictionary's own report.
    std::vector<ListLoad> LoadLists(const std::vector<ListSource>& sources, LoadReport* legacy = nullptr);
    // Fills the dictionary alone from lists already read, in their order: a
    // word an earlier list holds is left to that list. The lists in use and
    // Smart's words stay as they are.
    LoadReport LoadDictionaryFrom(const WordLists& lists);
    // Empties everything, the lists in use included.
    void Clear();

    // Builds the buckets and the pattern indexes from the pool as it
    // stands: the loader's last step, for tests of the search that write
    // the pool directly.
    void IndexPool();
    // Reorders the words within every bucket; the seed makes it reproducible.
    void Shuffle(std::uint32_t seed);

    // The dictionary of Easy, Normal and Hard. Records 1..WordCount.
    std::uint8_t WordPool[PoolSize];
    std::int32_t PoolUsed = 0;
    WordEntry WordIndex[IndexSize];
    std::int32_t WordCount = 0;
    std::int32_t LenStart[MaxWordLen + 2] = {};  // entries 2..41 used

    // Bounds of the bucket of length n: records First..Last-1; empty outside 2..40.
    std::int32_t BucketFirst(int n) const { return (n < MinWordLen || n > MaxWordLen) ? 0 : LenStart[n]; }
    std::int32_t BucketEnd(int n) const { return (n < MinWordLen || n > MaxWordLen) ? 0 : LenStart[n + 1]; }
    // Text of record i: WordText(i)[0..n-1], n = WordPool[PoolOffset].
    const std::uint8_t* WordText(std::int32_t i) const { return WordPool + WordIndex[i].PoolOffset + 1; }
    // Every record's text, bucket by bucket.
    std::vector<std::string_view> BucketWords() const;

    // The definitions of the loaded lists; looked up by word text, so a
    // shuffle changes nothing here.
    DefinitionStore Definitions;
    // The definition on the first line whose word is `word`; empty when
    // there is none.
    std::string_view DefinitionOf(std::string_view word) const { return Definitions.Find(word); }

    // The dictionary's words in file order (the commonest first, as the
    // bundled list has them); rebuilt by every load and clear, before any
    // shuffle can change the buckets' order.
    const PatternIndex& Patterns() const { return patterns_; }

    // The lists in use, and the score below which Smart leaves a word out;
    // call RebuildFillWords after changing the minimum.
    WordLists Lists;
    int MinimumScore = DefaultMinimumScore;
    // Smart's words: those of the lists at or above the minimum, best first;
    // without lists, the dictionary as it stands.
    const PatternIndex& FillWords() const { return fillWords_; }
    void RebuildFillWords();

    // Called, on the thread that changes them, before the lists in use or
    // Smart's words change: a reader on another thread stops and waits there.
    void AddChangeHook(const void* owner, std::function<void()> hook);
    void RemoveChangeHook(const void* owner);

    // Said after Smart's reason for no fill when words below the minimum
    // (the one in use, or the given one) were left out, e.g. "Only words
    // scored 30 or more were tried; 12345 lower ones may allow a fill."
    // Words scored 0 are never to be used and are not counted. Empty when
    // no word was left out.
    std::string BelowMinimumNote() const { return BelowMinimumNote(MinimumScore); }
    std::string BelowMinimumNote(int minimum) const;

private:
    void ClearDictionary();
    void BuildBuckets();
    void BeforeChange();
    LoadReport LoadOne(WordList list, const std::string& name);

    PatternIndex patterns_;
    PatternIndex fillWords_;
    std::mutex hookLock_;
    std::vector<std::pair<const void*, std::function<void()>>> hooks_;
};

} // namespace quill
