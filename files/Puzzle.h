// What a crossword carries beyond its grid: the properties and the clued
// entries. Plain values, so the file formats and the windows share them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "grid/Grid.h"

namespace quill {

// All text is UTF-8.
struct PuzzleInfo {
    std::string Title, Author, Copyright, Notes;
    // Solving-app fields kept so that a puzzle goes out as it came in: the
    // layout is diagramless (no blocks shown to the solver), the timer
    // ("seconds,state", empty for none), and .puz text in UTF-8 (version
    // 2.0) rather than Windows-1252.
    bool Diagramless = false;
    std::string Timer{};
    bool Utf8Text = false;
    bool operator==(const PuzzleInfo&) const = default;
};

// One numbered slot of the grid and its clue.
struct Entry {
    int Number = 0;
    bool Across = true;
    int X = 0, Y = 0, Length = 0;
    std::string Answer;  // '?' for an empty cell
    std::string Clue;
    bool Draft = false;  // the clue was drafted from a definition and not edited since
    bool operator==(const Entry&) const = default;
};

// The slots of the grid as it is shown (a floating block where it floats),
// numbered row by row: a letter cell starting an across or down run of two
// or more letter cells takes the next number. Ordered by number, across
// before down.
std::vector<Entry> Entries(const Grid& g);
// The entry's answer as its cells spell it: a rebus cell gives all its
// letters, where Answer holds one letter a cell.
std::string SpelledAnswer(const Grid& g, const Entry& e);

// Clue texts keyed by what makes an entry the same entry: its cells and answer.
struct ClueSet {
    using Key = std::tuple<int, int, bool, int, std::string>;  // x, y, across, length, answer
    std::map<Key, std::string> Clues;
    // The clues drafted from a definition that no one has edited since.
    std::set<Key> Drafts;

    static Key KeyOf(const Entry& e) { return {e.X, e.Y, e.Across, e.Length, e.Answer}; }
    void Add(const Entry& e)
    {
        Clues[KeyOf(e)] = e.Clue;
        if (e.Draft)
            Drafts.insert(KeyOf(e));
        else
            Drafts.erase(KeyOf(e));
    }
    // The clue of an entry with the same cells and answer, or null.
    const std::string* Find(const Entry& e) const;
    bool IsDraft(const Entry& e) const { return Drafts.count(KeyOf(e)) > 0; }
    // Drafts with text, as the file keeps them.
    int DraftCount() const;
};

// Gives each entry of after the clue of the entry of before with the same
// start, direction, length and answer; the others get an empty clue.
void CarryClues(const std::vector<Entry>& before, std::vector<Entry>& after);

// Gives each entry the clue of the entry of withClues with the same start
// and direction (an empty one when there is none).
void TakeClues(std::vector<Entry>& entries, const std::vector<Entry>& withClues);

// Converts between UTF-8 and ISO-8859-1. Characters beyond it, and bytes
// that are no UTF-8, become '?'; *lost counts them when given. An ellipsis
// becomes "...".
std::string Utf8ToLatin1(const std::string& s, int* lost = nullptr);
std::string Latin1ToUtf8(const std::string& s);
// The same for Windows-1252, the code page of .puz text: its 0x80..0x9F
// hold curly quotes, dashes and the euro sign. The five bytes it leaves
// undefined stand for the control characters of the same number, both ways.
std::string Utf8ToCp1252(const std::string& s, int* lost = nullptr);
std::string Cp1252ToUtf8(const std::string& s);
bool IsValidUtf8(const std::string& s);
// The text with every byte that is no UTF-8 replaced by '?'.
std::string ValidUtf8(const std::string& s);

} // namespace quill
