// The fill assistant: the words of the lists in use that fit one slot,
// what placing each would do to the rest of the grid, and the letters each
// cell can still take. Built on Smart's propagation and search, so its
// answers agree with what a fill would do.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill {

class Grid;
class PatternIndex;
class SmartProbe;
class WordLists;

// One slot of the grid as the clue list numbers it. Length counts cells;
// Pattern spells the word the slot takes, which is longer where a rebus
// cell gives it several letters.
struct AssistSlot {
    int Number = 0;
    bool Across = true;
    int X = 0, Y = 0, Length = 0;
    std::string Pattern;  // '?' for an empty cell
    // Where each cell's letters start in Pattern; empty: one letter a cell.
    std::vector<int> Starts;
    std::string Name() const;  // "17 Across"
    bool Open() const { return Pattern.find('?') != std::string::npos; }
    bool Contains(int x, int y) const;
    // The place in Pattern of cell i's first letter, and its letter count.
    int At(int i) const { return Starts.empty() ? i : Starts[static_cast<std::size_t>(i)]; }
    int Width(int i) const { return (i + 1 < Length ? At(i + 1) : static_cast<int>(Pattern.size())) - At(i); }
    // The first empty cell (0-based), or -1.
    int FirstOpenCell() const;
    bool operator==(const AssistSlot&) const = default;
};

// "17 Across", "17 across", "17A", "17 d": the slot, or nothing with why
// set, naming what was asked for.
std::optional<AssistSlot> SlotByName(const Grid& g, std::string_view name, std::string& why);
// The word through a letter cell in that direction, if it has two cells or more.
std::optional<AssistSlot> SlotThrough(const Grid& g, int x, int y, bool across);
// The next slot after this one (clue order, across first, then round)
// with an empty cell; nothing when the grid is full.
std::optional<AssistSlot> NextOpenSlot(const Grid& g, const AssistSlot& after);

enum class WordMark : std::uint8_t {
    None,    // not looked at yet
    Ok,      // every open slot keeps a word after propagation
    Dead,    // some open slot loses every word
    Fills,   // a full fill of the rest was found
    NoFill,  // no fill of the rest exists
    Open,    // the try ran out of time
};
const char* MarkName(WordMark m);  // "", "ok", "dead", "fills", "nofill", "open"
// Whether placing the word keeps every crossing possible as far as known.
inline bool Keeps(WordMark m) { return m == WordMark::Ok || m == WordMark::Fills || m == WordMark::Open; }

struct Candidate {
    std::string Word;
    int Score = 0;
    int Id = -1;  // the word's number in the index it came from
    WordMark Mark = WordMark::None;
};

// The words of the index that fit the slot's letters, in the index's order
// (best first), each with its score in lists (the list default where no
// list holds it). filter narrows them: letters keep the words that hold
// them in a row; a pattern of the slot's length with ? or . for any letter
// keeps the words that agree with it. Case and spaces do not matter.
std::vector<Candidate> Candidates(const Grid& g, const AssistSlot& slot, const PatternIndex& words,
                                  const WordLists& lists, std::string_view filter = {});

// Marks the candidates Ok or Dead in their order with the probe (made from
// the grid and the index the candidates came from), the dead ones then
// last, the order otherwise kept. With `enough`, stops once that many are
// Ok: the first of the order are then the same as with all marked.
// progress(i) is called now and then with the candidates marked so far.
// False when the probe was stopped first; the marks so far stay and the
// order is left.
bool MarkViability(SmartProbe& probe, const AssistSlot& slot, std::vector<Candidate>& candidates,
                   std::size_t enough = 0, const std::function<void(std::size_t)>& progress = {});
void SortDeadLast(std::vector<Candidate>& candidates);

// Tries the first `count` candidates marked Ok for a full fill of the rest
// of the grid: the word placed, every other letter kept, Smart on a copy
// with a search on every core, `seconds` each. Marks Fills, NoFill or Open (out of time or
// stopped); done(i) is called after candidate i is marked. Returns early
// when stop is set.
void TryFills(const Grid& g, const AssistSlot& slot, const PatternIndex& words, std::vector<Candidate>& candidates,
              int count, double seconds, std::atomic<bool>* stop, const std::function<void(std::size_t)>& done = {});

// The letters each cell of the slot can still take, A to Z, after
// propagation over the whole grid (a filled cell: its letter). Where the
// grid is not consistent, by the slot's own pattern and its crossings' only.
std::vector<std::string> SlotLetters(const Grid& g, const AssistSlot& slot, const PatternIndex& words,
                                     SmartProbe& probe);

// Empty letter cells that can take no letter: with any letter there, one of
// the slots through the cell matches no word of the index.
std::vector<std::pair<int, int>> DeadCells(const Grid& g, const PatternIndex& words);

// The word into the slot's cells as fixed letters; a rebus cell keeps its
// letters, which the word holds in that place.
void PlaceWord(Grid& g, const AssistSlot& slot, std::string_view word);

} // namespace quill
