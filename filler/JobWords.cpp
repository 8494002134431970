#include "filler/JobWords.h"

#include <algorithm>
#include <iterator>

#include "dictionary/WordList.h"

namespace quill {

JobWords JobWords::FromDictionary(int minimum)
{
    JobWords w;
    w.count_ = WordCount;
    w.pool_.assign(WordPool, WordPool + PoolUsed);
    w.index_.assign(WordIndex, WordIndex + WordCount + 1);
    std::copy(std::begin(LenStart), std::end(LenStart), w.lenStart_);
    const LoadedLists& lists = LoadedWordLists();
    if (minimum < 0 || minimum == lists.MinimumScore || lists.Lists.ListCount() == 0) {
        w.patterns_ = std::make_shared<const PatternIndex>(FillWords());
    } else {
        auto index = std::make_shared<PatternIndex>();
        lists.Lists.BuildIndex(minimum, *index);
        w.patterns_ = std::move(index);
    }
    return w;
}

JobWords JobWords::ForSmart(const PatternIndex& patterns)
{
    JobWords w;
    w.index_.resize(1);
    w.patterns_ = std::make_shared<const PatternIndex>(patterns);
    return w;
}

void JobWords::Shuffle(std::uint32_t seed)
{
    ShuffleWordTexts(pool_.data(), index_.data(), lenStart_, seed);
}

} // namespace quill
