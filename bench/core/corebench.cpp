// Micro-benchmarks of the core: the numbering pass after one edit on the
// largest grid, a look-ahead three levels deep, a small whole fill, and the
// pattern index, the load of the bundled dictionary with its definitions.
// Dictionaries are made up from a fixed seed, so runs compare.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/Definitions.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "filler/FillJob.h"
#include "filler/FillState.h"
#include "filler/Filler.h"
#include "grid/Grid.h"

namespace {

using namespace quill;

// The words every benchmark here loads into, made once for the program.
LoadedWords& BenchWords()
{
    static const auto words = std::make_unique<LoadedWords>();
    return *words;
}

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
    BenchWords().LoadFromBytes(text);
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
    g->Number();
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
    g->Number();
    bool letter = false;
    CellSet changed;
    for (auto _ : state) {
        // Toggle one cell, as a paint-mode click does, and renumber, noting
        // what changed as the window's pass does.
        letter = !letter;
        g->Letters[50][51] = letter ? Blank : 0;
        g->Numbers[50][51] = letter ? NoNumber : 0;
        g->Number(&changed);
        benchmark::DoNotOptimize(g->Numbers[99][99]);
    }
}
BENCHMARK(BM_RenumberAfterEdit);

void BM_LookAheadDepth3(benchmark::State& state)
{
    auto g = Lattice(9);
    LoadRandomWords(9, 4000, 6, 1);
    FillState s(JobWords::From(BenchWords()));
    s.Reset();
    std::int32_t calls = 0;
    for (auto _ : state) {
        s.VariantCount = 0;
        benchmark::DoNotOptimize(LookAheadV(s, *g, 0, 0, 3));
        calls = s.VariantCount;
    }
    state.counters["calls"] = calls;
}
BENCHMARK(BM_LookAheadDepth3);

void BM_SmallFill(benchmark::State& state)
{
    std::int32_t variants = 0;
    bool filled = false;
    for (auto _ : state) {
        state.PauseTiming();
        LoadRandomWords(5, 3000, 8, 2);
        auto g = Lattice(5);
        state.ResumeTiming();
        FillJob job(*g, JobWords::From(BenchWords()), {MethodHard, 1});
        const FillResult r = job.Run();
        filled = r.Outcome == FillOutcome::Yes;
        variants = r.Variants;
    }
    state.counters["variants"] = variants;
    state.counters["filled"] = filled;
}
BENCHMARK(BM_SmallFill);

} // namespace

// The pattern index over the bundled dictionary (or 50,000 random words when
// it is not found): its build and one query of a 7-letter pattern with two
// letters known. The index's memory is reported as a counter.
void LoadBundledOrRandom()
{
    try {
        BenchWords().LoadFrom(QUILL_SOURCE_DIR "/dic.txt");
        return;
    } catch (const DictionaryError&) {
    }
    std::mt19937 rng(3);
    std::string text;
    for (int i = 0; i < 50000; ++i) {
        const int n = 3 + static_cast<int>(rng() % 8);
        for (int k = 0; k < n; ++k)
            text += static_cast<char>('A' + rng() % 26);
        text += " / x\r\n";
    }
    BenchWords().LoadFromBytes(text);
}

void BM_PatternIndexBuild(benchmark::State& state)
{
    LoadBundledOrRandom();
    PatternIndex index;
    for (auto _ : state) {
        index.Build(BenchWords().BucketWords());
        benchmark::DoNotOptimize(index.Count(5));
    }
    state.counters["words"] = BenchWords().WordCount;
    state.counters["MB"] = static_cast<double>(index.MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PatternIndexBuild)->Unit(benchmark::kMillisecond);

void BM_PatternQuery7Two(benchmark::State& state)
{
    LoadBundledOrRandom();
    const PatternIndex& index = BenchWords().Patterns();
    std::vector<std::uint64_t> out(index.Blocks(7) + 1);
    // A?????S-like patterns: two known letters taken from real words.
    std::vector<std::array<std::uint8_t, 7>> patterns;
    for (int id = 0; id < index.Count(7) && patterns.size() < 64; id += 37) {
        std::array<std::uint8_t, 7> p;
        p.fill(Blank);
        p[1] = index.Text(7, id)[1];
        p[5] = index.Text(7, id)[5];
        patterns.push_back(p);
    }
    std::size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        found += index.Match(patterns[i++ % patterns.size()].data(), 7, out.data());
        benchmark::DoNotOptimize(found);
    }
    state.counters["7-letter words"] = index.Count(7);
}
BENCHMARK(BM_PatternQuery7Two);

// The whole load of the bundled dictionary (words, index, pattern index and
// definitions); the definitions' memory is a counter.
void BM_LoadBundledDictionary(benchmark::State& state)
{
    for (auto _ : state) LoadBundledOrRandom();
    state.counters["words"] = BenchWords().WordCount;
    state.counters["definitions"] = BenchWords().Definitions.Count();
    state.counters["definitions MB"] = static_cast<double>(BenchWords().Definitions.MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadBundledDictionary)->Unit(benchmark::kMillisecond);

// Looking up the definition of every indexed word, as the clue list does
// after a fill; the time is per lookup.
void BM_DefinitionLookup(benchmark::State& state)
{
    LoadBundledOrRandom();
    std::vector<std::string_view> words;
    for (std::int32_t i = 1; i <= BenchWords().WordCount; ++i)
        words.emplace_back(reinterpret_cast<const char*>(BenchWords().WordText(i)), BenchWords().WordPool[BenchWords().WordIndex[i].PoolOffset]);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BenchWords().DefinitionOf(words[i]).size());
        if (++i == words.size()) i = 0;
    }
}
BENCHMARK(BM_DefinitionLookup);

BENCHMARK_MAIN();
