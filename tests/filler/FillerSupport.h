// Shared helpers of the filler's tests: grids drawn as text, small
// dictionaries loaded from memory, a scripted clock, and a check that a
// filled grid spells dictionary words only.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/Dictionary.h"
#include "filler/FillRun.h"
#include "filler/FillState.h"
#include "filler/Filler.h"
#include "grid/Grid.h"
#include "tests/support/GridRows.h"
#include "tests/support/TestWords.h"

namespace quill::testing {

// The fill state of the running test, over the words loaded last.
inline std::unique_ptr<FillState>& StateSlot()
{
    static std::unique_ptr<FillState> state;
    return state;
}
inline FillState& S() { return *StateSlot(); }
// The state takes the dictionary as loaded now; the rest of it stays.
inline void Renew()
{
    FillState& s = S();
    s.Words = JobWords::From(TestWords());
    s.Used.assign(static_cast<std::size_t>(s.Words.Count()) + 1, 0);
}

using Picture = std::vector<std::string>;

// Grids in tests/support/GridRows.h's notation: the filler's tests draw
// into a grid's corner, make a grid of a picture's size, and read it back.
inline void Draw(Grid& g, const Picture& rows, int x0 = 0, int y0 = 0) { PutRows(g, rows, x0, y0); }
inline std::unique_ptr<Grid> MakeGrid(const Picture& rows) { return GridFromRows(rows); }
inline Picture Show(const Grid& g) { return RowsOf(g); }

// Cover counts as digits over the grid.
inline Picture ShowCover(const Grid& g)
{
    Picture rows;
    for (int y = 0; y < g.RowCount; ++y) {
        std::string row;
        for (int x = 0; x < g.ColCount; ++x)
            row += static_cast<char>('0' + S().Cover[x][y]);
        rows.push_back(row);
    }
    return rows;
}

inline void SetCover(const Picture& digits)
{
    for (int y = 0; y < static_cast<int>(digits.size()); ++y)
        for (int x = 0; x < static_cast<int>(digits[y].size()); ++x)
            S().Cover[x][y] = static_cast<std::uint8_t>(digits[y][x] - '0');
}

// The words as given, bytes and all: the search is tested on any bytes,
// so the pool is written as the loader would, without its folding.
inline void LoadWords(const std::vector<std::string>& words)
{
    LoadedWords& loaded = TestWords();
    loaded.Clear();
    for (const std::string& w : words) {
        loaded.WordPool[loaded.PoolUsed] = static_cast<std::uint8_t>(w.size());
        std::memcpy(loaded.WordPool + loaded.PoolUsed + 1, w.data(), w.size());
        loaded.PoolUsed += static_cast<std::int32_t>(w.size() + 1);
    }
    loaded.IndexPool();
    Renew();
}

// The text of a record of the state's words, as the run's shuffle left it.
inline std::string TextOf(std::int32_t i)
{
    const std::uint8_t* p = S().Words.Text(i);
    return std::string(reinterpret_cast<const char*>(p), p[-1]);
}

// Used flags of every record, in index order.
inline std::vector<bool> UsedFlags()
{
    std::vector<bool> used;
    for (std::int32_t i = 1; i <= TestWords().WordCount; ++i)
        used.push_back(S().Used[i] != 0);
    return used;
}

inline void SetUsed(const std::string& word, bool used = true)
{
    for (std::int32_t i = 1; i <= TestWords().WordCount; ++i)
        if (TextOf(i) == word)
            S().Used[i] = used;
}

inline int UsedCount(const std::string& word)
{
    int n = 0;
    for (std::int32_t i = 1; i <= TestWords().WordCount; ++i)
        n += TextOf(i) == word && S().Used[i];
    return n;
}

// Every run of two or more letter cells inside the grid, across and down.
inline std::vector<std::string> SlotWords(const Grid& g)
{
    std::vector<std::string> words;
    auto letter = [&](int x, int y) { return g.InGrid(x, y) && g.Letters[x][y] != 0; };
    for (int pass = 0; pass < 2; ++pass) {
        const int dx = pass == 0 ? 1 : 0, dy = 1 - dx;
        for (int y = 0; y < g.RowCount; ++y)
            for (int x = 0; x < g.ColCount; ++x) {
                if (!letter(x, y) || letter(x - dx, y - dy) || !letter(x + dx, y + dy))
                    continue;
                std::string w;
                for (int cx = x, cy = y; letter(cx, cy); cx += dx, cy += dy)
                    w += static_cast<char>(g.Letters[cx][cy]);
                words.push_back(w);
            }
    }
    return words;
}

// Every slot spells a dictionary word, and no record serves two slots.
inline void ExpectValidFill(const Grid& g)
{
    std::map<std::string, int> available;
    for (std::int32_t i = 1; i <= TestWords().WordCount; ++i)
        ++available[TextOf(i)];
    for (const std::string& w : SlotWords(g)) {
        EXPECT_EQ(w.find(static_cast<char>(Blank)), std::string::npos) << "slot left open: '" << w << "'";
        EXPECT_GT(available[w]--, 0) << "'" << w << "' is no dictionary word or stands twice";
    }
}

// One chain of thousands of slots on a 100 x 100 grid: 25 bands of three
// rows, each a zigzag of three-letter across and down slots, joined end to
// end by five-letter down slots at alternate sides.
inline Picture Serpentine()
{
    Picture p(MaxSide, std::string(MaxSide, '#'));
    for (int band = 0; band < 25; ++band) {
        const int r = 4 * band;
        auto set = [&](int x, int y) { p[y][band % 2 ? 98 - x : x] = '.'; };
        for (int x = 0; x + 2 <= 98; x += 4)
            for (int i = 0; i < 3; ++i)
                set(x + i, r);
        for (int x = 2; x + 2 <= 96; x += 4)
            for (int i = 0; i < 3; ++i)
                set(x + i, r + 2);
        for (int x = 2; x <= 96; x += 2)
            set(x, r + 1);
        if (band < 24)
            for (int y = r + 1; y <= r + 3; ++y)
                set(98, y);
    }
    return p;
}

// A clock under the test's control; it moves on by Step at every reading.
struct ScriptedProgress : ProgressServices {
    double Now = 0;
    double Step = 0;
    int Readings = 0;
    std::vector<std::int32_t> Shown;
    int Dispatches = 0;
    std::function<void()> OnDispatch;

    double Clock() override
    {
        ++Readings;
        Now += Step;
        return Now;
    }
    void ShowCount(std::int32_t count) override { Shown.push_back(count); }
    void DispatchPending(FillState&) override
    {
        ++Dispatches;
        if (OnDispatch)
            OnDispatch();
    }
};

// Every test starts from an empty dictionary and a fresh fill state.
class FillerTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }

    static void Fresh()
    {
        TestWords().Clear();
        StateSlot() = std::make_unique<FillState>(JobWords::From(TestWords()));
    }
};

} // namespace quill::testing
