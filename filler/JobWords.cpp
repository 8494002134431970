#include "filler/JobWords.h"

#include <algorithm>
#include <iterator>

#include "dictionary/LoadedWords.h"

namespace quill {

JobWords JobWords::From(const LoadedWords& lists, int minimum)
{
    JobWords w;
    w.count_ = lists.WordCount;
    w.pool_.assign(lists.WordPool, lists.WordPool + lists.PoolUsed);
    w.index_.assign(lists.WordIndex, lists.WordIndex + lists.WordCount + 1);
    std::copy(std::begin(lists.LenStart), std::end(lists.LenStart), w.lenStart_);
    if (minimum < 0 || minimum == lists.MinimumScore || lists.Lists.ListCount() == 0) {
        w.patterns_ = std::make_shared<const PatternIndex>(lists.FillWords());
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
