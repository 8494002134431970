// A fill's own copy of the word list: the words in length buckets, which
// a run shuffles by its seed, and the pattern index Smart searches. Loading
// another list while a fill runs leaves the fill's copy alone. Smart
// searches the words at or above the minimum score.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"

namespace quill {

class LoadedWords;

class JobWords {
public:
    // The words as loaded now; Smart's words at the minimum score in use,
    // or at minimum when given (a fill that allows lower scores).
    static JobWords From(const LoadedWords& words, int minimum = -1);
    // Smart's words alone, copied from an index: enough for a Smart fill
    // (the fill assistant's trials), not for the other methods.
    static JobWords ForSmart(const PatternIndex& patterns);

    // Reorders the words within every bucket, as the dictionary's own
    // shuffle does: the seed makes it reproducible.
    void Shuffle(std::uint32_t seed);

    // Records 1..Count(); records First(n)..End(n)-1 hold the words of n letters.
    std::int32_t Count() const { return count_; }
    std::int32_t First(int n) const { return (n < MinWordLen || n > MaxWordLen) ? 0 : lenStart_[n]; }
    std::int32_t End(int n) const { return (n < MinWordLen || n > MaxWordLen) ? 0 : lenStart_[n + 1]; }
    const std::uint8_t* Text(std::int32_t i) const { return pool_.data() + index_[i].PoolOffset + 1; }

    // Words by length, position and letter, in the list's own order.
    const PatternIndex& Patterns() const { return *patterns_; }

private:
    std::vector<std::uint8_t> pool_;
    std::vector<WordEntry> index_;
    std::int32_t lenStart_[MaxWordLen + 2] = {};
    std::int32_t count_ = 0;
    // Never changed once made: copies of the snapshot share it.
    std::shared_ptr<const PatternIndex> patterns_;
};

} // namespace quill
