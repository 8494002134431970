// What a fill tells the user, and the facts about a grid that decide how
// to fill it: its fixed letters and how densely its cells are checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/WordList.h"
#include "filler/FillRun.h"
#include "grid/Grid.h"

namespace quill {

// "Easy", "Normal", "Hard", "Smart".
std::string MethodName(std::int32_t method);

struct FillSummary {
    std::int32_t Method = MethodHard;
    double Seconds = 0;  // the whole fill, restarts included
    int Words = 0;       // entries of two or more letters in the grid
    // Measured against the word lists in use, when there are any.
    std::optional<FillQuality> Quality;
};

// The summary of a fill that said yes, from the filled grid; with lists,
// the entries' scores too (an entry no list holds counts as 0).
FillSummary Summarise(const FillResult& result, const Grid& filled, double seconds,
                      const WordLists* lists = nullptr);
// What the window's outcome box and the command line both say:
// "Hard filled 72 words in 3.4 seconds." and, with scores, a second line
// "Word quality: mean score 47; lowest: OSES 20, PKG 20."
std::string DescribeFill(const FillSummary& summary);
// The answers of the grid's entries of two or more letters, across first;
// a rebus cell gives all its letters.
std::vector<std::string> EntryAnswers(const Grid& g);

// Cells inside the grid holding a letter marked fixed.
int CountFixed(const Grid& g);
// Takes the fixed marks off every cell (and a floating block's).
void ClearFixedMarks(Grid& g);
// The share of letter cells that lie in both an across and a down entry;
// 0 without letter cells. Every cell of an American grid is checked (1).
double CheckedShare(const Grid& g);
// A grid where Smart is the method to use: nearly every cell checked.
bool IsDense(const Grid& g);

} // namespace quill
