/*
 * Turns text files of scored words into folded A to Z entries, merges several such lists, and uses
 * the merged scores to filter words and judge a finished fill. Parse reads a line by ParseCommon
 * where it can and by ParseLine otherwise; both append letters to words_ and a record of offsets
 * to items_. WordLists takes lists through Add, and its lookups see them only after Finish has
 * built the hash table, where a word belongs to the first list holding it. BuildIndex then hands
 * the words above a score to a PatternIndex. SetPersonalScore works on a file alone and reuses
 * Parse to recognise lines.
 */
#include "dictionary/WordList.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>

#include <sys/stat.h>

#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"

namespace quill {

namespace {

constexpr char EndOfText = 26;
constexpr std::size_t ShownBytes = 60;

std::uint64_t HashText(std::string_view s)
{
    // Xor then multiply for each byte, wrapping modulo 2^64. The cast to unsigned gives bytes
    // above 127 the same hash whether or not char is signed. Find takes the slot from the low bits
    // and the tag from the high 32.
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : s)
        h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    return h;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes below 32 as \xNN, cut at 60 bytes without halving a UTF-8 character.
std::string Shown(std::string_view text)
{
    std::size_t n = text.size();
    const bool cut = n > ShownBytes;
    if (cut) {
        n = ShownBytes;
        // text[n] is the first byte left out. While it is a continuation byte the cut lies inside
        // a character, so it moves back: with a three-byte character at 59 to 61, text[60] is a
        // continuation byte, n becomes 59 and the whole character is dropped.
        while (n > 0 && (static_cast<std::uint8_t>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c < ' ') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            s += hex;
        } else {
            s += static_cast<char>(c);
        }
    }
    if (cut)
        s += "...";
    return s;
}

// Appends the folded entry to out; false (out unchanged) when the entry
// holds a byte the grid cannot hold or no letter at all.
bool FoldInto(const char* b, const char* e, std::string& out)
{
    // out may already hold other entries, as words_ does, so the start is kept both to undo a
    // refused entry and to tell whether this one added a letter.
    const std::size_t start = out.size();
    for (const char* p = b; p < e; ++p) {
        const auto c = static_cast<std::uint8_t>(*p);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c);
        } else if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if (c == ' ' || c == '-' || c == '\'') {
            // Spaces, hyphens and apostrophes vanish, so "ice-cream" and "ICE CREAM" both become
            // ICECREAM. A tab is not among them: inside an entry it leads to refusal.
            continue;
        } else if (c == 0xE2 && e - p >= 3 && static_cast<std::uint8_t>(p[1]) == 0x80
                   && static_cast<std::uint8_t>(p[2]) == 0x99) {
            // Two steps here and one from the loop pass the three bytes; the length test above
            // keeps p[1] and p[2] inside the entry.
            p += 2;  // the typographic apostrophe
        } else {
            out.resize(start);
            return false;
        }
    }
    if (out.size() == start)
        return false;
    return true;
}

// A whole number from 0 to 100, blanks around it allowed.
int ParseScore(const char* b, const char* e)
{
    while (b < e && IsBlank(*b))
        ++b;
    while (e > b && IsBlank(e[-1]))
        --e;
    // At most three characters get through, so v stays below 1000 and cannot overflow. "007" gives
    // 7, "101" fails the last test, and "0100" is refused for its length.
    if (b == e || e - b > 3)
        return -1;
    int v = 0;
    for (const char* p = b; p < e; ++p) {
        if (*p < '0' || *p > '9')
            return -1;
        v = v * 10 + (*p - '0');
    }
    return v <= MaxWordScore ? v : -1;
}

} // namespace

// An empty result means the entry was refused or had no letter. Blanks are trimmed first because
// FoldInto would refuse a tab at either end.
std::string FoldEntry(std::string_view text)
{
    std::string out;
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && IsBlank(*b))
        ++b;
    while (e > b && IsBlank(e[-1]))
        --e;
    FoldInto(b, e, out);
    return out;
}

void WordList::Skip(std::int32_t& count, std::string& first, std::int32_t& firstLine, std::string_view text,
                    std::int32_t line)
{
    // Only the first case keeps its text and line number; later ones just raise the count.
    if (count == 0) {
        first = Shown(text);
        firstLine = line;
    }
    ++count;
}

void WordList::ParseLine(const char* b, const char* e, std::int32_t line)
{
    const char* wordEnd = e;
    const char* defBegin = nullptr;
    // The first " / " parts word and definition.
    for (const char* p = b; p + 3 <= e; ++p)
        if (p[0] == ' ' && p[1] == '/' && p[2] == ' ') {
            wordEnd = p;
            defBegin = p + 3;
            break;
        }
    int score = defaultScore_;
    const char* semi = nullptr;
    // Searches backwards from the end of the word part, so the last semicolon before the
    // definition marks the score and one inside the definition is ignored. In "CAT;50 / pet;
    // animal" the score is 50.
    for (const char* p = wordEnd; p > b; --p)
        if (p[-1] == ';') {
            semi = p - 1;
            break;
        }
    if (semi) {
        score = ParseScore(semi + 1, wordEnd);
        if (score < 0) {
            // The score is checked before the word, so a line with both faults is counted once, as
            // a bad score, and reported whole.
            Skip(report_.BadScores, report_.FirstBadScore, report_.FirstBadScoreLine, {b, std::size_t(e - b)}, line);
            return;
        }
        wordEnd = semi;
    }
    const char* wb = b;
    while (wb < wordEnd && IsBlank(*wb))
        ++wb;
    while (wordEnd > wb && IsBlank(wordEnd[-1]))
        --wordEnd;
    if (wb == wordEnd)
        return;  // " / x": nothing to keep, nothing the user would miss
    const std::size_t at = words_.size();
    // An item stores its length in 16 bits, so a longer entry is refused. FoldInto has already
    // undone its own failure; the resize below is needed for the entry that folded well but is too
    // long.
    if (!FoldInto(wb, wordEnd, words_) || words_.size() - at > 0xFFFF) {
        words_.resize(at);
        Skip(report_.Skipped, report_.FirstSkipped, report_.FirstSkippedLine, {wb, std::size_t(wordEnd - wb)}, line);
        return;
    }
    // Tested after folding, so LeftOut counts just the entries that would otherwise have been
    // kept.
    if (static_cast<std::int32_t>(items_.size()) >= MaxListEntries) {
        words_.resize(at);
        ++report_.LeftOut;
        return;
    }
    Item it;
    it.word = static_cast<std::uint32_t>(at);
    it.len = static_cast<std::uint16_t>(words_.size() - at);
    it.score = static_cast<std::uint8_t>(score);
    if (defBegin) {
        it.hasDef = true;
        // Offsets rather than pointers, so the item still holds when the list, and with it bytes_,
        // is moved to another place.
        it.def = static_cast<std::uint32_t>(defBegin - bytes_.data());
        it.defLen = static_cast<std::uint32_t>(e - defBegin);
    }
    items_.push_back(it);
}

// The lines big lists are made of (WORD, WORD;SCORE, either with
// " / definition", the word in letters only) in one pass. Returns where the
// line ends, or null, having kept nothing, for any other line: ParseLine
// then reads it the long way.
const char* WordList::ParseCommon(const char* p, const char* end)
{
    // A full list sends the line to ParseLine, which is where LeftOut is counted.
    if (static_cast<std::int32_t>(items_.size()) >= MaxListEntries)
        return nullptr;
    // Letters go straight into words_ before the line is known to be common; this mark lets them
    // be taken back.
    const std::size_t at = words_.size();
    const char* b = p;
    for (; p < end; ++p) {
        const auto c = static_cast<std::uint8_t>(*p);
        if (c >= 'A' && c <= 'Z')
            words_.push_back(static_cast<char>(c));
        else if (c >= 'a' && c <= 'z')
            words_.push_back(static_cast<char>(c - 'a' + 'A'));
        else
            break;
    }
    int score = defaultScore_;
    bool common = p > b && p - b <= 0xFFFF;
    if (common && p < end && *p == ';') {
        const char* d = ++p;
        int v = 0;
        // Reads up to four digits so that a number too long shows itself: "0100" stops with p - d
        // at 4 and fails the test below, leaving ParseLine to report the bad score. It also keeps
        // v small.
        while (p < end && *p >= '0' && *p <= '9' && p - d < 4)
            v = v * 10 + (*p++ - '0');
        common = p > d && p - d <= 3 && v <= MaxWordScore;
        score = v;
    }
    const char* defBegin = nullptr;
    const char* lineEnd = p;
    if (!common) {
        lineEnd = nullptr;
    } else if (p < end && *p != '\n' && *p != '\r') {
        if (end - p >= 3 && p[0] == ' ' && p[1] == '/' && p[2] == ' ') {
            defBegin = p + 3;
            const std::size_t rest = static_cast<std::size_t>(end - defBegin);
            const void* lf = std::memchr(defBegin, '\n', rest);
            lineEnd = lf ? static_cast<const char*>(lf) : end;
            // The search for CR stops at the LF already found, so it stays within this line;
            // whichever comes first ends the definition.
            if (const void* cr = std::memchr(defBegin, '\r', static_cast<std::size_t>(lineEnd - defBegin)))
                lineEnd = static_cast<const char*>(cr);
        } else {
            lineEnd = nullptr;
        }
    }
    if (!lineEnd) {
        // ParseLine will fold the same line again, so letters left here would stay in words_ with
        // no item owning them.
        words_.resize(at);
        return nullptr;
    }
    Item it;
    it.word = static_cast<std::uint32_t>(at);
    it.len = static_cast<std::uint16_t>(words_.size() - at);
    it.score = static_cast<std::uint8_t>(score);
    if (defBegin) {
        it.hasDef = true;
        it.def = static_cast<std::uint32_t>(defBegin - bytes_.data());
        it.defLen = static_cast<std::uint32_t>(lineEnd - defBegin);
    }
    items_.push_back(it);
    return lineEnd;
}

void WordList::Parse(std::string bytes, int defaultScore)
{
    // The whole text is kept because definitions are not copied: items point into it by offset.
    bytes_ = std::move(bytes);
    words_.clear();
    items_.clear();
    report_ = {};
    defaultScore_ = std::clamp(defaultScore, 0, MaxWordScore);
    // Folding only shrinks an entry: the words never need more room than
    // the file, and untouched reserved pages cost no memory.
    words_.reserve(bytes_.size());
    // A line a dozen bytes or more in any list worth the name.
    items_.reserve(bytes_.size() / 12);

    const char* p = bytes_.data();
    const char* end = p + bytes_.size();
    // Byte 26 ends the text; cutting end here spares both line readers a test for it.
    if (const void* eot = std::memchr(p, EndOfText, bytes_.size()))
        end = static_cast<const char*>(eot);
    std::int32_t line = 1;
    while (p < end) {
        const char* q = ParseCommon(p, end);
        if (!q) {
            q = p;
            while (q < end && *q != '\n' && *q != '\r')
                ++q;
            // Empty lines and lines of blanks reach no report, but they still count in the line
            // numbers.
            bool blank = true;
            for (const char* r = p; r < q && blank; ++r)
                blank = IsBlank(*r);
            if (!blank)
                ParseLine(p, q, line);
        }
        ++line;
        // CR LF is one line end. Without this step the LF would count as an empty line and later
        // line numbers would be too high.
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n')
            ++q;
        p = q + 1;
    }
    report_.Entries = static_cast<std::int32_t>(items_.size());
    items_.shrink_to_fit();
}

void WordList::Load(const std::string& path, int defaultScore)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw DictionaryError(errno == ENOENT ? "File not found" : std::strerror(errno));
    struct stat st {};
    // Opening a directory for reading can succeed and fail only at the first read, so it is caught
    // here, before its size is used for a buffer.
    if (::fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        throw DictionaryError(std::strerror(EISDIR));
    }
    // Checked before the resize below, so an oversized file costs no allocation.
    if (::fstat(fileno(f), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > MaxListFileBytes) {
        std::fclose(f);
        throw DictionaryError("It is " + std::to_string(st.st_size) + " bytes, more than a word list may be (1 GiB)");
    }
    // In one go: the size is known, so a single read fills one buffer.
    std::string bytes;
    if (st.st_size > 0)
        bytes.resize(static_cast<std::size_t>(st.st_size));
    // For a pipe or an empty file the buffer has no bytes, so this reads nothing and the loop
    // below does the work.
    std::size_t have = std::fread(bytes.data(), 1, bytes.size(), f);
    // A file that grew or does not tell its size (a pipe) is read on.
    char more[65536];
    // A regular file normally passes here once: the first read took exactly its size, so the end
    // is noticed only by a further read that yields nothing.
    while (!std::ferror(f) && !std::feof(f) && bytes.size() < MaxListFileBytes) {
        const std::size_t n = std::fread(more, 1, sizeof more, f);
        // Drops the zero bytes left by a first read that came up short, so that new bytes join
        // directly onto those read.
        bytes.resize(have);
        bytes.append(more, n);
        have += n;
    }
    const bool failed = std::ferror(f);
    // Saved before fclose, which may change errno.
    const int err = errno;
    std::fclose(f);
    if (failed)
        throw DictionaryError(err ? std::strerror(err) : "Read error");
    bytes.resize(have);
    Parse(std::move(bytes), defaultScore);
}

std::size_t WordList::MemoryBytes() const
{
    // words_ counts by size, not capacity: Parse reserves as much as the whole file, and the
    // unused part is never touched.
    return bytes_.capacity() + words_.size() + items_.capacity() * sizeof(Item);
}

void WordLists::Clear()
{
    lists_.clear();
    names_.clear();
    owners_.clear();
    table_.clear();
}

void WordLists::Add(WordList list, std::string name)
{
    // The order of Add is the order of precedence: Finish gives a word to the earliest list that
    // has it. An added list cannot be found until Finish runs again.
    lists_.push_back(std::move(list));
    names_.push_back(std::move(name));
}

std::int64_t WordLists::Find(std::string_view word) const { return Find(word, HashText(word)); }

// Returns an index into owners_, -1 when there is no table, or -s - 2 for free slot s. Slot 5
// gives -7, and Finish turns that back with 7 - 2. Callers that only look up treat any negative
// value as absent.
std::int64_t WordLists::Find(std::string_view word, std::uint64_t h) const
{
    if (table_.empty())
        return -1;
    const std::size_t mask = table_.size() - 1;
    // A slot holds this tag in its high half and the owners_ index in its low half. The set bit
    // keeps a used slot from being 0, the mark of a free one, even for index 0.
    const std::uint64_t tag = (h >> 32) | 1;
    // Linear probing. It ends because Finish makes the table at least twice as large as the number
    // of entries, so a free slot exists.
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        const std::uint64_t slot = table_[s];
        if (slot == 0)
            return -static_cast<std::int64_t>(s) - 2;  // the free slot, for an insert
        // The tag rules out most other words without touching their text; the text comparison
        // settles equal tags.
        if ((slot >> 32) == tag && Text(owners_[static_cast<std::uint32_t>(slot)]) == word)
            return static_cast<std::uint32_t>(slot);
    }
}

void WordLists::Finish()
{
    std::size_t total = 0;
    for (const WordList& l : lists_)
        total += l.Size();
    std::size_t size = 64;
    // The size stays a power of two, which the mask in Find relies on. With 100 entries it goes
    // 64, 128, 256.
    while (size < total * 2)
        size *= 2;
    table_.assign(size, 0);
    owners_.clear();
    owners_.reserve(total);
    // The table outgrows the caches: hashes are taken first so that each
    // word's slot can be fetched a few words before it is probed.
    constexpr std::size_t Ahead = 16;
    std::vector<std::uint64_t> hashes;
    for (std::int32_t li = 0; li < ListCount(); ++li) {
        const WordList& l = lists_[li];
        const std::size_t count = static_cast<std::size_t>(l.Size());
        hashes.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            hashes[i] = HashText(l.Word(static_cast<std::int32_t>(i)));
        for (std::size_t i = 0; i < count; ++i) {
            if (i + Ahead < count)
                __builtin_prefetch(&table_[hashes[i + Ahead] & (size - 1)]);
            const std::string_view w = l.Word(static_cast<std::int32_t>(i));
            const std::int64_t at = Find(w, hashes[i]);
            // The word is already owned by an earlier list or an earlier line of this one. The
            // first wins even when the later score is higher.
            if (at >= 0)
                continue;
            // The index is owners_.size() before the push below, so the slot and its owner must be
            // written in this order.
            table_[static_cast<std::size_t>(-at - 2)] = (((hashes[i] >> 32) | 1) << 32) | owners_.size();
            owners_.push_back({li, static_cast<std::int32_t>(i)});
        }
    }
    owners_.shrink_to_fit();
}

// Expects folded text, as the lists hold it. -1 means no list has the word, which differs from a
// word scored 0.
int WordLists::ScoreOf(std::string_view word) const
{
    const std::int64_t at = Find(word);
    if (at < 0)
        return -1;
    const Ref& r = owners_[static_cast<std::size_t>(at)];
    return lists_[r.list].Score(r.item);
}

std::int32_t WordLists::OwnerOf(std::string_view word) const
{
    const std::int64_t at = Find(word);
    return at < 0 ? -1 : owners_[static_cast<std::size_t>(at)].list;
}

// Applies the same length and score test as BuildIndex, so it tells how many words that would
// index. A word found in several lists counts once.
std::int32_t WordLists::CountAtLeast(int minScore) const
{
    std::int32_t n = 0;
    for (const Ref& r : owners_) {
        const WordList& l = lists_[r.list];
        const std::size_t len = l.Word(r.item).size();
        if (len >= MinWordLen && len <= MaxWordLen && l.Score(r.item) >= minScore)
            ++n;
    }
    return n;
}

void WordLists::BuildIndex(int minScore, PatternIndex& out) const
{
    // A counting sort on the score keeps list order within a score.
    std::vector<std::int32_t> start(MaxWordScore + 2, 0);
    for (const Ref& r : owners_) {
        const WordList& l = lists_[r.list];
        const std::size_t len = l.Word(r.item).size();
        // Counted one place further on, so that after the sums start[MaxWordScore - score] is the
        // number of words with a higher score, which is where that score begins.
        if (len >= MinWordLen && len <= MaxWordLen && l.Score(r.item) >= minScore)
            ++start[MaxWordScore - l.Score(r.item) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::string_view> words(static_cast<std::size_t>(start.back()));
    for (const Ref& r : owners_) {
        const WordList& l = lists_[r.list];
        const std::string_view w = l.Word(r.item);
        // Must be the same test as in the counting pass, or words would land outside their places.
        // Scores 50, 90, 50 get positions 1, 0, 2: best first, equals in list order.
        if (w.size() >= MinWordLen && w.size() <= MaxWordLen && l.Score(r.item) >= minScore)
            words[static_cast<std::size_t>(start[MaxWordScore - l.Score(r.item)]++)] = w;
    }
    // owners_ holds each text once, which is what BuildDistinct requires. Within a length, a lower
    // number therefore means an equal or better score.
    out.BuildDistinct(words);
}

std::size_t WordLists::MemoryBytes() const
{
    std::size_t n = owners_.capacity() * sizeof(Ref) + table_.capacity() * sizeof(std::uint64_t);
    for (const WordList& l : lists_)
        n += l.MemoryBytes();
    return n;
}

std::int32_t FillQuality::Below(int score) const
{
    // Strictly below: an answer with exactly this score is not counted.
    return static_cast<std::int32_t>(std::count_if(Scores.begin(), Scores.end(), [&](int s) { return s < score; }));
}

std::string FillQuality::Text() const
{
    if (Words == 0)
        return "no words";
    return std::to_string(Words) + (Words == 1 ? " word, " : " words, ") + ScoreText();
}

// Gives for example "mean score 47; lowest: CAT 10, DOG 20". The mean is rounded to the nearest
// whole number, so 46.5 shows as 47.
std::string FillQuality::ScoreText() const
{
    std::string s = "mean score " + std::to_string(static_cast<int>(std::lround(MeanScore)));
    for (std::size_t i = 0; i < Lowest.size(); ++i)
        s += (i == 0 ? "; lowest: " : ", ") + Lowest[i].first + " " + std::to_string(Lowest[i].second);
    return s;
}

FillQuality MeasureFill(const std::vector<std::string>& answers, const WordLists& lists, int lowest)
{
    FillQuality q;
    std::vector<std::pair<int, std::string>> scored;
    for (const std::string& a : answers) {
        // An answer that no list knows counts as 0, which pulls the mean down and puts it among
        // the lowest.
        const int s = std::max(lists.ScoreOf(a), 0);
        scored.emplace_back(s, a);
        q.Scores.push_back(s);
    }
    q.Words = static_cast<std::int32_t>(answers.size());
    // The guard avoids dividing by zero; the 0.0 makes the sum a double, so the mean keeps its
    // fraction.
    if (q.Words > 0)
        q.MeanScore = std::accumulate(q.Scores.begin(), q.Scores.end(), 0.0) / q.Words;
    // Pairs sort by score, then by text, so equal scores come out in a fixed order whatever the
    // order of the answers. q.Scores keeps the order of the answers.
    std::sort(scored.begin(), scored.end());
    for (std::size_t i = 0; i < scored.size() && static_cast<int>(i) < lowest; ++i)
        q.Lowest.emplace_back(scored[i].second, scored[i].first);
    return q;
}

} // namespace quill

namespace quill {

// Sets the score of one word in a list file by rewriting the file: lines that hold the word go and
// a new one is added at the end. On false, why holds the reason.
bool SetPersonalScore(const std::string& path, const std::string& word, int score, std::string& why)
{
    const std::string folded = FoldEntry(word);
    if (folded.empty()) {
        why = "\"" + word + "\" holds something other than the letters A to Z";
        return false;
    }
    score = std::clamp(score, 0, MaxWordScore);
    std::string old;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            old.append(buf, n);
        // A missing file is no error: old stays empty and the result is a list of one line.
        std::fclose(f);
    } else if (errno != ENOENT) {
        why = std::strerror(errno);
        return false;
    }
    // Every line kept as it is but the ones that hold the word.
    std::string text;
    std::size_t at = 0;
    while (at < old.size()) {
        std::size_t end = old.find('\n', at);
        const std::size_t next = end == std::string::npos ? old.size() : end + 1;
        if (end == std::string::npos)
            end = old.size();
        std::string line = old.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Parsing the line alone applies the same folding as a load, so for CAT both "cat;20" and
        // "c-a-t / pet" are recognised. Lines that give no entry, such as blank or faulty ones,
        // are kept.
        WordList probe;
        probe.Parse(line);
        if (!(probe.Size() == 1 && probe.Word(0) == folded))
            text += line + "\n";
        at = next;
    }
    text += folded + ";" + std::to_string(score) + "\n";

    std::error_code ec;
    const std::filesystem::path p(path);
    // A bare file name has no parent to create. A failure here is left in ec and shows when the
    // part file cannot be opened.
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path(), ec);
    // The new text is written beside the old file and renamed over it only once complete, so a
    // failed write leaves the old list in place. The same directory keeps the rename within one
    // file system.
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closing flushes the buffer, so a full disk may show only here. It is done before the test so
    // that the file is closed even after a short write.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        std::remove(part.c_str());
        return false;
    }
    return true;
}

} // namespace quill
