// listbench: loads a big WORD;SCORE list as the program does and times the
// load, the memory of the list and its index, and pattern queries.
//
//   listbench [--entries N] [--repeat R] [LIST]
//
// Without LIST it writes N (default 500,000) made-up entries of 3 to 15
// letters with scores to a temporary file first. Loads the list R times
// (default 5) and prints the least and the median seconds of a load, wall
// clock and processor time (on a busy machine the wall clock also counts
// other programs' turns), the resident memory the first load added, the
// bytes the structures hold, and the time of a pattern query.
//
// A pattern query is one PatternIndex::Match over Smart's index: the
// pattern of a word of the index, 3 to 15 letters, each letter kept with
// odds 0.35 and the others blank; the words that fit are written as a
// bitset and counted. 20,000 such patterns run in each of R rounds; the
// least and the median round's mean time per query are printed.
#include <memory>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "dictionary/LoadedWords.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordList.h"
#include "grid/Grid.h"

using namespace quill;
using Clock = std::chrono::steady_clock;

namespace {

long ResidentKiB()
{
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            f >> kib;
            return kib;
        }
        std::getline(f, key);
    }
    return 0;
}

// Letters drawn by English frequency, so patterns hit words as real ones do.
std::string MakeList(int entries, std::mt19937& rng)
{
    static const char letters[] = "EEEEEEEEEEEETTTTTTTTTAAAAAAAAOOOOOOOIIIIIIINNNNNNNSSSSSSHHHHHHRRRRRRDDDDLLLLCCCUUUMMWWFFGGYYPPBVKJXQZ";
    std::uniform_int_distribution<int> letter(0, sizeof letters - 2);
    std::uniform_int_distribution<int> length(3, 15);
    std::uniform_int_distribution<int> score(0, 100);
    std::string text;
    text.reserve(static_cast<std::size_t>(entries) * 14);
    for (int i = 0; i < entries; ++i) {
        const int n = length(rng);
        for (int k = 0; k < n; ++k)
            text += letters[letter(rng)];
        text += ';';
        text += std::to_string(score(rng));
        text += '\n';
    }
    return text;
}

double ProcessorSeconds()
{
    timespec t {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

struct Spread {
    double least;
    double median;
};

Spread Of(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2]};
}

} // namespace

int main(int argc, char** argv)
{
    const auto loaded = std::make_unique<LoadedWords>();
    int entries = 500000;
    int repeat = 5;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--entries" && i + 1 < argc) {
            entries = std::atoi(argv[++i]);
        } else if (a == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (!a.empty() && a[0] != '-' && path.empty()) {
            path = a;
        } else {
            std::fprintf(stderr, "usage: listbench [--entries N] [--repeat R] [LIST]\n");
            return 2;
        }
    }
    std::mt19937 rng(1);
    bool made = false;
    if (path.empty()) {
        path = "/tmp/listbench_" + std::to_string(::getpid()) + ".txt";
        std::ofstream(path, std::ios::binary) << MakeList(entries, rng);
        made = true;
    }

    const long before = ResidentKiB();
    long after = before;
    std::vector<double> wall, cpu;
    std::vector<ListLoad> loads;
    for (int r = 0; r < repeat; ++r) {
        const auto t0 = Clock::now();
        const double c0 = ProcessorSeconds();
        loads = loaded->LoadLists({ListSource{path, true, DefaultListScore}});
        cpu.push_back(ProcessorSeconds() - c0);
        wall.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        if (r == 0)
            after = ResidentKiB();
    }
    if (made)
        std::remove(path.c_str());
    if (!loads.empty() && !loads[0].Error.empty()) {
        std::fprintf(stderr, "listbench: cannot read '%s': %s\n", path.c_str(), loads[0].Error.c_str());
        return 2;
    }

    const PatternIndex& index = loaded->FillWords();
    const WordLists& lists = loaded->Lists;
    const Spread w = Of(wall), c = Of(cpu);
    std::printf("entries: %d (distinct %d, at or above %d: %d)\n", loads.empty() ? 0 : loads[0].Report.Entries,
                lists.Size(), loaded->MinimumScore, lists.CountAtLeast(loaded->MinimumScore));
    std::printf("load, lists, index and classic dictionary, %d loads: least %.3f s, median %.3f s "
                "(processor time least %.3f s, median %.3f s)\n",
                repeat, w.least, w.median, c.least, c.median);
    std::printf("resident memory added by the first load: %.1f MB\n", (after - before) / 1024.0);
    std::printf("held: lists %.1f MB, index %.1f MB\n", lists.MemoryBytes() / 1e6, index.MemoryBytes() / 1e6);

    // Queries as a fill makes them: a word's pattern with some letters known.
    std::vector<std::vector<std::uint8_t>> patterns;
    std::uniform_int_distribution<int> len(3, 15);
    for (int i = 0; i < 20000; ++i) {
        const int n = len(rng);
        if (index.Count(n) == 0)
            continue;
        std::uniform_int_distribution<int> pick(0, index.Count(n) - 1);
        const std::uint8_t* t = index.Text(n, pick(rng));
        std::vector<std::uint8_t> p(t, t + n);
        std::bernoulli_distribution known(0.35);
        for (auto& ch : p)
            if (!known(rng))
                ch = Blank;
        patterns.push_back(std::move(p));
    }
    int maxBlocks = 1;
    for (int n = MinWordLen; n <= MaxWordLen; ++n)
        maxBlocks = std::max(maxBlocks, index.Blocks(n));
    std::vector<std::uint64_t> out(static_cast<std::size_t>(maxBlocks));
    long long found = 0;
    std::vector<double> rounds;
    for (int r = 0; r < repeat; ++r) {
        found = 0;
        const auto q0 = Clock::now();
        for (const auto& p : patterns)
            found += index.Match(p.data(), static_cast<int>(p.size()), out.data());
        rounds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - q0).count() / patterns.size());
    }
    const Spread q = Of(rounds);
    std::printf("pattern query, %d rounds of %zu: least %.3f us, median %.3f us (%lld matches a round)\n", repeat,
                patterns.size(), q.least, q.median, found);
    return 0;
}
