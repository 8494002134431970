// One fill run on a small grid and a tiny dictionary, both decoded from
// the input, bounded in steps; a fill that says Yes must hold up.
//
// Input: width and height (5..7), method (1..4; with bit 2 set Smart
// refills only a region), a 4-byte seed, the region's corners (two bytes of
// two nibbles), one byte per cell (column by column), then the dictionary:
// one word a line, its bytes mapped to the letters A..F so that fills are
// likely.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "filler/FillJob.h"
#include "fuzz/FuzzSupport.h"

using namespace quill;

namespace {

constexpr int MaxWords = 48;
constexpr std::int32_t MaxSteps = 4000;
constexpr int MaxDispatches = 400;
constexpr int Letters = 6;

// Stops the search after a number of steps: the clock, read at every step
// of methods 1-3, never says a refresh is due; Smart dispatches at every
// step (interval 0) and is stopped by count.
class Bounded : public ProgressServices {
public:
    explicit Bounded(FillState& s) : s_(s) {}
    double Clock() override
    {
        if (s_.VariantCount > MaxSteps)
            s_.StopState = StopPressed;
        return 0;
    }
    void DispatchPending(FillState& s) override
    {
        if (++dispatches > MaxDispatches || s.VariantCount > MaxSteps)
            s.StopState = StopPressed;
    }
    int dispatches = 0;

private:
    FillState& s_;
};

struct Run {
    int w = 0, h = 0;
    std::uint8_t before[MaxSide][MaxSide] = {};
    // Letters the fill must leave as they are: fixed ones, and with a
    // region the letters outside it.
    bool kept[MaxSide][MaxSide] = {};
    bool rebus[MaxSide][MaxSide] = {};
};

std::string SlotText(const Grid& g, int x, int y, bool across, int& len)
{
    std::string s;
    const int dx = across ? 1 : 0, dy = across ? 0 : 1;
    for (len = 0; g.InGrid(x, y) && g.Letters[x][y] != 0; x += dx, y += dy, ++len) {
        const std::string_view rebus = g.GetRebus(x, y);
        s += rebus.empty() ? std::string(1, static_cast<char>(g.Letters[x][y])) : std::string(rebus);
    }
    return s;
}

void CheckSlots(const Grid& g, const Run& run, const std::set<std::string>& words, bool smart)
{
    struct Found {
        int x, y;
        bool across, open;
        std::string text;
    };
    std::vector<Found> found;
    for (int dir = 0; dir < 2; ++dir) {
        const bool across = dir == 0;
        const int dx = across ? 1 : 0, dy = across ? 0 : 1;
        for (int x = 0; x < run.w; ++x)
            for (int y = 0; y < run.h; ++y) {
                if (g.Letters[x][y] == 0 || (g.InGrid(x - dx, y - dy) && g.Letters[x - dx][y - dy] != 0))
                    continue;
                int len = 0;
                std::string text = SlotText(g, x, y, across, len);
                if (len < 2)
                    continue;
                // Smart leaves a slot made only of kept letters as it stands.
                bool open = false;
                for (int i = 0; i < len; ++i)
                    open = open || !run.kept[x + i * dx][y + i * dy];
                found.push_back({x, y, across, open, std::move(text)});
            }
    }
    std::set<std::string> standing, placed;
    for (const Found& f : found)
        if (!f.open)
            standing.insert(f.text);
    for (const Found& f : found) {
        if (!f.open)
            continue;
        const char* dir = f.across ? "across" : "down";
        // Methods 1-3 fill the slots connected to the starting one; the
        // others stay wholly blank.
        if (!smart && f.text == std::string(f.text.size(), static_cast<char>(Blank)))
            continue;
        FUZZ_CHECK(f.text.find(static_cast<char>(Blank)) == std::string::npos, "slot at %d,%d %s is part filled: [%s]",
                   f.x, f.y, dir, f.text.c_str());
        FUZZ_CHECK(words.count(f.text), "slot at %d,%d %s holds [%s], no word", f.x, f.y, dir, f.text.c_str());
        if (smart) {
            FUZZ_CHECK(placed.insert(f.text).second, "Smart placed [%s] twice", f.text.c_str());
            FUZZ_CHECK(!standing.count(f.text), "Smart placed [%s], which stands in the grid already", f.text.c_str());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return 0;
    Run run;
    run.w = 5 + data[0] % 3;
    run.h = 5 + data[1] % 3;
    const int method = 1 + data[2] % 4;
    std::uint32_t seed = 0;
    std::memcpy(&seed, data + 3, 4);
    FillRegion region{(data[7] & 15) % run.w, (data[7] >> 4) % run.h, (data[8] & 15) % run.w,
                      (data[8] >> 4) % run.h};
    const bool inRegion = method == MethodSmart && (data[2] & 4);
    auto outside = [&](int x, int y) {
        return inRegion
            && (x < std::min(region.X1, region.X2) || x > std::max(region.X1, region.X2)
                || y < std::min(region.Y1, region.Y2) || y > std::max(region.Y1, region.Y2));
    };
    std::size_t at = 9;

    const auto g = std::make_unique<Grid>();
    g->ClearLayers();
    g->ColCount = run.w;
    g->RowCount = run.h;
    // A cell byte: bits 0-1 block / blank / blank / letter, bits 2-4 the
    // letter, bit 5 fixed, bit 6 a rebus of the letter and the next one
    // (Smart keeps it; the other methods leave such a grid alone).
    for (int x = 0; x < run.w; ++x)
        for (int y = 0; y < run.h; ++y) {
            const std::uint8_t c = at < size ? data[at++] : 1;
            const int kind = c & 3;
            if (kind == 0)
                continue;
            g->Letters[x][y] = kind == 3 ? static_cast<std::uint8_t>('A' + (c >> 2) % Letters) : Blank;
            g->Numbers[x][y] = NoNumber;
            if (kind == 3 && (c & 32))
                g->Fixed[x][y] = 1;
            const bool rebus = kind == 3 && (c & 64);
            if (rebus)
                g->Rebus.Set(x, y, std::string{static_cast<char>(g->Letters[x][y]),
                                               static_cast<char>('A' + ((c >> 2) % Letters + 1) % Letters)});
            run.rebus[x][y] = rebus;
            run.kept[x][y] = method == MethodSmart && kind == 3 && ((c & 32) || rebus || outside(x, y));
            run.before[x][y] = g->Letters[x][y];
        }
    g->Number();

    std::string dict;
    std::set<std::string> words;
    std::string word;
    for (int lines = 0; at <= size && lines < MaxWords; ++at) {
        if (at == size || data[at] == '\n') {
            if (!word.empty()) {
                dict += word + " / w\n";
                if (word.size() >= MinWordLen && word.size() <= MaxWordLen)
                    words.insert(word);
                ++lines;
            }
            word.clear();
            continue;
        }
        word += static_cast<char>('A' + data[at] % Letters);
    }
    static const auto loaded = std::make_unique<LoadedWords>();
    loaded->LoadFromBytes(dict);

    FillJobOptions options{method, seed};
    if (inRegion)
        options.Region = region;
    FillJob job(*g, JobWords::From(*loaded), options);
    job.State().SmartDispatchMs = 0;
    Bounded bounded(job.State());
    const FillResult result = job.Run(&bounded);
    *g = job.Work();

    for (int x = 0; x < run.w; ++x)
        for (int y = 0; y < run.h; ++y) {
            FUZZ_CHECK((run.before[x][y] == 0) == (g->Letters[x][y] == 0), "cell %d,%d went %d -> %d", x, y,
                       run.before[x][y], g->Letters[x][y]);
            if (run.kept[x][y])
                FUZZ_CHECK(g->Letters[x][y] == run.before[x][y], "kept cell %d,%d went %c -> %c", x, y,
                           run.before[x][y], g->Letters[x][y]);
            FUZZ_CHECK(!run.rebus[x][y] || g->GetRebus(x, y).size() == 2, "the rebus at %d,%d went", x, y);
        }
    // FUZZ_FILL_SHOW=1 prints each run, to see what the inputs reach.
    static const bool show = std::getenv("FUZZ_FILL_SHOW") != nullptr;
    if (show) {
        static const char* const outcomes[] = {"yes", "no", "none", "stopped"};
        std::fprintf(stderr, "method %d%s, %d x %d, %zu words: %s after %d steps\n", method,
                     inRegion ? " in a region" : "", run.w, run.h, words.size(), outcomes[static_cast<int>(result.Outcome)], result.Variants);
    }
    if (result.Outcome == FillOutcome::Yes)
        CheckSlots(*g, run, words, method == MethodSmart);
    return 0;
}
