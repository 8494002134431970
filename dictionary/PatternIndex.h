// Words by length, position and letter as bitsets: the words that fit a
// pattern are the AND of one bitset per known letter. The index keeps its
// own copy of the words, so shuffling the dictionary's buckets never makes
// it stale; within a length the words keep the order they were given in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dictionary/Dictionary.h"

namespace quill {

class PatternIndex {
public:
    // Words of other lengths than 2..40 are ignored; a word met again in its
    // length is dropped, so each text has one number.
    void Build(const std::vector<std::string_view>& words);
    // As Build for words the caller knows to be distinct: no text twice.
    void BuildDistinct(const std::vector<std::string_view>& words);
    void Clear();

    // Words of length n, numbered 0..Count(n)-1 in build order.
    int Count(int n) const { return Valid(n) ? lens_[n].count : 0; }
    // 64-bit blocks of one bitset of length n.
    int Blocks(int n) const { return Valid(n) ? lens_[n].blocks : 0; }
    const std::uint8_t* Text(int n, int id) const
    {
        return text_.data() + lens_[n].textStart + static_cast<std::size_t>(id) * n;
    }
    // Words of length n with byte c at position p; null when there are none.
    const std::uint64_t* Bits(int n, int p, std::uint8_t c) const
    {
        const std::int32_t at = letterAt_[static_cast<std::size_t>(PosBase(n, p)) * 256 + c];
        return at < 0 ? nullptr : bits_.data() + at;
    }
    // Number of the word with this text, or -1.
    int Find(const std::uint8_t* word, int n) const;

    // out (Blocks(n) blocks) gets the words of length n that agree with the
    // pattern wherever it is not Blank; returns how many there are.
    int Match(const std::uint8_t* pattern, int n, std::uint64_t* out) const;

    std::size_t MemoryBytes() const;

private:
    struct Length {
        int count = 0;
        int blocks = 0;
        std::size_t textStart = 0;
        int posBase = 0;  // first (length, position) slot of letterAt_
    };
    static bool Valid(int n) { return n >= MinWordLen && n <= MaxWordLen; }
    int PosBase(int n, int p) const { return lens_[n].posBase + p; }

    Length lens_[MaxWordLen + 1];
    std::vector<std::uint8_t> text_;
    std::vector<std::int32_t> letterAt_;  // (length, position) x 256 -> offset in bits_, -1 none
    std::vector<std::uint64_t> bits_;
};

} // namespace quill
