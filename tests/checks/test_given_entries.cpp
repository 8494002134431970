#include "checks/GivenEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../files/GridText.h"

namespace quill {
namespace {

// Capital letters are given (fixed), small ones were placed by a fill.
std::unique_ptr<Grid> Given(const std::vector<std::string>& rows)
{
    std::vector<std::string> upper = rows;
    for (std::string& r : upper)
        std::transform(r.begin(), r.end(), r.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    auto g = gridtext::MakeGrid(upper);
    for (int y = 0; y < g->RowCount; ++y)
        for (int x = 0; x < g->ColCount; ++x)
            g->Fixed[x][y] = rows[y][x] >= 'A' && rows[y][x] <= 'Z';
    return g;
}

std::string Named(const std::vector<std::string>& rows, const std::set<std::string>& list)
{
    const auto g = Given(rows);
    return DescribeGivenEntries(
        GivenEntriesToName(*g, [&list](std::string_view w) { return list.count(std::string(w)) > 0; }));
}

TEST(GivenEntries, OnlyWholeGivenEntriesOutsideTheListsOrOfTwoLettersAreNamed)
{
    const std::set<std::string> list = {"AC", "BD", "CD", "CAT", "ACT"};
    const struct {
        std::vector<std::string> rows;
        std::string named;
    } cases[] = {
        // Two typed letters that no list holds: the stray "word" is named.
        {{"AB###", "..###", "#####", "#####", "#####"}, "Not in the word lists: AB (1 Across)"},
        // Listed, but two letters all the same.
        {{"CD###", "#####", "#####", "#####", "#####"}, "Two letters only: CD (1 Across)"},
        // A three-letter theme entry the list lacks, a listed one, and down
        // entries made partly of filled letters.
        {{"DOG##", "ct###", "#####", "CAT##", "#####"}, "Not in the word lists: DOG (1 Across)"},
        // Filled letters are the lists' own business.
        {{"ab###", "#####", "#####", "#####", "#####"}, ""},
        {{"Ab###", "#####", "#####", "#####", "#####"}, ""},
        // Both directions, in number order, each kind on its line.
        {{"XY###", "Z####", "#####", "#####", "#####"},
         "Not in the word lists: XY (1 Across), XZ (1 Down)"},
        {{"CD###", "O####", "T####", "#####", "BD###"},
         "Not in the word lists: COT (1 Down)\nTwo letters only: CD (1 Across), BD (2 Across)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Named(c.rows, list), c.named) << c.rows[0];
}

} // namespace
} // namespace quill
