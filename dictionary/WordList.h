// Word lists as constructors keep them. Each line of a list is one of
//   WORD / definition       (as dic.txt)
//   WORD;SCORE              (score 0 to 100; "WORD;SCORE / definition" too)
//   WORD                    (one entry a line; the list's default score)
// Letters are folded to upper case and spaces, hyphens and apostrophes
// inside an entry dropped (hot dog stand -> HOTDOGSTAND); an entry holding
// anything else the grid cannot hold is skipped and reported.
//
// Several lists merge in order: a word takes the score of the first list
// holding it, so a personal list put first overrides the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

class PatternIndex;
struct LoadReport;

constexpr int MaxWordScore = 100;
constexpr int DefaultListScore = 50;    // of a plain entry or a "WORD / definition" line
constexpr int DefaultMinimumScore = 30;  // below it Smart leaves a word out
// Entries kept of one list; later ones are counted as left out.
constexpr std::int32_t MaxListEntries = 2000000;
// A list file larger than this is refused rather than read into memory.
constexpr std::uint64_t MaxListFileBytes = std::uint64_t{1} << 30;

struct ListReport {
    std::int32_t Entries = 0;  // kept, duplicates included
    // Entries with a byte the grid cannot hold (digits, other punctuation,
    // control bytes, letters beyond A to Z), skipped.
    std::int32_t Skipped = 0;
    std::string FirstSkipped;          // as written; bytes below 32 as \xNN
    std::int32_t FirstSkippedLine = 0;  // 1-based; 0 when there is none
    // WORD;SCORE lines whose score is not a whole number from 0 to 100.
    std::int32_t BadScores = 0;
    std::string FirstBadScore;
    std::int32_t FirstBadScoreLine = 0;
    std::int32_t LeftOut = 0;  // past MaxListEntries
};

// One list as read, entries in file order.
class WordList {
public:
    // The text of a whole file; CR, LF and CR LF end a line, byte 26 ends
    // the text.
    void Parse(std::string bytes, int defaultScore = DefaultListScore);
    // Throws DictionaryError naming what went wrong ("File not found").
    void Load(const std::string& path, int defaultScore = DefaultListScore);

    std::int32_t Size() const { return static_cast<std::int32_t>(items_.size()); }
    std::string_view Word(std::int32_t i) const { return {words_.data() + items_[i].word, items_[i].len}; }
    int Score(std::int32_t i) const { return items_[i].score; }
    // Whether the line was "WORD / definition" (its definition may be empty).
    bool HasDefinition(std::int32_t i) const { return items_[i].hasDef; }
    std::string_view Definition(std::int32_t i) const
    {
        return {bytes_.data() + items_[i].def, items_[i].defLen};
    }
    const ListReport& Report() const { return report_; }
    std::size_t MemoryBytes() const;

private:
    struct Item {
        std::uint32_t word = 0;  // into words_
        std::uint32_t def = 0;   // into bytes_
        std::uint32_t defLen = 0;
        std::uint16_t len = 0;
        std::uint8_t score = 0;
        bool hasDef = false;
    };
    const char* ParseCommon(const char* p, const char* end);
    void ParseLine(const char* b, const char* e, std::int32_t line);
    void Skip(std::int32_t& count, std::string& first, std::int32_t& firstLine, std::string_view text,
              std::int32_t line);

    std::string bytes_;  // the file as read: definitions point into it
    std::string words_;  // folded words back to back
    std::vector<Item> items_;
    int defaultScore_ = DefaultListScore;
    ListReport report_;
};

// A word folded as a list entry is: upper case, spaces, hyphens and
// apostrophes dropped. Empty when it holds anything else.
std::string FoldEntry(std::string_view text);

// Several lists merged in order.
class WordLists {
public:
    void Clear();
    // Appends a list below those already added; call Finish after the last.
    void Add(WordList list, std::string name);
    void Finish();

    std::int32_t ListCount() const { return static_cast<std::int32_t>(lists_.size()); }
    const WordList& List(std::int32_t i) const { return lists_[i]; }
    const std::string& Name(std::int32_t i) const { return names_[i]; }

    // Distinct words over every list.
    std::int32_t Size() const { return static_cast<std::int32_t>(owners_.size()); }
    // The score of the first list holding the word; -1 when none does.
    int ScoreOf(std::string_view word) const;
    // The list whose entry speaks for the word (the first holding it), or -1.
    std::int32_t OwnerOf(std::string_view word) const;

    // The words of 2 to 40 letters scored at least minScore, best score
    // first, equal scores in list order. Smart's order of preference.
    void BuildIndex(int minScore, PatternIndex& out) const;
    // Words of 2 to 40 letters scored at least minScore.
    std::int32_t CountAtLeast(int minScore) const;
    std::size_t MemoryBytes() const;

private:
    struct Ref {
        std::int32_t list;
        std::int32_t item;
    };
    std::string_view Text(const Ref& r) const { return lists_[r.list].Word(r.item); }
    std::int64_t Find(std::string_view word) const;
    std::int64_t Find(std::string_view word, std::uint64_t hash) const;

    std::vector<WordList> lists_;
    std::vector<std::string> names_;
    std::vector<Ref> owners_;           // first entry of each distinct word, in list order
    // Slots: a tag of the word's hash (never 0) above its index into owners_; 0 empty.
    std::vector<std::uint64_t> table_;
};

// The quality of a fill: its words' count and mean score and the lowest
// scored, e.g. "78 words, mean score 47; lowest: OSES 20, PKG 20". A word
// no list holds counts as 0.
struct FillQuality {
    std::int32_t Words = 0;
    double MeanScore = 0;
    std::vector<std::pair<std::string, int>> Lowest;  // lowest first, then alphabetical
    std::int32_t Below(int score) const;
    std::vector<int> Scores;
    std::string Text() const;
    // Text without the word count: "mean score 47; lowest: OSES 20, PKG 20".
    std::string ScoreText() const;
};
FillQuality MeasureFill(const std::vector<std::string>& answers, const WordLists& lists, int lowest = 5);

} // namespace quill

namespace quill {

// One list of a set: where it is, whether it takes part, and the score of
// its entries that give none.
struct ListSource {
    std::string Path;
    bool Enabled = true;
    int DefaultScore = DefaultListScore;
};

struct ListLoad {
    std::string Path;
    ListReport Report;
    std::string Error;  // why it could not be read; empty when it was
};

// Sets the word's score in the personal list at path (a WORD;SCORE list),
// replacing the line that holds the word or adding one, and creating the
// file and its folder when needed. The file is written whole through a
// temporary file. False with why when the word holds no letter or a byte
// the grid cannot hold, or the file cannot be written.
bool SetPersonalScore(const std::string& path, const std::string& word, int score, std::string& why);

// The lowest minimum that still keeps out the words never to be used.
constexpr int LowestMinimumScore = 1;

} // namespace quill
