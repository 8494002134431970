// listbench: loads a big WORD;SCORE list as the program does and times the
// load, the memory of the list and its index, and pattern queries.
//
//   listbench [--entries N] [LIST]
//
// Without LIST it writes N (default 500,000) made-up entries of 3 to 15
// letters with scores to a temporary file first. Prints the seconds of the
// load, the resident memory it added, the bytes the structures hold, and
// the mean time of a pattern query over the index.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "dictionary/PatternIndex.h"
#include "dictionary/UnitWord.h"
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

} // namespace

int main(int argc, char** argv)
{
    int entries = 500000;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--entries" && i + 1 < argc) {
            entries = std::atoi(argv[++i]);
        } else if (!a.empty() && a[0] != '-' && path.empty()) {
            path = a;
        } else {
            std::fprintf(stderr, "usage: listbench [--entries N] [LIST]\n");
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
    const auto t0 = Clock::now();
    const std::vector<ListLoad> loads = LoadWordLists({ListSource{path, true, DefaultListScore}});
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const long after = ResidentKiB();
    if (made)
        std::remove(path.c_str());
    if (!loads.empty() && !loads[0].Error.empty()) {
        std::fprintf(stderr, "listbench: cannot read '%s': %s\n", path.c_str(), loads[0].Error.c_str());
        return 2;
    }

    const PatternIndex& index = FillWords();
    const WordLists& lists = LoadedWordLists().Lists;
    std::printf("entries: %d (distinct %d, at or above %d: %d)\n", loads.empty() ? 0 : loads[0].Report.Entries,
                lists.Size(), LoadedWordLists().MinimumScore, lists.CountAtLeast(LoadedWordLists().MinimumScore));
    std::printf("load, lists, index and classic dictionary: %.3f s\n", seconds);
    std::printf("resident memory added: %.1f MB\n", (after - before) / 1024.0);
    std::printf("held: lists %.1f MB, index %.1f MB\n", lists.MemoryBytes() / 1e6, index.MemoryBytes() / 1e6);

    // Queries as a fill makes them: a word's pattern with some letters known.
    std::vector<std::vector<std::uint8_t>> patterns;
    std::uniform_int_distribution<int> len(3, 15);
    for (int i = 0; i < 20000; ++i) {
        const int n = len(rng);
        if (index.Count(n) == 0)
            continue;
        std::uniform_int_distribution<int> pick(0, index.Count(n) - 1);
        const std::uint8_t* w = index.Text(n, pick(rng));
        std::vector<std::uint8_t> p(w, w + n);
        std::bernoulli_distribution known(0.35);
        for (auto& c : p)
            if (!known(rng))
                c = Blank;
        patterns.push_back(std::move(p));
    }
    int maxBlocks = 1;
    for (int n = MinWordLen; n <= MaxWordLen; ++n)
        maxBlocks = std::max(maxBlocks, index.Blocks(n));
    std::vector<std::uint64_t> out(static_cast<std::size_t>(maxBlocks));
    long long found = 0;
    const auto q0 = Clock::now();
    const int rounds = 5;
    for (int r = 0; r < rounds; ++r)
        for (const auto& p : patterns)
            found += index.Match(p.data(), static_cast<int>(p.size()), out.data());
    const double perQuery =
        std::chrono::duration<double, std::micro>(Clock::now() - q0).count() / (rounds * patterns.size());
    std::printf("pattern query: %.3f us mean over %zu patterns (%lld matches)\n", perQuery,
                patterns.size() * rounds, found);
    return 0;
}
