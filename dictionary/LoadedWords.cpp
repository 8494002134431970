#include "dictionary/LoadedWords.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace quill {

namespace {

constexpr int MaxStored = 255;  // a length byte holds no more

// Stores words in the order given until the first that does not fit.
class PoolWriter {
public:
    explicit PoolWriter(LoadedWords& words) : words_(words) {}
    void Store(std::string_view w) {
        const auto len = static_cast<std::int64_t>(w.size());
        if (full_) {
            ++leftOut_;
            return;
        }
        const bool indexed = len >= MinWordLen && len <= MaxWordLen;
        // Stop at the first word that would not fit, rather than keep later
        // ones out of list order; the caller warns about what was left out.
        if (words_.PoolUsed + len + 1 > PoolSize || (indexed && indexed_ == IndexSize - 1)) {
            full_ = true;
            ++leftOut_;
            return;
        }
        const int stored = static_cast<int>(std::min<std::int64_t>(len, MaxStored));
        words_.WordPool[words_.PoolUsed] = static_cast<std::uint8_t>(stored);
        std::memcpy(words_.WordPool + words_.PoolUsed + 1, w.data(), static_cast<std::size_t>(stored));
        words_.PoolUsed += static_cast<std::int32_t>(len + 1);
        if (indexed) ++indexed_;
    }
    std::int32_t LeftOut() const { return leftOut_; }

private:
    LoadedWords& words_;
    bool full_ = false;
    std::int32_t indexed_ = 0;
    std::int32_t leftOut_ = 0;
};

} // namespace

LoadedWords::LoadedWords() { Clear(); }

void LoadedWords::ClearDictionary() {
    std::memset(WordPool, 0, sizeof WordPool);
    PoolUsed = 0;
    for (WordEntry& e : WordIndex) e = WordEntry{0};
    WordCount = 0;
    std::fill(std::begin(LenStart), std::end(LenStart), 0);
    Definitions.Clear();
}

std::vector<std::string_view> LoadedWords::BucketWords() const {
    std::vector<std::string_view> words;
    words.reserve(static_cast<std::size_t>(WordCount));
    for (int n = MinWordLen; n <= MaxWordLen; ++n)
        for (std::int32_t i = BucketFirst(n); i < BucketEnd(n); ++i)
            words.emplace_back(reinterpret_cast<const char*>(WordText(i)), n);
    return words;
}

void LoadedWords::BuildBuckets() {
    Definitions.Finish();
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
    patterns_.Build(BucketWords());
}

void LoadedWords::Clear() {
    BeforeChange();
    ClearDictionary();
    patterns_.Build({});
    Lists.Clear();
    RebuildFillWords();
}

void LoadedWords::IndexPool() {
    BuildBuckets();
    RebuildFillWords();
}

LoadReport LoadedWords::LoadDictionaryFrom(const WordLists& lists) {
    ClearDictionary();
    PoolWriter pool(*this);
    DefinitionStore& defs = Definitions;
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
    BuildBuckets();
    return r;
}

LoadReport LoadedWords::LoadOne(WordList list, const std::string& name) {
    BeforeChange();
    Lists.Clear();
    Lists.Add(std::move(list), name);
    Lists.Finish();
    const LoadReport r = LoadDictionaryFrom(Lists);
    RebuildFillWords();
    return r;
}

LoadReport LoadedWords::LoadFromBytes(const std::string& bytes) {
    WordList list;
    list.Parse(bytes);
    return LoadOne(std::move(list), {});
}

LoadReport LoadedWords::LoadFrom(const std::string& path) {
    WordList list;
    try {
        list.Load(path);
    } catch (const DictionaryError&) {
        // Half a file is not indexed: the buckets stay empty.
        Clear();
        throw;
    }
    return LoadOne(std::move(list), path);
}

LoadReport LoadedWords::Load() { return LoadFrom("dic.txt"); }

std::vector<ListLoad> LoadedWords::LoadLists(const std::vector<ListSource>& sources, LoadReport* legacy) {
    std::vector<ListLoad> out;
    BeforeChange();
    Lists.Clear();
    for (const ListSource& s : sources) {
        if (!s.Enabled) continue;
        ListLoad l;
        l.Path = s.Path;
        WordList list;
        try {
            list.Load(s.Path, s.DefaultScore);
            l.Report = list.Report();
            Lists.Add(std::move(list), s.Path);
        } catch (const DictionaryError& e) {
            l.Error = e.what();
        }
        out.push_back(std::move(l));
    }
    Lists.Finish();
    const LoadReport r = LoadDictionaryFrom(Lists);
    if (legacy) *legacy = r;
    RebuildFillWords();
    return out;
}

void LoadedWords::Shuffle(std::uint32_t seed) { ShuffleWordTexts(WordPool, WordIndex, LenStart, seed); }

void LoadedWords::BeforeChange() {
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(hookLock_);
        for (const auto& h : hooks_) calls.push_back(h.second);
    }
    for (const auto& c : calls) c();
}

void LoadedWords::AddChangeHook(const void* owner, std::function<void()> hook) {
    const std::lock_guard lock(hookLock_);
    hooks_.emplace_back(owner, std::move(hook));
}

void LoadedWords::RemoveChangeHook(const void* owner) {
    const std::lock_guard lock(hookLock_);
    std::erase_if(hooks_, [owner](const auto& h) { return h.first == owner; });
}

void LoadedWords::RebuildFillWords() {
    BeforeChange();
    // Without lists (tests of the search write the pool directly) Smart
    // takes the dictionary as it stands.
    if (Lists.ListCount() == 0)
        fillWords_.Build(BucketWords());
    else
        Lists.BuildIndex(MinimumScore, fillWords_);
}

std::string LoadedWords::BelowMinimumNote(int minimum) const {
    if (minimum <= LowestMinimumScore) return {};
    const std::int32_t lower = Lists.CountAtLeast(LowestMinimumScore) - Lists.CountAtLeast(minimum);
    if (lower <= 0) return {};
    return "Only words scored " + std::to_string(minimum) + " or more were tried; " + std::to_string(lower)
        + (lower == 1 ? " lower one" : " lower ones") + " may allow a fill.";
}

} // namespace quill
