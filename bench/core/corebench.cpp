// Micro-benchmarks of the core: the numbering pass after one edit on the
// largest grid, a look-ahead three levels deep, and a small whole fill.
// Dictionaries are made up from a fixed seed, so runs compare.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "dictionary/UnitWord.h"
#include "filler/FillRun.h"
#include "filler/FillState.h"
#include "filler/Filler.h"
#include "grid/Grid.h"

namespace {

using namespace quill;

// Random words of one length over the first `letters` letters of the alphabet.
void LoadRandomWords(int length, int count, int letters, std::uint32_t seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> pick(0, letters - 1);
    std::string text;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < length; ++k)
            text += static_cast<char>('a' + pick(gen));
        text += " / -\r\n";
    }
    LoadDictionaryFromBytes(text);
}

// Across slots on the even rows, down slots on the even columns.
std::unique_ptr<Grid> Lattice(int side)
{
    auto g = std::make_unique<Grid>();
    g->ColCount = g->RowCount = side;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            const bool letter = x % 2 == 0 || y % 2 == 0;
            g->Letters[x][y] = letter ? Blank : 0;
            g->Numbers[x][y] = letter ? NoNumber : 0;
        }
    g->Re(ReAll, 0);
    return g;
}

void BM_RenumberAfterEdit(benchmark::State& state)
{
    auto g = std::make_unique<Grid>();
    g->ColCount = g->RowCount = MaxSide;
    // A block pattern with runs of letter cells, as a large crossword has.
    for (int x = 0; x < MaxSide; ++x)
        for (int y = 0; y < MaxSide; ++y) {
            const bool blocked = (x % 4 == 3 && y % 2 == 1) || (y % 4 == 3 && x % 2 == 1);
            g->Letters[x][y] = blocked ? 0 : Blank;
            g->Numbers[x][y] = blocked ? 0 : NoNumber;
        }
    g->Re(ReAll, 0);
    bool letter = false;
    for (auto _ : state) {
        // Toggle one cell, as a paint-mode click does, and renumber.
        letter = !letter;
        g->Letters[50][51] = letter ? Blank : 0;
        g->Numbers[50][51] = letter ? NoNumber : 0;
        g->Re(50, 51);
        benchmark::DoNotOptimize(g->Numbers[99][99]);
    }
}
BENCHMARK(BM_RenumberAfterEdit);

void BM_LookAheadDepth3(benchmark::State& state)
{
    auto g = Lattice(9);
    LoadRandomWords(9, 4000, 6, 1);
    ResetFillRun();
    std::memset(Cover, 0, sizeof Cover);
    std::int32_t calls = 0;
    for (auto _ : state) {
        VariantCount = 0;
        benchmark::DoNotOptimize(_FillV(*g, 0, 0, 3));
        calls = VariantCount;
    }
    state.counters["calls"] = calls;
}
BENCHMARK(BM_LookAheadDepth3);

void BM_SmallFill(benchmark::State& state)
{
    Method = 3;
    std::int32_t variants = 0;
    bool filled = false;
    for (auto _ : state) {
        // Every run starts from the dictionary as loaded: the shuffle of a
        // run works on the order the last one left.
        state.PauseTiming();
        LoadRandomWords(5, 3000, 8, 2);
        auto g = Lattice(5);
        state.ResumeTiming();
        filled = FillOnce(*g, 1).Outcome == FillOutcome::Yes;
        variants = VariantCount;
    }
    state.counters["variants"] = variants;
    state.counters["filled"] = filled;
}
BENCHMARK(BM_SmallFill);

} // namespace

BENCHMARK_MAIN();
