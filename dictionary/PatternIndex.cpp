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
    // Keep the first of equal texts, in the given order. Slots hold a tag of
    // the hash beside the index, so a probe rarely has to read the text.
    std::size_t size = 64;
    while (size < words.size() * 2)
        size *= 2;
    std::vector<std::uint64_t> table(size, 0);
    std::vector<std::string_view> kept;
    kept.reserve(words.size());
    for (const std::string_view w : words) {
        if (!Valid(static_cast<int>(w.size())))
            continue;
        std::uint64_t h = 1469598103934665603ull;
        for (const char c : w)
            h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
        const std::uint64_t tag = (h >> 32) | 1;  // never 0, the empty slot
        std::size_t slot = static_cast<std::size_t>(h) & (size - 1);
        bool seen = false;
        for (; table[slot] != 0; slot = (slot + 1) & (size - 1))
            if ((table[slot] >> 32) == tag && kept[static_cast<std::uint32_t>(table[slot])] == w) {
                seen = true;
                break;
            }
        if (seen)
            continue;
        table[slot] = (tag << 32) | kept.size();
        kept.push_back(w);
    }
    BuildDistinct(kept);
}

void PatternIndex::BuildDistinct(const std::vector<std::string_view>& words)
{
    Clear();
    // Lengths by a counting sort, which keeps the given order within each.
    int positions = 0;
    std::size_t textSize = 0;
    for (const std::string_view w : words)
        if (Valid(static_cast<int>(w.size())))
            ++lens_[w.size()].count;
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        Length& l = lens_[n];
        l.blocks = (l.count + 63) / 64;
        l.textStart = textSize;
        l.posBase = positions;
        textSize += static_cast<std::size_t>(l.count) * n;
        positions += n;
    }
    text_.resize(textSize);
    {
        std::size_t at[MaxWordLen + 1];
        for (int n = MinWordLen; n <= MaxWordLen; ++n)
            at[n] = lens_[n].textStart;
        for (const std::string_view w : words)
            if (Valid(static_cast<int>(w.size()))) {
                std::memcpy(text_.data() + at[w.size()], w.data(), w.size());
                at[w.size()] += w.size();
            }
    }

    // Which letters stand at each position, to give each a bitset.
    letterAt_.assign(static_cast<std::size_t>(positions) * 256, -1);
    std::size_t total = 0;
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        const Length& l = lens_[n];
        std::int32_t* at = letterAt_.data() + static_cast<std::size_t>(l.posBase) * 256;
        const std::uint8_t* word = text_.data() + l.textStart;
        for (int i = 0; i < l.count; ++i, word += n)
            for (int p = 0; p < n; ++p)
                at[p * 256 + word[p]] = 0;
        for (int k = 0; k < n * 256; ++k)
            if (at[k] == 0) {
                at[k] = static_cast<std::int32_t>(total);
                total += l.blocks;
            }
    }
    bits_.assign(total, 0);
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        const Length& l = lens_[n];
        const std::int32_t* at = letterAt_.data() + static_cast<std::size_t>(l.posBase) * 256;
        const std::uint8_t* word = text_.data() + l.textStart;
        for (int i = 0; i < l.count; ++i, word += n) {
            const std::uint64_t bit = std::uint64_t{1} << (i % 64);
            for (int p = 0; p < n; ++p)
                bits_[static_cast<std::size_t>(at[p * 256 + word[p]]) + i / 64] |= bit;
        }
    }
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
    const std::uint64_t* sets[MaxWordLen];
    int k = 0;
    for (int p = 0; p < n; ++p) {
        if (pattern[p] == Blank)
            continue;
        const std::uint64_t* b = Bits(n, p, pattern[p]);
        if (!b) {
            std::fill(out, out + blocks, 0);
            return 0;
        }
        sets[k++] = b;
    }
    if (k == 0) {
        std::fill(out, out + blocks, ~std::uint64_t{0});
        if (l.count % 64)
            out[blocks - 1] = (std::uint64_t{1} << (l.count % 64)) - 1;
        return l.count;
    }
    // One pass over the blocks whatever the number of letters: the bitsets
    // of a long list outgrow the caches, so each is read once and out written once.
    int count = 0;
    switch (k) {
    case 1:
        for (int i = 0; i < blocks; ++i) {
            const std::uint64_t v = sets[0][i];
            out[i] = v;
            count += __builtin_popcountll(v);
        }
        break;
    case 2:
        for (int i = 0; i < blocks; ++i) {
            const std::uint64_t v = sets[0][i] & sets[1][i];
            out[i] = v;
            count += __builtin_popcountll(v);
        }
        break;
    case 3:
        for (int i = 0; i < blocks; ++i) {
            const std::uint64_t v = sets[0][i] & sets[1][i] & sets[2][i];
            out[i] = v;
            count += __builtin_popcountll(v);
        }
        break;
    default:
        for (int i = 0; i < blocks; ++i) {
            std::uint64_t v = sets[0][i] & sets[1][i] & sets[2][i] & sets[3][i];
            for (int j = 4; j < k && v; ++j)
                v &= sets[j][i];
            out[i] = v;
            count += __builtin_popcountll(v);
        }
        break;
    }
    return count;
}

std::size_t PatternIndex::MemoryBytes() const
{
    return sizeof *this + text_.capacity() + letterAt_.capacity() * sizeof(std::int32_t)
        + bits_.capacity() * sizeof(std::uint64_t);
}

} // namespace quill
