// Small grids whose answer an exhaustive search knows: every yes and every
// no of the Smart fill must agree with it, on one search and on several,
// with a restart after every failure, so that proofs rest on learnt
// nogoods, and branching on letters, as the second search does once it has
// probed.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FillerSupport.h"
#include "dictionary/PatternIndex.h"
#include "filler/SmartFill.h"

namespace quill::testing {
namespace {

struct Run {
    std::vector<std::pair<int, int>> cells;
};

std::vector<Run> Runs(const Grid& g)
{
    std::vector<Run> runs;
    auto letter = [&](int x, int y) { return g.InGrid(x, y) && g.Letters[x][y] != 0; };
    for (int dx = 0; dx < 2; ++dx) {
        const int dy = 1 - dx;
        for (int y = 0; y < g.RowCount; ++y)
            for (int x = 0; x < g.ColCount; ++x) {
                if (!letter(x, y) || letter(x - dx, y - dy) || !letter(x + dx, y + dy))
                    continue;
                Run r;
                for (int cx = x, cy = y; letter(cx, cy); cx += dx, cy += dy)
                    r.cells.emplace_back(cx, cy);
                runs.push_back(r);
            }
    }
    return runs;
}

std::string Text(const Grid& g, const Run& r)
{
    std::string t;
    for (auto [x, y] : r.cells)
        t += static_cast<char>(g.Letters[x][y]);
    return t;
}

// Every run with an empty cell gets a word of the list, crossings agree,
// and no word stands twice, counting the list's words that complete runs
// already spell. Plain backtracking: the grids are tiny.
class Exhaustive {
public:
    Exhaustive(const Grid& g, const std::vector<std::string>& words) : g_(g), words_(words)
    {
        for (const Run& r : Runs(g)) {
            const std::string t = Text(g, r);
            if (t.find(static_cast<char>(Blank)) != std::string::npos)
                open_.push_back(r);
            else if (std::find(words.begin(), words.end(), t) != words.end())
                used_.insert(t);
        }
    }
    bool Fillable() { return Place(0); }

private:
    bool Place(std::size_t i)
    {
        if (i == open_.size())
            return true;
        const Run& r = open_[i];
        for (const std::string& w : words_) {
            if (w.size() != r.cells.size() || used_.count(w))
                continue;
            bool fits = true;
            for (std::size_t k = 0; k < w.size() && fits; ++k) {
                const std::uint8_t c = g_.Letters[r.cells[k].first][r.cells[k].second];
                fits = c == Blank || c == static_cast<std::uint8_t>(w[k]);
            }
            if (!fits)
                continue;
            std::vector<std::pair<int, int>> set;
            for (std::size_t k = 0; k < w.size(); ++k) {
                auto [x, y] = r.cells[k];
                if (g_.Letters[x][y] == Blank) {
                    g_.Letters[x][y] = static_cast<std::uint8_t>(w[k]);
                    set.emplace_back(x, y);
                }
            }
            used_.insert(w);
            const bool done = Place(i + 1);
            used_.erase(w);
            for (auto [x, y] : set)
                g_.Letters[x][y] = Blank;
            if (done)
                return true;
        }
        return false;
    }

    Grid g_;
    const std::vector<std::string>& words_;
    std::vector<Run> open_;
    std::set<std::string> used_;
};

struct Case {
    std::unique_ptr<Grid> grid;
    std::vector<std::string> words;
};

// A grid of 3 to 5 cells a side with a few blocks and fixed letters, and a
// list of words over three letters: tight enough that about half the cases
// have no fill.
Case Random(std::mt19937& rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Case c;
    const int w = pick(3, 5), h = pick(3, 5);
    Picture p(h, std::string(w, '.'));
    for (auto& row : p)
        for (char& cell : row) {
            const int roll = pick(0, 99);
            cell = roll < 15 ? '#' : roll < 21 ? static_cast<char>('A' + pick(0, 2)) : '.';
        }
    c.grid = MakeGrid(p);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            c.grid->Fixed[x][y] = p[y][x] != '#' && p[y][x] != '.';
    std::set<std::string> words;
    for (int len = 2; len <= 5; ++len) {
        const int n = pick(3, 4 * len);
        for (int i = 0; i < n; ++i) {
            std::string word;
            for (int k = 0; k < len; ++k)
                word += static_cast<char>('A' + pick(0, 2));
            if (words.insert(word).second)
                c.words.push_back(word);
        }
    }
    return c;
}

// The fill keeps fixed letters and puts a word of the list, each once, in
// every run that had an empty cell.
void ExpectFill(const Grid& before, const Grid& after, const std::vector<std::string>& words)
{
    std::set<std::string> placed;
    for (const Run& r : Runs(before)) {
        const std::string was = Text(before, r), now = Text(after, r);
        for (std::size_t k = 0; k < was.size(); ++k) {
            if (was[k] != static_cast<char>(Blank)) {
                EXPECT_EQ(now[k], was[k]);
            }
        }
        const bool listed = std::find(words.begin(), words.end(), now) != words.end();
        if (was.find(static_cast<char>(Blank)) != std::string::npos) {
            EXPECT_TRUE(listed) << now;
        }
        if (listed) {
            EXPECT_TRUE(placed.insert(now).second) << now << " twice";
        }
    }
}

TEST(SmartSoundness, EveryYesAndNoAgreesWithExhaustiveSearch)
{
    std::mt19937 rng(20);
    int yes = 0, no = 0;
    for (int i = 0; i < 200; ++i) {
        Case c = Random(rng);
        const bool fillable = Exhaustive(*c.grid, c.words).Fillable();
        PatternIndex index;
        index.Build(std::vector<std::string_view>(c.words.begin(), c.words.end()));
        const struct {
            int threads, firstRestart;
            bool letters;
        } configs[] = {{1, 0, false}, {1, 1, false}, {3, 1, false}, {4, 0, false}, {1, 0, true}, {2, 1, false}};
        for (const auto& config : configs) {
            SCOPED_TRACE(::testing::Message() << "case " << i << ", " << config.threads << " threads, restarts "
                                              << config.firstRestart << (config.letters ? ", letters" : ""));
            Grid g = *c.grid;
            SmartOptions o(index);
            o.Seed = static_cast<std::uint32_t>(i);
            o.Threads = config.threads;
            o.FirstRestart = config.firstRestart;
            o.Letters = config.letters;
            const SmartResult r = SmartFill(g, o);
            if (r.Outcome == SmartOutcome::NothingToFill)
                continue;
            ASSERT_EQ(r.Outcome == SmartOutcome::Yes, fillable) << r.Reason;
            if (fillable)
                ExpectFill(*c.grid, g, c.words);
            else
                EXPECT_FALSE(r.Reason.empty());
        }
        ++(fillable ? yes : no);
    }
    EXPECT_GT(yes, 40);
    EXPECT_GT(no, 40);
}

} // namespace
} // namespace quill::testing
