/*
 * Works on one word slot of a crossword grid: which words fit it, what each does to the rest, and
 * which letters its cells can still take. A slot is built from a grid entry and carries its
 * pattern. Candidates turns that pattern into index words, MarkViability probes them, and TryFills
 * runs whole fills for the first that came out Ok, so the three are called in that order. A
 * candidate's Id refers to the index it came from, so the probe must be built on the same index. A
 * slot is a snapshot: look it up again once the grid has changed.
 */
#include "assist/FillAssist.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

#include "dictionary/PatternIndex.h"
#include "dictionary/WordList.h"
#include "files/Puzzle.h"
#include "filler/FillJob.h"
#include "filler/FillMethods.h"
#include "filler/SmartFill.h"
#include "grid/Grid.h"

namespace quill {

namespace {

using Mask = std::uint32_t;  // bit i: the letter 'A' + i
// Bits 0 to 25 set, 0x3FFFFFF: the starting value of a cell that no slot has narrowed yet.
constexpr Mask AllLetters = (Mask{1} << 26) - 1;

AssistSlot FromEntry(const Grid& g, const Entry& e)
{
    // The values go in by position, in the order AssistSlot declares its fields; a field added or
    // moved there has to be matched here.
    AssistSlot s{e.Number, e.Across, e.X, e.Y, e.Length, SpelledAnswer(g, e), {}};
    // Starts is filled only where letters and cells differ in number. Cells T, EA and R spell
    // TEAR, four letters in three cells, so Starts becomes 0, 1, 3 and Width(1) is 3 - 1 = 2. A
    // cell without a rebus counts as one letter.
    if (static_cast<int>(s.Pattern.size()) != e.Length)
        for (int i = 0, at = 0; i < e.Length; ++i) {
            s.Starts.push_back(at);
            at += static_cast<int>(std::max<std::size_t>(g.GetRebus(e.Across ? e.X + i : e.X, e.Across ? e.Y : e.Y + i).size(), 1));
        }
    return s;
}

// The letters each position of a run can take by its own pattern alone;
// all empty when no word fits.
std::vector<Mask> RunLetters(const PatternIndex& words, const std::string& pattern, std::vector<std::uint64_t>& bits)
{
    const int n = static_cast<int>(pattern.size());
    std::vector<Mask> out(pattern.size(), 0);
    // A length with no words returns here, before p is filled; p has room for MaxWordLen letters.
    if (words.Count(n) == 0)
        return out;
    std::uint8_t p[MaxWordLen];
    for (int i = 0; i < n; ++i)
        p[i] = pattern[i] == '?' ? Blank : static_cast<std::uint8_t>(pattern[i]);
    // bits is the caller's scratch space, sized and cleared again for each run, so one vector
    // serves slots of different lengths.
    bits.assign(static_cast<std::size_t>(words.Blocks(n)), 0);
    if (words.Match(p, n, bits.data()) == 0)
        return out;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 26; ++c) {
            // This is the set of words with the letter at place i, and bits is the set that fits
            // the pattern; a single word in both proves the letter possible. With CAT and COT in
            // the index, C?T gives place 1 the bits 0 and 14, and place 0 just bit 2.
            const std::uint64_t* b = words.Bits(n, i, static_cast<std::uint8_t>('A' + c));
            if (!b)
                continue;
            for (int k = 0; k < words.Blocks(n); ++k)
                if (bits[k] & b[k]) {
                    out[i] |= Mask{1} << c;
                    break;
                }
        }
    return out;
}

std::string LettersOf(Mask m)
{
    std::string s;
    // Going from bit 0 upward gives alphabetical order: bits 0 and 14 become AO.
    for (int c = 0; c < 26; ++c)
        if (m & (Mask{1} << c))
            s += static_cast<char>('A' + c);
    return s;
}

// The filter as the user typed it, upper case, spaces dropped.
std::string Folded(std::string_view filter)
{
    std::string f;
    // toupper is undefined for negative values, which the bytes of non-ASCII input can have as
    // plain char; hence the cast.
    for (const char c : filter)
        if (c != ' ')
            f += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return f;
}

bool Passes(std::string_view word, const std::string& filter)
{
    if (filter.empty())
        return true;
    if (filter.find_first_of("?.") == std::string::npos)
        return word.find(filter) != std::string_view::npos;
    if (filter.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (filter[i] != '?' && filter[i] != '.' && filter[i] != word[i])
            return false;
    return true;
}

} // namespace

std::string AssistSlot::Name() const { return std::to_string(Number) + (Across ? " Across" : " Down"); }

bool AssistSlot::Contains(int x, int y) const
{
    // The far end is excluded: an across slot at X 3 with Length 5 holds columns 3 to 7.
    return Across ? (y == Y && x >= X && x < X + Length) : (x == X && y >= Y && y < Y + Length);
}

int AssistSlot::FirstOpenCell() const
{
    // i counts cells while At(i) counts letters, so the result is a grid offset even after a rebus
    // cell. The size check covers a pattern too short for its cells.
    for (int i = 0; i < Length; ++i)
        if (At(i) < static_cast<int>(Pattern.size()) && Pattern[static_cast<std::size_t>(At(i))] == '?')
            return i;
    return -1;
}

std::optional<AssistSlot> SlotByName(const Grid& g, std::string_view name, std::string& why)
{
    std::size_t i = 0;
    while (i < name.size() && name[i] == ' ')
        ++i;
    int number = 0;
    const std::size_t digits = i;
    // The limit keeps number from overflowing. For 1234567a the loop ends at 123456, and the rest,
    // 7a, lands in dir, where it matches no direction and the name is refused.
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && number < 100000)
        number = number * 10 + (name[i++] - '0');
    std::string dir;
    for (; i < name.size(); ++i)
        if (name[i] != ' ')
            dir += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    const bool across = dir == "a" || dir == "across";
    const bool down = dir == "d" || dir == "down";
    // A name without digits leaves number at 0, so it is refused here just like a typed 0.
    if (i == digits || number == 0 || (!across && !down)) {
        why = "slot '" + std::string(name) + "' is not a number and a direction, such as '17 Across' or '4 Down'";
        return std::nullopt;
    }
    for (const Entry& e : Entries(g))
        if (e.Number == number && e.Across == across)
            return FromEntry(g, e);
    why = "the grid has no slot " + std::to_string(number) + (across ? " Across" : " Down");
    return std::nullopt;
}

std::optional<AssistSlot> SlotThrough(const Grid& g, int x, int y, bool across)
{
    for (const Entry& e : Entries(g))
        if (e.Across == across) {
            // Contains needs a slot, so each entry in this direction is turned into one until a
            // match turns up.
            const AssistSlot s = FromEntry(g, e);
            if (s.Contains(x, y))
                return s;
        }
    return std::nullopt;
}

std::optional<AssistSlot> NextOpenSlot(const Grid& g, const AssistSlot& after)
{
    // order holds pointers into entries, so entries has to stay alive and unchanged while order is
    // used.
    const std::vector<Entry> entries = Entries(g);
    // Across entries in number order, then the down ones.
    std::vector<const Entry*> order;
    for (const bool across : {true, false})
        for (const Entry& e : entries)
            if (e.Across == across)
                order.push_back(&e);
    // If the grid no longer has the slot, at stays 0 and the search begins at the second slot.
    std::size_t at = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]->Number == after.Number && order[i]->Across == after.Across)
            at = i;
    // k runs from 1 to the full size, so the starting slot itself is looked at last. With 10 slots
    // and at 8, the order is 9, 0, 1 and so on up to 8. An empty order skips the loop, and with it
    // the division by zero.
    for (std::size_t k = 1; k <= order.size(); ++k) {
        const Entry& e = *order[(at + k) % order.size()];
        if (e.Answer.find('?') != std::string::npos)
            return FromEntry(g, e);
    }
    return std::nullopt;
}

const char* MarkName(WordMark m)
{
    switch (m) {
    case WordMark::None: return "";
    case WordMark::Ok: return "ok";
    case WordMark::Dead: return "dead";
    case WordMark::Fills: return "fills";
    case WordMark::NoFill: return "nofill";
    case WordMark::Open: return "open";
    }
    return "";
}

std::vector<Candidate> Candidates(const Grid& g, const AssistSlot& slot, const PatternIndex& words,
                                  const WordLists& lists, std::string_view filter)
{
    std::vector<Candidate> out;
    const int n = static_cast<int>(slot.Pattern.size());
    if (words.Count(n) == 0)
        return out;
    std::uint8_t p[MaxWordLen];
    for (int i = 0; i < n; ++i)
        p[i] = slot.Pattern[i] == '?' ? Blank : static_cast<std::uint8_t>(slot.Pattern[i]);
    std::vector<std::uint64_t> bits(static_cast<std::size_t>(words.Blocks(n)));
    const int count = words.Match(p, n, bits.data());
    const std::string f = Folded(filter);
    out.reserve(f.empty() ? static_cast<std::size_t>(count) : 64);
    for (int b = 0; b < words.Blocks(n); ++b)
        for (std::uint64_t v = bits[b]; v; v &= v - 1) {
            // Each pass takes the lowest set bit and v &= v - 1 then clears it, so ids rise and
            // the index's order is kept. Bit 5 of block 2 is word 2 * 64 + 5 = 133.
            const int id = b * 64 + __builtin_ctzll(v);
            const std::string_view w(reinterpret_cast<const char*>(words.Text(n, id)), n);
            if (!Passes(w, f))
                continue;
            // A negative score means that no list gave one; the default then takes its place.
            const int score = lists.ListCount() > 0 ? lists.ScoreOf(w) : -1;
            out.push_back({std::string(w), score < 0 ? DefaultListScore : score, id, WordMark::None});
        }
    (void)g;
    return out;
}

bool MarkViability(SmartProbe& probe, const AssistSlot& slot, std::vector<Candidate>& candidates, std::size_t enough,
                   const std::function<void(std::size_t)>& progress)
{
    // A full slot is no open slot of the probe's: its one word stands already.
    if (!slot.Open()) {
        for (Candidate& c : candidates)
            c.Mark = probe.Consistent() ? WordMark::Ok : WordMark::Dead;
        return !probe.Stopped();
    }
    // A letter that alone empties some slot rules out every word with it
    // there; one probe a letter spares most of the dead words theirs.
    enum : std::uint8_t { Untried, Lives, Kills };
    const int n = static_cast<int>(slot.Pattern.size());
    // One row of 26 letters for each place: C at place 2 is entry 2 * 26 + 2 = 54. Each entry is
    // probed at most once, whatever the number of words that share it.
    std::vector<std::uint8_t> letter(static_cast<std::size_t>(n) * 26, Untried);
    std::size_t keeping = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Candidate& c = candidates[i];
        if (enough && keeping >= enough)
            break;
        // Candidates 0 to i - 1 have their marks at this point; candidate i has not.
        if (progress && i % 64 == 0)
            progress(i);
        bool dead = false;
        // Given letters need no probe, as the words already match them. A character outside A to Z
        // has no entry in the table, so it is left to TryId below.
        for (int p = 0; p < n && !dead && probe.Consistent(); ++p) {
            if (slot.Pattern[p] != '?' || c.Word[p] < 'A' || c.Word[p] > 'Z')
                continue;
            std::uint8_t& known = letter[static_cast<std::size_t>(p) * 26 + (c.Word[p] - 'A')];
            if (known == Untried) {
                const SmartProbe::Outcome o = probe.TryLetter(slot.X, slot.Y, slot.Across, p, c.Word[p]);
                if (o == SmartProbe::Outcome::Stopped)
                    return false;
                known = o == SmartProbe::Outcome::Ok ? Lives : Kills;
            }
            dead = known == Kills;
        }
        SmartProbe::Outcome o = SmartProbe::Outcome::Dead;
        if (!dead) {
            // Letters that each live alone can still fail together, so a word that gets this far
            // is probed whole.
            o = probe.TryId(slot.X, slot.Y, slot.Across, c.Id);
            if (o == SmartProbe::Outcome::Stopped)
                return false;
        }
        c.Mark = o == SmartProbe::Outcome::Ok ? WordMark::Ok : WordMark::Dead;
        keeping += c.Mark == WordMark::Ok;
    }
    // This call has to come before the sort: a caller that copies marks by position relies on the
    // order it handed in.
    if (progress)
        progress(candidates.size());
    SortDeadLast(candidates);
    return true;
}

void SortDeadLast(std::vector<Candidate>& candidates)
{
    // The stable form keeps the best-first order within both groups; a plain partition could mix
    // it up.
    std::stable_partition(candidates.begin(), candidates.end(),
                          [](const Candidate& c) { return c.Mark != WordMark::Dead; });
}

namespace {

// Ends a trial fill once its time is up or the caller stops.
class TrialClock : public ProgressServices {
public:
    TrialClock(double seconds, std::atomic<bool>* stop)
        : end_(std::chrono::steady_clock::now()
               + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds))),
          stop_(stop)
    {
    }
    void DispatchPending(FillState& s) override
    {
        // Stopping works only through this call: the job's state is told to stop, and the end time
        // is looked at no more often than the fill calls in.
        if (std::chrono::steady_clock::now() > end_ || (stop_ && stop_->load()))
            s.StopState = StopPressed;
    }

private:
    std::chrono::steady_clock::time_point end_;
    std::atomic<bool>* stop_;
};

} // namespace

void TryFills(const Grid& g, const AssistSlot& slot, const PatternIndex& words, std::vector<Candidate>& candidates,
              int count, double seconds, std::atomic<bool>* stop, const std::function<void(std::size_t)>& done)
{
    // One copy of the words serves every trial.
    const JobWords snapshot = JobWords::ForSmart(words);
    int tried = 0;
    for (std::size_t i = 0; i < candidates.size() && tried < count; ++i) {
        if (stop && stop->load())
            return;
        Candidate& c = candidates[i];
        if (c.Mark != WordMark::Ok)
            continue;
        // Counts trials and not candidates, so words with another mark use up none of count.
        ++tried;
        // Each trial starts from g again, so nothing one fill wrote can reach the next.
        auto copy = std::make_unique<Grid>(g);
        copy->SelDown();
        // Every letter there stays: the fill works around them.
        for (int x = 0; x < copy->ColCount; ++x)
            for (int y = 0; y < copy->RowCount; ++y)
                if (copy->Letters[x][y] != 0 && copy->Letters[x][y] != Blank)
                    copy->Fixed[x][y] = 1;
        PlaceWord(*copy, slot, c.Word);

        // The same job as any fill: Smart with a search on every core.
        FillJobOptions options;
        options.Method = MethodSmart;
        options.Threads = 0;
        FillJob job(*copy, snapshot, options);
        job.State().SmartDispatchMs = 10;
        // The time starts when the clock is built, so it is made right before Run and the grid
        // copy is not charged to it.
        TrialClock clock(seconds, stop);
        switch (job.Run(&clock).Outcome) {
        case FillOutcome::Yes:
        case FillOutcome::NoStart:  // the word finished the grid
            c.Mark = WordMark::Fills;
            break;
        case FillOutcome::No:
            c.Mark = WordMark::NoFill;
            break;
        // Time up and a stop by the caller both end here. After a stop, done is still called for
        // this word and the next pass returns.
        case FillOutcome::Stopped:
            c.Mark = WordMark::Open;
            break;
        }
        if (done)
            done(i);
    }
}

std::vector<std::string> SlotLetters(const Grid& g, const AssistSlot& slot, const PatternIndex& words,
                                     SmartProbe& probe)
{
    std::vector<std::string> out(static_cast<std::size_t>(slot.Length));
    std::vector<std::uint64_t> bits;
    std::vector<Mask> own;
    // The probe's letter sets are used only while it is consistent, so own is worked out just for
    // the other case and stays empty otherwise.
    if (!probe.Consistent())
        own = RunLetters(words, slot.Pattern, bits);
    for (int i = 0; i < slot.Length; ++i) {
        const int x = slot.Across ? slot.X + i : slot.X, y = slot.Across ? slot.Y : slot.Y + i;
        const int at = slot.At(i);
        if (slot.Pattern[at] != '?') {
            out[i] = slot.Pattern.substr(at, slot.Width(i));
            continue;
        }
        if (probe.Consistent()) {
            for (const char c : probe.Letters(x, y))
                if (c >= 'A' && c <= 'Z')
                    out[i] += c;
            continue;
        }
        Mask m = own[at];
        if (const auto cross = SlotThrough(g, x, y, !slot.Across)) {
            const std::vector<Mask> theirs = RunLetters(words, cross->Pattern, bits);
            // The cell's offset in the crossing runs along the other axis: an across slot on row 4
            // meets a down slot that starts on row 2 in its cell 2. At then turns the cell into a
            // place in the pattern. Without a crossing, the slot's own letters stand.
            m &= theirs[cross->At(slot.Across ? y - cross->Y : x - cross->X)];
        }
        out[i] = LettersOf(m);
    }
    return out;
}

std::vector<std::pair<int, int>> DeadCells(const Grid& g, const PatternIndex& words)
{
    const int w = g.ColCount, h = g.RowCount;
    std::vector<Mask> cell(static_cast<std::size_t>(w) * h, AllLetters);
    std::vector<std::uint64_t> bits;
    for (const Entry& e : Entries(g)) {
        // A full slot has no empty cell to judge.
        if (e.Answer.find('?') == std::string::npos)
            continue;
        const AssistSlot s = FromEntry(g, e);
        const std::vector<Mask> m = RunLetters(words, s.Pattern, bits);
        for (int i = 0; i < e.Length; ++i) {
            const int x = e.Across ? e.X + i : e.X, y = e.Across ? e.Y : e.Y + i;
            // Both slots through a cell narrow the same mask. If across allows A and E (0x11) and
            // down just O (0x4000), the result is 0 and the cell is dead. A slot that no word fits
            // clears all its cells, and a cell in no slot keeps every letter.
            cell[static_cast<std::size_t>(y) * w + x] &= m[s.At(i)];
        }
    }
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (g.GetA(x, y) == Blank && cell[static_cast<std::size_t>(y) * w + x] == 0)
                out.emplace_back(x, y);
    return out;
}

void PlaceWord(Grid& g, const AssistSlot& slot, std::string_view word)
{
    // Ends early if the word is shorter than the slot, leaving the later cells as they were.
    for (int i = 0; i < slot.Length && slot.At(i) < static_cast<int>(word.size()); ++i) {
        if (slot.Width(i) > 1)
            continue;
        const int x = slot.Across ? slot.X + i : slot.X, y = slot.Across ? slot.Y : slot.Y + i;
        // The letter is taken at At(i), not at i: for TEAR in cells T, EA and R, cell 2 gets
        // letter 3, the R.
        g.Letters[x][y] = static_cast<std::uint8_t>(word[static_cast<std::size_t>(slot.At(i))]);
        g.Fixed[x][y] = 1;
    }
}

} // namespace quill
