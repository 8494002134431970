#include "dictionary/PatternIndex.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "grid/Grid.h"

namespace quill {

void PatternIndex::Clear()
{
    for (Length& l : lens_)
        l = Length{};
    text_.clear();
    letterAt_.clear();
    bits_.clear();
}

void PatternIndex::Build(const std::vector<std::string_view>& words)
{
    Clear();
    // Keep the first of equal texts, per length, in the given order. An
    // open-addressing table of indices into words: cheaper than a node set.
    std::vector<std::string_view> byLength[MaxWordLen + 1];
    {
        std::size_t size = 64;
        while (size < words.size() * 2)
            size *= 2;
        std::vector<std::int32_t> table(size, -1);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string_view w = words[i];
            if (!Valid(static_cast<int>(w.size())))
                continue;
            std::uint64_t h = 1469598103934665603ull;
            for (const char c : w)
                h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
            std::size_t slot = static_cast<std::size_t>(h) & (size - 1);
            bool seen = false;
            while (table[slot] >= 0) {
                if (words[table[slot]] == w) {
                    seen = true;
                    break;
                }
                slot = (slot + 1) & (size - 1);
            }
            if (seen)
                continue;
            table[slot] = static_cast<std::int32_t>(i);
            byLength[w.size()].push_back(w);
        }
    }

    int positions = 0;
    std::size_t textSize = 0;
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        Length& l = lens_[n];
        l.count = static_cast<int>(byLength[n].size());
        l.blocks = (l.count + 63) / 64;
        l.textStart = textSize;
        l.posBase = positions;
        textSize += static_cast<std::size_t>(l.count) * n;
        positions += n;
    }
    text_.resize(textSize);
    letterAt_.assign(static_cast<std::size_t>(positions) * 256, -1);

    // First pass: which letters stand at each position, to size bits_.
    std::size_t total = 0;
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        const Length& l = lens_[n];
        std::uint8_t* t = text_.data() + l.textStart;
        for (std::string_view w : byLength[n]) {
            std::memcpy(t, w.data(), n);
            t += n;
        }
        for (int p = 0; p < n; ++p) {
            std::int32_t* at = letterAt_.data() + static_cast<std::size_t>(l.posBase + p) * 256;
            const std::uint8_t* word = text_.data() + l.textStart;
            for (int i = 0; i < l.count; ++i, word += n) {
                if (at[word[p]] < 0) {
                    at[word[p]] = static_cast<std::int32_t>(total);
                    total += l.blocks;
                }
            }
        }
    }
    bits_.assign(total, 0);
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        const Length& l = lens_[n];
        const std::uint8_t* word = text_.data() + l.textStart;
        for (int i = 0; i < l.count; ++i, word += n)
            for (int p = 0; p < n; ++p) {
                const std::int32_t at = letterAt_[static_cast<std::size_t>(l.posBase + p) * 256 + word[p]];
                bits_[at + i / 64] |= std::uint64_t{1} << (i % 64);
            }
    }
}

void PatternIndex::BuildFromDictionary()
{
    std::vector<std::string_view> words;
    words.reserve(WordCount);
    for (int n = MinWordLen; n <= MaxWordLen; ++n)
        for (std::int32_t i = BucketFirst(n); i < BucketEnd(n); ++i)
            words.emplace_back(reinterpret_cast<const char*>(WordText(i)), n);
    Build(words);
}

int PatternIndex::Find(const std::uint8_t* word, int n) const
{
    if (!Valid(n) || lens_[n].count == 0)
        return -1;
    // Lists of millions of words need more than the stack should hold.
    std::uint64_t small[(IndexSize + 63) / 64];
    std::vector<std::uint64_t> large;
    std::uint64_t* scratch = small;
    if (lens_[n].blocks > static_cast<int>(std::size(small))) {
        large.resize(static_cast<std::size_t>(lens_[n].blocks));
        scratch = large.data();
    }
    if (Match(word, n, scratch) == 0)
        return -1;
    for (int b = 0; b < lens_[n].blocks; ++b)
        if (scratch[b])
            return b * 64 + __builtin_ctzll(scratch[b]);
    return -1;
}

int PatternIndex::Match(const std::uint8_t* pattern, int n, std::uint64_t* out) const
{
    if (!Valid(n))
        return 0;
    const Length& l = lens_[n];
    const int blocks = l.blocks;
    bool first = true;
    for (int p = 0; p < n; ++p) {
        if (pattern[p] == Blank)
            continue;
        const std::uint64_t* b = Bits(n, p, pattern[p]);
        if (!b) {
            std::fill(out, out + blocks, 0);
            return 0;
        }
        if (first)
            std::copy(b, b + blocks, out);
        else
            for (int i = 0; i < blocks; ++i)
                out[i] &= b[i];
        first = false;
    }
    if (first) {
        std::fill(out, out + blocks, ~std::uint64_t{0});
        if (l.count % 64)
            out[blocks - 1] = (std::uint64_t{1} << (l.count % 64)) - 1;
    }
    int count = 0;
    for (int i = 0; i < blocks; ++i)
        count += __builtin_popcountll(out[i]);
    return count;
}

std::size_t PatternIndex::MemoryBytes() const
{
    return sizeof *this + text_.capacity() + letterAt_.capacity() * sizeof(std::int32_t)
        + bits_.capacity() * sizeof(std::uint64_t);
}

namespace {
PatternIndex Loaded;
} // namespace

const PatternIndex& DictionaryPatterns() { return Loaded; }

void RebuildDictionaryPatterns() { Loaded.BuildFromDictionary(); }

} // namespace quill
