#include "dictionary/Dictionary.h"

#include "dictionary/Definitions.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/WordList.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

namespace quill {

std::uint8_t WordPool[PoolSize];
std::int32_t PoolUsed;
WordEntry WordIndex[IndexSize];
std::int32_t WordCount;
std::int32_t LenStart[42];

namespace {

constexpr int MaxStored = 255;  // a length byte holds no more

// Stores words in the order given until the first that does not fit.
class PoolWriter {
public:
    void Store(std::string_view w) {
        const auto len = static_cast<std::int64_t>(w.size());
        if (full_) {
            ++leftOut_;
            return;
        }
        const bool indexed = len >= MinWordLen && len <= MaxWordLen;
        // Stop at the first word that would not fit, rather than keep later
        // ones out of list order; the caller warns about what was left out.
        if (PoolUsed + len + 1 > PoolSize || (indexed && indexed_ == IndexSize - 1)) {
            full_ = true;
            ++leftOut_;
            return;
        }
        const int stored = static_cast<int>(std::min<std::int64_t>(len, MaxStored));
        WordPool[PoolUsed] = static_cast<std::uint8_t>(stored);
        std::memcpy(WordPool + PoolUsed + 1, w.data(), static_cast<std::size_t>(stored));
        PoolUsed += static_cast<std::int32_t>(len + 1);
        if (indexed) ++indexed_;
    }
    std::int32_t LeftOut() const { return leftOut_; }

private:
    bool full_ = false;
    std::int32_t indexed_ = 0;
    std::int32_t leftOut_ = 0;
};

void ClearLegacy() {
    std::memset(WordPool, 0, sizeof WordPool);
    PoolUsed = 0;
    for (WordEntry& e : WordIndex) e = WordEntry{0};
    WordCount = 0;
    std::fill(std::begin(LenStart), std::end(LenStart), 0);
    DictionaryDefinitions().Clear();
}

void BuildIndex() {
    DictionaryDefinitions().Finish();
    WordCount = 0;
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        LenStart[n] = WordCount + 1;
        for (std::int32_t pos = 0; pos < PoolUsed; pos += WordPool[pos] + 1) {
            if (WordPool[pos] == n) {
                ++WordCount;
                WordIndex[WordCount].PoolOffset = pos;
            }
        }
    }
    LenStart[MaxWordLen + 1] = WordCount + 1;
    // Before any shuffle: the pattern index keeps the file's order.
    RebuildDictionaryPatterns();
}

} // namespace

void ClearDictionary() {
    ClearLegacy();
    RebuildDictionaryPatterns();
    LoadedWordLists().Lists.Clear();
    RebuildFillWords();
}

void IndexPool() {
    BuildIndex();
    RebuildFillWords();
}

LoadReport LoadDictionaryFromLists(const WordLists& lists) {
    ClearLegacy();
    PoolWriter pool;
    DefinitionStore& defs = DictionaryDefinitions();
    std::size_t defBytes = 0;
    for (std::int32_t li = 0; li < lists.ListCount(); ++li) {
        const WordList& l = lists.List(li);
        for (std::int32_t i = 0; i < l.Size(); ++i)
            if (l.HasDefinition(i)) defBytes += l.Word(i).size() + l.Definition(i).size() + 3;
    }
    defs.Reserve(defBytes);
    LoadReport r;
    for (std::int32_t li = 0; li < lists.ListCount(); ++li) {
        const WordList& l = lists.List(li);
        const bool one = lists.ListCount() == 1;
        for (std::int32_t i = 0; i < l.Size(); ++i) {
            const std::string_view w = l.Word(i);
            // A word an earlier list holds is that list's.
            if (one || lists.OwnerOf(w) == li) pool.Store(w);
            if (l.HasDefinition(i)) {
                defs.Begin(reinterpret_cast<const std::uint8_t*>(w.data()), w.size());
                const std::string_view d = l.Definition(i);
                defs.Append(reinterpret_cast<const std::uint8_t*>(d.data()), d.size());
                defs.End();
            }
        }
        const ListReport& lr = l.Report();
        if (r.WordsWithBadBytes == 0 && lr.Skipped > 0) {
            r.FirstWithBadBytes = lr.FirstSkipped;
            r.FirstWithBadBytesLine = lr.FirstSkippedLine;
        }
        r.WordsWithBadBytes += lr.Skipped;
        if (r.BadScores == 0 && lr.BadScores > 0) {
            r.FirstBadScore = lr.FirstBadScore;
            r.FirstBadScoreLine = lr.FirstBadScoreLine;
        }
        r.BadScores += lr.BadScores;
        r.EntriesLeftOut += lr.LeftOut;
    }
    r.LinesLeftOut = pool.LeftOut();
    r.DefinitionsLeftOut = defs.Dropped();
    r.DefinitionsCut = defs.Cut();
    BuildIndex();
    return r;
}

namespace {

LoadReport LoadOne(WordList list, const std::string& name) {
    LoadedLists& loaded = LoadedWordLists();
    loaded.Lists.Clear();
    loaded.Lists.Add(std::move(list), name);
    loaded.Lists.Finish();
    const LoadReport r = LoadDictionaryFromLists(loaded.Lists);
    RebuildFillWords();
    return r;
}

} // namespace

LoadReport LoadDictionaryFromBytes(const std::string& bytes) {
    WordList list;
    list.Parse(bytes);
    return LoadOne(std::move(list), {});
}

LoadReport LoadDictionaryFrom(const std::string& path) {
    WordList list;
    try {
        list.Load(path);
    } catch (const DictionaryError&) {
        // Half a file is not indexed: the buckets stay empty.
        ClearDictionary();
        throw;
    }
    return LoadOne(std::move(list), path);
}

LoadReport LoadDictionary() { return LoadDictionaryFrom("dic.txt"); }

void ShuffleDictionary(std::uint32_t seed) { ShuffleWordTexts(WordPool, WordIndex, LenStart, seed); }

void ShuffleWordTexts(std::uint8_t* pool, const WordEntry* index, const std::int32_t* lenStart, std::uint32_t seed) {
    std::mt19937 gen(seed);
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        const int k = lenStart[n + 1] - lenStart[n];
        if (k <= 0) continue;
        std::uniform_int_distribution<int> pick(0, k - 1);
        for (int i = 0; i < k; ++i) {
            const int a = pick(gen);
            const int b = pick(gen);
            if (a == b) continue;
            std::uint8_t* ta = pool + index[lenStart[n] + a].PoolOffset + 1;
            std::uint8_t* tb = pool + index[lenStart[n] + b].PoolOffset + 1;
            std::swap_ranges(ta, ta + n, tb);
        }
    }
}

} // namespace quill
