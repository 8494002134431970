// Entries the user gave whole (typed or kept theme letters) that a fill
// accepted without asking the word lists: a theme entry is often in no
// list, but a stray pair of typed letters must not pass as a word unseen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/Grid.h"

namespace quill {

class LoadedWords;

struct GivenEntry {
    int Number = 0;
    bool Across = true;
    int X = 0, Y = 0, Length = 0;
    std::string Answer;
    bool Listed = false;  // a list in use holds it (only two-letter ones are named then)
    bool operator==(const GivenEntry&) const = default;
};

// Whether a list in use holds a word of capital letters.
using WordLookup = std::function<bool(std::string_view)>;

// The entries of g whose every cell holds a fixed letter and that either no
// list holds or that have two letters (three or more is the American rule).
// In number order, across before down.
std::vector<GivenEntry> GivenEntriesToName(const Grid& g, const WordLookup& listed);

// The user's text, one line per kind, empty when there is nothing to say:
//   Not in the word lists: AB (1 Across), XYZ (4 Down)
//   Two letters only: IS (6 Down)
std::string DescribeGivenEntries(const std::vector<GivenEntry>& entries);

// The words in use as a WordLookup; it reads words as they are when called.
WordLookup LoadedWordLookup(const LoadedWords& words);

} // namespace quill
