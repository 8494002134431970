#include "dictionary/UnitWord.h"

#include "dictionary/Definitions.h"
#include "dictionary/PatternIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace quill {

std::uint8_t WordPool[PoolSize];
std::int32_t PoolUsed;
WordEntry WordIndex[IndexSize];
std::int32_t WordCount;
std::int32_t LenStart[42];

namespace {

constexpr std::uint8_t Cr = 13;
constexpr std::uint8_t Lf = 10;
constexpr std::uint8_t EndOfText = 26;
constexpr int MaxStored = 255;  // a length byte holds no more
constexpr std::uint8_t FirstWordByte = 33;  // below: space and control bytes

// Splits the text into lines and stores each word as soon as its separator
// is seen. The text arrives in chunks, so a line of any length costs no more
// than the 255 bytes a stored word can keep.
class Reader {
public:
    // False once byte 26 has ended the text: nothing after it counts.
    bool Feed(const std::uint8_t* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t c = p[i];
            if (afterCr_) {
                afterCr_ = false;
                if (c == Lf) continue;
            }
            if (c == EndOfText) {
                EndLine();
                return false;
            }
            if (c == Cr || c == Lf) {
                EndLine();
                afterCr_ = c == Cr;
                continue;
            }
            if (found_) {
                // The definition runs to the line end: hand it over in one piece.
                std::size_t j = i + 1;
                while (j < n && p[j] != Cr && p[j] != Lf && p[j] != EndOfText) ++j;
                defs_.Append(p + i, j - i);
                i = j - 1;
                continue;
            }
            if (c != ' ' && c != '\t') blank_ = false;
            if (c < FirstWordByte && firstLow_ < 0) firstLow_ = lineLen_;
            if (lineLen_ < MaxStored) head_[lineLen_] = c;
            ++lineLen_;
            // Longest tail of the line that is a start of " / ".
            if (c == ' ') match_ = (match_ == 2) ? 3 : 1;
            else if (c == '/' && match_ == 1) match_ = 2;
            else match_ = 0;
            if (match_ == 3) {
                found_ = true;
                Accept(lineLen_ - 3);
            }
        }
        return true;
    }

    // The last line may have no line end.
    void Finish() { EndLine(); }

    LoadReport Report() const {
        LoadReport r;
        r.LinesLeftOut = leftOut_;
        r.LinesWithoutSeparator = withoutSep_;
        r.FirstWithoutSeparator = first_;
        r.FirstWithoutSeparatorLine = firstLine_;
        r.DefinitionsLeftOut = defs_.Dropped();
        r.DefinitionsCut = defs_.Cut();
        r.WordsWithBadBytes = badWords_;
        r.FirstWithBadBytes = firstBad_;
        r.FirstWithBadBytesLine = firstBadLine_;
        return r;
    }

private:
    static constexpr std::int64_t ShownBytes = 60;

    void EndLine() {
        if (found_) defs_.End();
        if (!found_ && !blank_) {
            if (withoutSep_ == 0) {
                firstLine_ = line_;
                const bool cut = lineLen_ > ShownBytes;
                std::int64_t k = cut ? ShownBytes : lineLen_;
                // Never cut a UTF-8 character in two.
                if (cut)
                    while (k > 0 && (head_[k] & 0xC0) == 0x80) --k;
                first_.assign(reinterpret_cast<const char*>(head_), static_cast<std::size_t>(k));
                if (cut) first_ += "...";
            }
            ++withoutSep_;
        }
        ++line_;
        lineLen_ = 0;
        firstLow_ = -1;
        match_ = 0;
        found_ = false;
        blank_ = true;
    }

    void Accept(std::int64_t len) {
        // The grid keeps byte 0 for a block and the space for an empty
        // cell: such a word placed in a fill would change the shape or
        // look unfilled.
        if (firstLow_ >= 0 && firstLow_ < len) {
            if (badWords_ == 0) {
                firstBadLine_ = line_;
                firstBad_ = Shown(head_, std::min<std::int64_t>(len, ShownBytes), len > ShownBytes);
            }
            ++badWords_;
            return;
        }
        if (full_) {
            ++leftOut_;
            return;
        }
        const bool indexed = len >= MinWordLen && len <= MaxWordLen;
        // Stop at the first word that would not fit, rather than keep later
        // ones out of file order; the caller warns about what was left out.
        if (PoolUsed + len + 1 > PoolSize || (indexed && indexed_ == IndexSize - 1)) {
            full_ = true;
            ++leftOut_;
            return;
        }
        const int stored = static_cast<int>(std::min<std::int64_t>(len, MaxStored));
        WordPool[PoolUsed] = static_cast<std::uint8_t>(stored);
        std::memcpy(WordPool + PoolUsed + 1, head_, static_cast<std::size_t>(stored));
        PoolUsed += static_cast<std::int32_t>(len + 1);
        if (indexed) ++indexed_;
        defs_.Begin(head_, static_cast<std::size_t>(stored));
    }

    // Control bytes as \xNN, so that the message shows where they are.
    static std::string Shown(const std::uint8_t* p, std::int64_t n, bool cut) {
        std::string s;
        for (std::int64_t i = 0; i < n; ++i) {
            if (p[i] < ' ') {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", p[i]);
                s += hex;
            } else {
                s += static_cast<char>(p[i]);
            }
        }
        if (cut) s += "...";
        return s;
    }

    std::uint8_t head_[MaxStored];  // first bytes of the current line
    std::int64_t lineLen_ = 0;      // bytes of the line read so far
    std::int64_t firstLow_ = -1;    // where the line's first byte below 33 is
    int match_ = 0;                 // how much of " / " ends the line so far
    bool found_ = false;            // separator seen on this line
    bool blank_ = true;             // only spaces and tabs on the line so far
    bool afterCr_ = false;          // an LF here still belongs to the line end
    bool full_ = false;             // a word did not fit: only count from now on
    std::int32_t indexed_ = 0;      // words of 2 to 40 bytes stored so far
    std::int32_t leftOut_ = 0;
    std::int32_t line_ = 1;         // number of the current line
    std::int32_t withoutSep_ = 0;
    std::int32_t firstLine_ = 0;
    std::string first_;
    std::int32_t badWords_ = 0;
    std::int32_t firstBadLine_ = 0;
    std::string firstBad_;
    DefinitionStore& defs_ = DictionaryDefinitions();
};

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
    std::memset(WordPool, 0, sizeof WordPool);
    PoolUsed = 0;
    for (WordEntry& e : WordIndex) e = WordEntry{0};
    WordCount = 0;
    std::fill(std::begin(LenStart), std::end(LenStart), 0);
    DictionaryDefinitions().Clear();
    RebuildDictionaryPatterns();
}

LoadReport LoadDictionaryFromBytes(const std::string& bytes) {
    ClearDictionary();
    DictionaryDefinitions().Reserve(bytes.size());
    Reader reader;
    reader.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    reader.Finish();
    BuildIndex();
    return reader.Report();
}

LoadReport LoadDictionaryFrom(const std::string& path) {
    ClearDictionary();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw DictionaryError(errno == ENOENT ? "File not found" : std::strerror(errno));
    // One allocation for the definitions rather than a growing copy.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0) DictionaryDefinitions().Reserve(static_cast<std::size_t>(size));
    }
    std::rewind(f);
    Reader reader;
    std::uint8_t buf[16384];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        if (n > 0 && !reader.Feed(buf, n)) break;
        if (n < sizeof buf) {
            if (std::ferror(f)) {
                const int err = errno;
                std::fclose(f);
                // Half a file is not indexed: the buckets stay empty.
                ClearDictionary();
                throw DictionaryError(err ? std::strerror(err) : "Read error");
            }
            break;
        }
    }
    std::fclose(f);
    reader.Finish();
    BuildIndex();
    return reader.Report();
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
