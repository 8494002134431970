// What a constructor counts and checks before sending a grid off: its
// words, blocks and average word length, and the cells and words that
// break the usual rules. Worked out from the grid alone (no window code).
#pragma once

#include <vector>

#include "checks/GivenEntries.h"
#include "files/Puzzle.h"
#include "grid/Grid.h"
#include "grid/Symmetry.h"

namespace quill {

struct GridReport {
    int Words = 0;        // runs of two or more letter cells, across and down
    int Blocks = 0;       // blocked cells inside the grid
    int LetterCells = 0;
    int Filled = 0;       // letter cells holding a letter
    double AverageLength = 0;
    // Letter cells in fewer than two words: a solver gets them from one clue only.
    std::vector<CellXY> Unchecked;
    // Words under three letters.
    std::vector<Entry> Short;
    // Letter cells outside the largest group of letter cells joined side by
    // side: no word leads from the rest of the grid to them.
    std::vector<CellXY> CutOff;
    // The first cell of each pair the symmetry should match but does not
    // (a letter cell against a blocked one); empty when it holds.
    Symmetry Checked = Symmetry::Rotate180;
    std::vector<CellXY> Asymmetric;
    // Entries made only of given letters that no word list holds, and those
    // of two letters; only when the check was given the lists.
    std::vector<GivenEntry> Given;

    bool Clean() const
    {
        return Unchecked.empty() && Short.empty() && CutOff.empty() && Asymmetric.empty() && Given.empty();
    }
};

// The report for the grid as it shows, with the symmetry checked against s
// (none: nothing is reported broken) and, when listed is given, the given
// entries checked against the word lists.
GridReport CheckGrid(const Grid& g, Symmetry s = Symmetry::Rotate180, const WordLookup& listed = {});

} // namespace quill
