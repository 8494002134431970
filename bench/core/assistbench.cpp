// assistbench: the fill assistant's answers on a big list, as the Words
// dock asks for them.
//
//   assistbench [--list PATH] [--grid21 PATH] [--grid15 PATH]
//
// 1. The first list after a keystroke on a 21 x 21 grid: for every across
//    slot of the empty grid, a letter typed in its first cell, then the
//    candidates of the slot (and, apart, the grid's dead cells).
// 2. The dead/ok marks of every candidate of a 15 x 15 slot while filling
//    by hand: the grid filled by Smart, its lower half emptied again, then
//    for each across slot there the probe plus a mark for every candidate.
//    Also one slot of the empty grid, the worst case.
// Prints median and worst milliseconds with the candidate counts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/LoadedWords.h"
#include "assist/FillAssist.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/WordList.h"
#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "filler/SmartFill.h"
#include "grid/Grid.h"

using namespace quill;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

std::unique_ptr<Grid> Read(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto g = std::make_unique<Grid>();
    if (bytes.empty() || !ReadCrossword(*g, bytes.data(), bytes.size()).ok()) {
        std::fprintf(stderr, "assistbench: cannot read '%s'\n", path.c_str());
        std::exit(2);
    }
    g->Number();
    return g;
}

struct Figures {
    std::vector<double> ms;
    std::vector<std::size_t> counts;
    void Print(const char* what)
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        const std::size_t worst = std::max_element(ms.begin(), ms.end()) - ms.begin();
        std::printf("%-44s %3zu slots  median %8.1f ms  worst %8.1f ms (%zu candidates)\n", what, s.size(),
                    s[s.size() / 2], s.back(), counts[worst]);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const auto loaded = std::make_unique<LoadedWords>();
    std::string list = QUILL_SOURCE_DIR "/scored.txt";
    std::string grid21 = QUILL_SOURCE_DIR "/bench/grids/american21_01.qzl";
    std::string grid15 = QUILL_SOURCE_DIR "/bench/grids/american15_05.qzl";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--list") list = argv[i + 1];
        else if (a == "--grid21") grid21 = argv[i + 1];
        else if (a == "--grid15") grid15 = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: assistbench [--list PATH] [--grid21 PATH] [--grid15 PATH]\n");
            return 2;
        }
    }
    auto begin = Clock::now();
    for (const ListLoad& l : loaded->LoadLists({ListSource{list, true, DefaultListScore}}))
        if (!l.Error.empty()) {
            std::fprintf(stderr, "assistbench: cannot read '%s': %s\n", list.c_str(), l.Error.c_str());
            return 2;
        }
    const PatternIndex& words = loaded->FillWords();
    const WordLists& lists = loaded->Lists;
    std::printf("list: %d words, %d for fills, loaded in %.0f ms\n", lists.Size(),
                lists.CountAtLeast(loaded->MinimumScore), Ms(begin));

    {
        auto g = Read(grid21);
        Figures first, dead;
        for (const Entry& e : Entries(*g)) {
            if (!e.Across)
                continue;
            g->Letters[e.X][e.Y] = 'S';
            begin = Clock::now();
            const auto slot = SlotThrough(*g, e.X, e.Y, true);
            const std::vector<Candidate> cs = Candidates(*g, *slot, words, lists);
            first.ms.push_back(Ms(begin));
            first.counts.push_back(cs.size());
            begin = Clock::now();
            const std::size_t n = DeadCells(*g, words).size();
            dead.ms.push_back(Ms(begin));
            dead.counts.push_back(n);
            g->Letters[e.X][e.Y] = Blank;
        }
        std::printf("%dx%d grid\n", g->ColCount, g->RowCount);
        first.Print("first list after a keystroke");
        dead.Print("dead cells of the grid (count in brackets)");
    }

    {
        auto g = Read(grid15);
        auto mark = [&](Grid& grid, const AssistSlot& slot, Figures& f) {
            const auto t = Clock::now();
            std::vector<Candidate> cs = Candidates(grid, slot, words, lists);
            SmartProbe probe(grid, words);
            MarkViability(probe, slot, cs);
            f.ms.push_back(Ms(t));
            f.counts.push_back(cs.size());
            std::size_t ok = 0;
            for (const Candidate& c : cs)
                ok += Keeps(c.Mark);
            return ok;
        };
        {
            Figures empty;
            std::string why;
            const auto slot = SlotByName(*g, "1 Across", why);
            const std::size_t ok = mark(*g, *slot, empty);
            std::printf("%dx%d grid, empty\n", g->ColCount, g->RowCount);
            empty.Print("marks of 1 Across");
            std::printf("  %zu of them keep every crossing possible\n", ok);
        }
        SmartOptions o(words);
        o.Threads = 1;
        const SmartResult r = SmartFill(*g, o);
        if (r.Outcome != SmartOutcome::Yes) {
            std::fprintf(stderr, "assistbench: Smart did not fill '%s'\n", grid15.c_str());
            return 1;
        }
        const Grid filled = *g;
        // A corner filled by hand: the lower right 6 x 6 emptied, its slots
        // keeping the letters they have outside it. Then the lower half.
        for (const int from : {g->ColCount - 6, 0}) {
            *g = filled;
            const int top = from > 0 ? g->RowCount - 6 : g->RowCount / 2;
            for (int x = from; x < g->ColCount; ++x)
                for (int y = top; y < g->RowCount; ++y)
                    if (g->Letters[x][y] != 0)
                        g->Letters[x][y] = Blank;
            Figures f;
            std::size_t ok = 0, all = 0;
            for (const Entry& e : Entries(*g))
                if (e.Answer.find('?') != std::string::npos) {
                    ok += mark(*g, *SlotThrough(*g, e.X, e.Y, e.Across), f);
                    all += f.counts.back();
                }
            std::printf("%dx%d grid filled by Smart (%.1f s), %s emptied\n", g->ColCount, g->RowCount, r.Seconds,
                        from > 0 ? "the lower right 6 x 6" : "the lower half");
            f.Print("marks of every candidate of an open slot");
            std::printf("  %zu of %zu candidates keep every crossing possible\n", ok, all);
        }
    }
    return 0;
}
