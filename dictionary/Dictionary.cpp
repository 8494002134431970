#include "dictionary/Dictionary.h"

#include <algorithm>
#include <random>

namespace quill {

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
