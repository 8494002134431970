#include "dictionary/PatternIndex.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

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
    // Keep the first of equal texts, per length, in the given order.
    std::vector<std::string_view> byLength[MaxWordLen + 1];
    {
        std::unordered_set<std::string_view> seen;
        seen.reserve(words.size() * 2);
        for (std::string_view w : words)
            if (Valid(static_cast<int>(w.size())) && seen.insert(w).second)
                byLength[w.size()].push_back(w);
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
    std::uint64_t scratch[(IndexSize + 63) / 64];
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
