// What a crossword carries beyond its grid: the properties and the clued
// entries. Plain values, so the file formats and the windows share them.
#pragma once

#include <map>
#include <optional>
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

// An entry by its number and direction, as the grid is numbered now.
struct EntryName {
    int Number = 0;
    bool Across = true;
    std::string Text() const;  // "9 Down"
    bool operator==(const EntryName&) const = default;
};

// One numbered slot of the grid and its clue.
struct Entry {
    int Number = 0;
    bool Across = true;
    int X = 0, Y = 0, Length = 0;
    std::string Answer;  // '?' for an empty cell
    std::string Clue;
    bool Draft = false;  // the clue was drafted from a definition and not edited since
    // What the clue lists show for the number where a puzzle gave other
    // text ("1a", "*"); empty: the number.
    std::string Label{};
    // One clue over several entries: the first holds it and names the
    // others here, in order; each of the others names the first in
    // LinkedTo and has no clue of its own.
    std::vector<EntryName> Linked{};
    std::optional<EntryName> LinkedTo{};
    EntryName Name() const { return {Number, Across}; }
    bool operator==(const Entry&) const = default;
};

// What a clue list shows for the entry's number: its label, else the
// number with those of the entries its clue runs on into ("1,5", and
// "1,5D" where one lies the other way).
std::string ListNumber(const Entry& e);
// The clue as printed: on an entry a linked clue runs on into, "See 1 Across".
std::string PrintedClue(const Entry& e);
// A clue list's line as printed: "12. Clue text (5)", for a linked clue
// "1,5. Clue text (3,2)", for an entry it runs on into "5. See 1 Across".
// entries: the grid's, to find the lengths of linked ones.
std::string PrintedLine(const Entry& e, const std::vector<Entry>& entries);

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
    // Labels shown in place of numbers (Entry::Label).
    std::map<Key, std::string> Labels;
    // Linked clues: the entry holding the clue -> the entries it runs on
    // into, in order. A link holds while all its entries stand and the
    // others have no clue of their own.
    std::map<Key, std::vector<Key>> Links;

    static Key KeyOf(const Entry& e) { return {e.X, e.Y, e.Across, e.Length, e.Answer}; }
    // The entry's clue, draft mark and label (an empty label leaves one
    // given before: only files give labels).
    void Add(const Entry& e)
    {
        Clues[KeyOf(e)] = e.Clue;
        if (e.Draft)
            Drafts.insert(KeyOf(e));
        else
            Drafts.erase(KeyOf(e));
        if (!e.Label.empty())
            Labels[KeyOf(e)] = e.Label;
    }
    // What the entries carry: their clues (the empty ones left out), labels
    // and links.
    static ClueSet Of(const std::vector<Entry>& entries);
    // Gives the entries, numbered as the grid stands, their clues, draft
    // marks, labels and links.
    void Give(std::vector<Entry>& entries) const;
    bool operator==(const ClueSet&) const = default;
    // The clue of an entry with the same cells and answer, or null.
    const std::string* Find(const Entry& e) const;
    bool IsDraft(const Entry& e) const { return Drafts.count(KeyOf(e)) > 0; }
    // Drafts with text, as the file keeps them.
    int DraftCount() const;
};

// Gives each entry of after the clue of the entry of before with the same
// start, direction, length and answer; the others get an empty clue.
void CarryClues(const std::vector<Entry>& before, std::vector<Entry>& after);

// Gives each entry the clue, label and links of the entry of withClues with
// the same start and direction (none when there is none). Both lists are
// numbered from the same grid.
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
