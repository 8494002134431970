// Easy, Normal and Hard are pinned: for a fixed word list, grid and seed
// each run must take the same number of steps and leave the same grid.
// Any speed-up of the search has to keep this table.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dictionary/Dictionary.h"
#include "files/QzlFormat.h"
#include "filler/FillRun.h"
#include "filler/FillState.h"
#include "filler/JobWords.h"
#include "grid/Grid.h"
#include "tests/support/TestWords.h"

namespace quill {
using testing::TestWords;
namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FNV-1a of the letters, column by column.
std::uint64_t LettersHash(const Grid& g)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y) {
            h ^= g.Letters[x][y];
            h *= 1099511628211ull;
        }
    return h;
}

struct Pinned {
    const char* grid;
    int method;
    std::uint32_t seed;
    FillOutcome outcome;
    std::int32_t variants;
    std::uint64_t hash;
};

const Pinned Cases[] = {
#include "data/pinned_cases.inc"
};

TEST(PinnedFill, ClassicMethodsKeepTheirStepsAndResults)
{
    TestWords().LoadFrom(std::string(QUILL_SOURCE_DIR) + "/tests/filler/data/pin_words.txt");
    // A run shuffles the word order the run before it left: the cases run
    // in the table's order on one state.
    FillState state(JobWords::From(TestWords()));
    for (const Pinned& c : Cases) {
        Grid g;
        const auto bytes = ReadBytes(std::string(QUILL_SOURCE_DIR) + "/examples/" + c.grid);
        ASSERT_TRUE(ReadCrossword(g, bytes.data(), bytes.size()).ok()) << c.grid;
        g.Number();
        state.Method = c.method;
        const FillResult r = FillOnce(state, g, c.seed);
        SCOPED_TRACE(::testing::Message() << c.grid << " method " << c.method << " seed " << c.seed);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(state.VariantCount, c.variants);
        EXPECT_EQ(LettersHash(g), c.hash) << "    {\"" << c.grid << "\", " << c.method << ", " << c.seed
                                          << ", FillOutcome::" << static_cast<int>(r.Outcome) << ", "
                                          << state.VariantCount << ", 0x" << std::hex << LettersHash(g) << "ull},";
    }
    TestWords().Clear();
}

} // namespace
} // namespace quill
