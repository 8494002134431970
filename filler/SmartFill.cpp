// The Smart fill: slots are variables whose values are dictionary words,
// kept as bitsets over a per-seed word order. After every choice the
// letters each crossing cell can still take are propagated between the
// slots until nothing changes (arc consistency), and a word that stands in
// one slot leaves every other slot's candidates. The slot with the fewest
// candidates per recorded failure goes next (dom/wdeg), and of its first
// candidates the one that leaves its crossings the most words; the search
// restarts from the top on a growing failure budget (Luby), which keeps it
// complete: without a fill it ends with a reason. The second search of a
// portfolio, once it has probed wide, branches on cells' letters instead
// and no longer restarts: on an open grid with no fill that proof is the
// shortest.
#include "filler/SmartFill.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "dictionary/PatternIndex.h"

namespace quill {

namespace {

using Clock = std::chrono::steady_clock;
using Block = std::uint64_t;

// Failures before the first restart: the weights need a long first run to
// find the hard part of an open grid, and a run that has found it is worth
// keeping: on the most open patterns restarts after 4096 or 16384 failures
// lost more fills than they won. The budget then grows (Luby).
constexpr std::uint64_t RestartBase = 65536;
// Failures before the slots with the fewest words are probed (or the first
// restart, if sooner), and how many of them: a grid that fills at once
// never pays for it.
constexpr std::uint64_t ProbeAfter = 256;
constexpr std::size_t ProbedSlots = 4;
// The second search of a portfolio probes as many of the smallest slots as
// hold this many words together. That costs seconds, but on an open grid
// with no fill it cuts the steps of the proof about fourfold; the first
// search meanwhile goes on as alone.
constexpr int ProbedWords = 40000;
// The value choice weighs the first few candidates in the seed's order,
// which keeps the fills of easy grids near the top of the list. Once a run
// has failed as often as before probing it weighs more of them, and each
// restart another number, so that runs after a restart go other ways.
// Weighing every candidate makes every seed choose alike and fails more.
constexpr int FirstChoices = 24;
constexpr int WideChoices[] = {256, 1024, 64, 512, 128};

// A 256-bit set of letter bytes.
struct LetterSet {
    Block w[4] = {};
    void Add(std::uint8_t c) { w[c >> 6] |= Block{1} << (c & 63); }
    bool Has(std::uint8_t c) const { return (w[c >> 6] >> (c & 63)) & 1; }
    bool SubsetOf(const LetterSet& o) const
    {
        return !(w[0] & ~o.w[0]) && !(w[1] & ~o.w[1]) && !(w[2] & ~o.w[2]) && !(w[3] & ~o.w[3]);
    }
};

struct Cross {
    int slot = -1;  // the crossing open slot, or -1
    int pos = 0;    // this cell's place in it
};

struct Slot {
    int len = 0;
    bool across = true;
    int number = 0;
    int x = 0, y = 0;
    int firstCell = 0;   // into Solver::slotCells_
    int firstCross = 0;  // into Solver::crosses_
    int domain = 0;      // first block in Solver::dom_
    int blocks = 0;
    int count = 0;       // candidates left
    double weight = 1;   // failures it took part in
    std::uint64_t savedAt = 0;
    std::uint32_t version = 1;   // changes with the candidates
    std::uint32_t restored = 0;  // changes when an undo gives candidates back
};

struct TrailEntry {
    int slot;
    int count;
    std::size_t data;  // first saved block in trailData_
    int block;         // -1: the whole domain was saved; else just this block
};

// A word in a slot, or with pos >= 0 the letter c at that place of it.
struct Decision {
    int slot;
    int word;
    std::size_t trailMark;
    int pos = -1;
    std::uint8_t c = 0;
};

// A slot holding a word.
struct Lit {
    int slot;
    int word;
};

// Words that cannot all stand at once: ngLits_[first .. first + size).
struct Nogood {
    int first;
    int size;
};

// A word ruled out of a slot below `depth` decisions.
struct Refutation {
    int depth;
    int slot;
    int word;
};

std::string Direction(bool across) { return across ? "Across" : "Down"; }

// The Luby sequence 1 1 2 1 1 2 4 ...: restart budgets that keep growing.
std::uint64_t Luby(std::uint64_t i)
{
    for (;;) {
        std::uint64_t k = 1;
        while ((std::uint64_t{1} << k) - 1 < i)
            ++k;
        if ((std::uint64_t{1} << k) - 1 == i)
            return std::uint64_t{1} << (k - 1);
        i -= (std::uint64_t{1} << (k - 1)) - 1;
    }
}

class Solver;

// What the searches of one run share. The nogoods are read and written
// only at restarts, under the lock: a size, then (slot, word) pairs, the
// words numbered as in the options' list.
struct Shared {
    explicit Shared(const SmartOptions& o) : opts(o) {}
    const SmartOptions& opts;
    // The words of the lengths the grid needs in the run seed's order of
    // preference; one copy for every search, since a list may be large.
    PatternIndex own;
    // The words the searches use: own, or the list itself where its order
    // is kept (probes), which spares the copy.
    const PatternIndex* words = &own;
    std::vector<std::vector<std::uint8_t>> letters;  // (length, position) -> bytes present
    std::vector<int> toBase[MaxWordLen + 1];    // this order's word -> the list's
    std::vector<int> fromBase[MaxWordLen + 1];  // and back
    std::atomic<bool> decided{false};
    std::vector<Solver*> solvers;
    std::mutex nogoodLock;
    std::vector<int> nogoods;
};

// The words of a length best first, shaken by the seed: a word's key is
// the logarithm of its place in the list plus noise, so good words still
// come early while every seed gives another fill.
void BuildLetters(Shared& sh, const bool (&need)[MaxWordLen + 1])
{
    sh.letters.assign((MaxWordLen + 1) * MaxWordLen, {});
    for (int n = MinWordLen; n <= MaxWordLen; ++n)
        if (need[n])
            for (int p = 0; p < n; ++p)
                for (int c = 0; c < 256; ++c)
                    if (sh.words->Bits(n, p, static_cast<std::uint8_t>(c)))
                        sh.letters[n * MaxWordLen + p].push_back(static_cast<std::uint8_t>(c));
}

void BuildOrder(Shared& sh, const PatternIndex& base, std::uint32_t seed, const bool (&need)[MaxWordLen + 1])
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> noise(0.0, 1.6);
    std::vector<std::string_view> order;
    std::vector<std::pair<double, int>> keyed;
    for (int n = MinWordLen; n <= MaxWordLen; ++n) {
        if (!need[n])
            continue;
        keyed.clear();
        for (int id = 0; id < base.Count(n); ++id)
            keyed.emplace_back(std::log1p(id) + noise(rng), id);
        std::sort(keyed.begin(), keyed.end());
        sh.toBase[n].resize(keyed.size());
        sh.fromBase[n].resize(keyed.size());
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            order.emplace_back(reinterpret_cast<const char*>(base.Text(n, keyed[i].second)), n);
            sh.toBase[n][i] = keyed[i].second;
            sh.fromBase[n][keyed[i].second] = static_cast<int>(i);
        }
    }
    // The base index numbers each text once, so the order holds no repeats.
    sh.own.BuildDistinct(order);
    sh.words = &sh.own;
    BuildLetters(sh, need);
}

// A search's own seed: the run's seed for the first, so one thread repeats it.
std::uint32_t SearchSeed(std::uint32_t seed, int index)
{
    if (index == 0)
        return seed;
    std::seed_seq mix{seed, static_cast<std::uint32_t>(index)};
    std::uint32_t out = 0;
    mix.generate(&out, &out + 1);
    return out;
}

class Solver {
public:
    Solver(Grid& g, Shared& shared, int index)
        : g_(g), shared_(shared), index_(index), seed_(SearchSeed(shared.opts.Seed, index)),
          base_(*shared.opts.Words), words_(*shared.words), letters_(shared.letters), toBase_(shared.toBase),
          fromBase_(shared.fromBase), rng_(seed_)
    {
    }

    SmartResult Run();
    std::uint64_t Steps() const { return steps_.load(std::memory_order_relaxed); }

    // Probes: the grid made consistent once, then words tried one by one.
    bool Prepare();  // false when some slot keeps no word, or on a stop
    bool WasStopped() const { return stopped_; }
    int FindSlot(int x, int y, bool across) const;
    int WordOf(int s, std::string_view word) const;
    SmartProbe::Outcome Probe(int s, int word);
    SmartProbe::Outcome ProbeLetter(int s, int p, std::uint8_t c);
    LetterSet CellLetters(int x, int y);

private:
    SmartProbe::Outcome Settle(std::size_t mark, bool ok);
    bool Setup(SmartResult& r);
    bool IsLetter(int x, int y) const { return g_.InGrid(x, y) && g_.Letters[x][y] != 0; }
    int CellId(int x, int y) const { return x * MaxSide + y; }

    void Number();
    void FindSlots();
    bool CheckLengths(SmartResult& r);
    bool InitDomains(SmartResult& r);
    void LinkCrossings();

    std::string Pattern(const Slot& s) const;
    std::string Name(const Slot& s) const { return std::to_string(s.number) + " " + Direction(s.across); }

    Block* Dom(int s) { return dom_.data() + slots_[s].domain; }
    void Save(int s);
    void Recount(int s);
    bool Restrict(int s, const Block* mask);  // false: no candidate left
    bool RemoveWord(int s, int word);
    bool Assign(int s, int word);
    const LetterSet& LettersAt(int s, int p);
    bool Propagate();
    void Undo(std::size_t mark);
    int Pick();
    int FirstWord(int s);
    int ChooseWord(int s, int considered);
    int ChooseCell(int s);
    void Blame(int s) { slots_[s].weight += 1; }
    bool Has(Lit l) { return (Dom(l.slot)[l.word / 64] >> (l.word % 64)) & 1; }
    bool IsTrue(Lit l) { return slots_[l.slot].count == 1 && Has(l); }
    bool WatchNogoods(int s, int word);
    bool AddNogood(Lit* lits, int n);
    bool Learn(const std::vector<Decision>& stack);
    void ClearQueues();
    void DropTopTrail();
    bool ProbeSlot(int s);
    bool ProbeSmallest(bool wide);  // wide: up to ProbedWords, else ProbedSlots

    void WriteGrid();
    bool Dispatch();
    void CountStep() { steps_.store(steps_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }

    Grid& g_;
    Shared& shared_;
    const int index_;
    std::uint32_t seed_;
    const PatternIndex& base_;
    std::atomic<std::uint64_t> steps_{0};

    std::uint16_t numbers_[MaxSide][MaxSide] = {};
    std::vector<Slot> slots_;        // open slots: those with an empty cell
    std::vector<int> slotCells_;     // cell ids of each slot, in order
    // Beside slotCells_: the letter that stays at each place, 0 none. A
    // rebus cell takes one place a letter, its id repeated.
    std::vector<std::uint8_t> slotGiven_;
    std::vector<Cross> crosses_;     // one per cell of each slot
    std::vector<LetterSet> letterCache_;  // one per cell of each slot
    std::vector<std::uint32_t> letterVersion_;  // the slot's version it was made for
    std::vector<std::uint32_t> letterRestored_;  // the slot's restore count then
    // Per slot cell and letter, the block where a candidate with the letter
    // there was last found: mostly it still holds one.
    std::vector<std::uint16_t> residue_;
    std::vector<int> usedWords_[MaxWordLen + 1];  // words of complete slots
    std::vector<int> sameLength_[MaxWordLen + 1];  // open slots by length
    std::vector<std::uint8_t> given_;  // cell id -> letter that stays, 0 none

    const PatternIndex& words_;
    const std::vector<std::vector<std::uint8_t>>& letters_;
    const std::vector<int> (&toBase_)[MaxWordLen + 1];
    const std::vector<int> (&fromBase_)[MaxWordLen + 1];
    std::mt19937 rng_;

    std::vector<Block> dom_;
    std::vector<Block> scratch_;
    std::vector<Block> union_;  // what the words of a probed slot leave
    std::vector<Block> probeWords_;
    std::vector<int> dropped_;  // by probing, for the others: as shared nogoods
    std::vector<float> supportScratch_ = std::vector<float>(MaxWordLen * 256);
    std::vector<Block> trailData_;
    std::vector<TrailEntry> trail_;
    std::uint64_t epoch_ = 1;
    std::vector<int> queue_;
    std::vector<char> queued_;
    std::vector<int> singles_;

    std::vector<Lit> ngLits_;
    std::vector<Nogood> nogoods_;
    std::vector<std::vector<int>> watches_;  // slot -> nogoods watching a word of it
    std::vector<Refutation> refuted_;        // on the current branch, by depth
    std::size_t imported_ = 0;  // shared nogoods seen so far
    std::vector<Lit> learnt_;
    int wiped_ = -1;  // the slot that ran out of candidates last
    std::uint64_t pops_ = 0;
    bool stopped_ = false;  // the user stopped the run inside a propagation

    Clock::time_point lastDispatch_;
};

void Solver::Number()
{
    std::uint16_t n = 0;
    for (int y = 0; y < g_.RowCount; ++y)
        for (int x = 0; x < g_.ColCount; ++x) {
            if (!IsLetter(x, y))
                continue;
            const bool across = !IsLetter(x - 1, y) && IsLetter(x + 1, y);
            const bool down = !IsLetter(x, y - 1) && IsLetter(x, y + 1);
            if (across || down)
                numbers_[x][y] = ++n;
        }
}

void Solver::FindSlots()
{
    given_.assign(MaxSide * MaxSide, 0);
    for (int x = 0; x < g_.ColCount; ++x)
        for (int y = 0; y < g_.RowCount; ++y)
            if (IsLetter(x, y) && g_.Letters[x][y] != Blank)
                given_[CellId(x, y)] = g_.Letters[x][y];

    for (int dir = 0; dir < 2; ++dir) {
        const bool across = dir == 0;
        const int dx = across ? 1 : 0, dy = across ? 0 : 1;
        for (int y = 0; y < g_.RowCount; ++y)
            for (int x = 0; x < g_.ColCount; ++x) {
                if (!IsLetter(x, y) || IsLetter(x - dx, y - dy) || !IsLetter(x + dx, y + dy))
                    continue;
                const std::size_t first = slotCells_.size();
                bool open = false;
                for (int cx = x, cy = y; IsLetter(cx, cy); cx += dx, cy += dy) {
                    const std::string_view rebus = g_.GetRebus(cx, cy);
                    for (std::size_t k = 0; k < std::max<std::size_t>(rebus.size(), 1); ++k) {
                        slotCells_.push_back(CellId(cx, cy));
                        slotGiven_.push_back(rebus.empty() ? given_[CellId(cx, cy)] : rebus[k]);
                    }
                    open = open || g_.Letters[cx][cy] == Blank;
                }
                const int len = static_cast<int>(slotCells_.size() - first);
                const std::uint8_t* text = slotGiven_.data() + first;
                if (!open) {
                    // A finished word stays; the fill must not repeat it.
                    if (len <= MaxWordLen) {
                        const int id = base_.Find(text, len);
                        if (id >= 0)
                            usedWords_[len].push_back(id);
                    }
                    slotCells_.resize(first);
                    slotGiven_.resize(first);
                    continue;
                }
                Slot s;
                s.len = len;
                s.across = across;
                s.number = numbers_[x][y];
                s.x = x;
                s.y = y;
                s.firstCell = static_cast<int>(first);
                slots_.push_back(s);
            }
    }
}

std::string Solver::Pattern(const Slot& s) const
{
    std::string p;
    for (int i = 0; i < s.len; ++i) {
        const std::uint8_t c = slotGiven_[s.firstCell + i];
        p += c ? static_cast<char>(c) : '?';
    }
    return p;
}

bool Solver::CheckLengths(SmartResult& r)
{
    const PatternIndex& base = base_;
    for (const Slot& s : slots_)
        if (base.Count(s.len) == 0) {
            r.Outcome = SmartOutcome::No;
            r.Reason = "No " + std::to_string(s.len) + "-letter words in the dictionary (" + Name(s) + ").";
            return false;
        }
    return true;
}

bool Solver::InitDomains(SmartResult& r)
{
    std::size_t total = 0;
    int maxBlocks = 0;
    for (Slot& s : slots_) {
        s.blocks = words_.Blocks(s.len);
        s.domain = static_cast<int>(total);
        total += s.blocks;
        maxBlocks = std::max(maxBlocks, s.blocks);
    }
    dom_.assign(total, 0);
    scratch_.assign(static_cast<std::size_t>(maxBlocks) * 2 + 1, 0);
    queued_.assign(slots_.size(), 0);
    trailData_.reserve(total * 8);

    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        Slot& s = slots_[i];
        std::uint8_t pattern[MaxWordLen];
        for (int p = 0; p < s.len; ++p) {
            const std::uint8_t c = slotGiven_[s.firstCell + p];
            pattern[p] = c ? c : Blank;
        }
        s.count = words_.Match(pattern, s.len, Dom(i));
        // Words that finished slots hold are taken.
        const PatternIndex& base = base_;
        for (int id : usedWords_[s.len]) {
            const int mine = words_.Find(base.Text(s.len, id), s.len);
            if (mine >= 0)
                Dom(i)[mine / 64] &= ~(Block{1} << (mine % 64));
        }
        Recount(i);
        if (s.count == 0) {
            r.Outcome = SmartOutcome::No;
            r.Reason = "No " + std::to_string(s.len) + "-letter word fits " + Name(s) + ": " + Pattern(s) + ".";
            return false;
        }
        sameLength_[s.len].push_back(i);
    }
    return true;
}

void Solver::LinkCrossings()
{
    // Cell id -> (slot, position) for across and for down.
    std::vector<Cross> byCell[2];
    byCell[0].assign(MaxSide * MaxSide, Cross{});
    byCell[1].assign(MaxSide * MaxSide, Cross{});
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Slot& s = slots_[i];
        for (int p = 0; p < s.len; ++p)
            byCell[s.across ? 0 : 1][slotCells_[s.firstCell + p]] = Cross{i, p};
    }
    crosses_.assign(slotCells_.size(), Cross{});
    letterCache_.assign(slotCells_.size(), LetterSet{});
    letterVersion_.assign(slotCells_.size(), 0);
    residue_.assign(slotCells_.size() * 256, 0);
    letterRestored_.assign(slotCells_.size(), 0);
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        Slot& s = slots_[i];
        s.firstCross = s.firstCell;
        for (int p = 0; p < s.len; ++p) {
            // A given letter is already in both patterns: nothing to pass on.
            if (!slotGiven_[s.firstCell + p])
                crosses_[s.firstCell + p] = byCell[s.across ? 1 : 0][slotCells_[s.firstCell + p]];
        }
    }
}

void Solver::Save(int s)
{
    Slot& slot = slots_[s];
    if (slot.savedAt == epoch_)
        return;
    slot.savedAt = epoch_;
    trail_.push_back({s, slot.count, trailData_.size(), -1});
    const Block* d = Dom(s);
    trailData_.insert(trailData_.end(), d, d + slot.blocks);
}

void Solver::Recount(int s)
{
    const Block* d = Dom(s);
    int n = 0;
    for (int i = 0; i < slots_[s].blocks; ++i)
        n += __builtin_popcountll(d[i]);
    slots_[s].count = n;
}

void Solver::Undo(std::size_t mark)
{
    while (trail_.size() > mark) {
        const TrailEntry e = trail_.back();
        trail_.pop_back();
        Slot& s = slots_[e.slot];
        if (e.block < 0)
            std::memcpy(Dom(e.slot), trailData_.data() + e.data, sizeof(Block) * s.blocks);
        else
            Dom(e.slot)[e.block] = trailData_[e.data];
        s.count = e.count;
        ++s.version;
        ++s.restored;
        trailData_.resize(e.data);
    }
    // Later changes at the level we are back on must be saved afresh.
    ++epoch_;
}

bool Solver::Restrict(int s, const Block* mask)
{
    Slot& slot = slots_[s];
    Block* d = Dom(s);
    bool changed = false;
    for (int i = 0; i < slot.blocks; ++i)
        if (d[i] & ~mask[i]) {
            changed = true;
            break;
        }
    if (!changed)
        return true;
    Save(s);
    const int before = slot.count;
    int n = 0;
    for (int i = 0; i < slot.blocks; ++i) {
        d[i] &= mask[i];
        n += __builtin_popcountll(d[i]);
    }
    slot.count = n;
    ++slot.version;
    if (n == 0) {
        wiped_ = s;
        return false;
    }
    if (!queued_[s]) {
        queued_[s] = 1;
        queue_.push_back(s);
    }
    if (n == 1 && before > 1)
        singles_.push_back(s);
    return true;
}

// Taking one word out rarely changes the letters a slot offers its
// crossings; only when it does is the slot queued and its letters redone.
// Words taken by other slots leave hundreds of slots this way at once.
bool Solver::RemoveWord(int s, int word)
{
    Slot& slot = slots_[s];
    Block* d = Dom(s);
    const Block bit = Block{1} << (word % 64);
    if (!(d[word / 64] & bit))
        return true;
    if (slot.count == 1) {
        wiped_ = s;
        return false;
    }
    // One block is all that changes: save just that, unless the whole
    // domain is saved at this level already.
    if (slot.savedAt != epoch_) {
        trail_.push_back({s, slot.count, trailData_.size(), word / 64});
        trailData_.push_back(d[word / 64]);
    }
    d[word / 64] &= ~bit;
    if (--slot.count == 1)
        singles_.push_back(s);
    const std::uint8_t* text = words_.Text(slot.len, word);
    for (int p = 0; p < slot.len; ++p) {
        if (crosses_[slot.firstCross + p].slot < 0)
            continue;
        const Block* bits = words_.Bits(slot.len, p, text[p]);
        bool held = false;
        for (int b = 0; b < slot.blocks && !held; ++b)
            held = (d[b] & bits[b]) != 0;
        if (!held) {
            ++slot.version;
            if (!queued_[s]) {
                queued_[s] = 1;
                queue_.push_back(s);
            }
            break;
        }
    }
    return true;
}

bool Solver::Assign(int s, int word)
{
    Block* mask = scratch_.data();
    std::fill(mask, mask + slots_[s].blocks, Block{0});
    mask[word / 64] = Block{1} << (word % 64);
    if (slots_[s].count == 1)
        return true;
    return Restrict(s, mask);
}

// The letters the candidates hold at one place: by walking the candidates
// when they are few, else by testing each letter's bitset against them.
const LetterSet& Solver::LettersAt(int s, int p)
{
    const Slot& slot = slots_[s];
    const int at = slot.firstCell + p;
    LetterSet& out = letterCache_[at];
    if (letterVersion_[at] == slot.version)
        return out;
    // Candidates only went since the cache was made: its letters are all
    // that can still be there, so only they need testing.
    const bool shrunk = letterVersion_[at] != 0 && letterRestored_[at] == slot.restored;
    letterVersion_[at] = slot.version;
    letterRestored_[at] = slot.restored;
    const Block* d = Dom(s);
    if (slot.count <= 2 * slot.blocks) {
        // One walk over the candidates gives every place's letters; with
        // more than about two a block, testing letters is quicker.
        LetterSet* all = &letterCache_[slot.firstCell];
        for (int q = 0; q < slot.len; ++q) {
            all[q] = LetterSet{};
            letterVersion_[slot.firstCell + q] = slot.version;
            letterRestored_[slot.firstCell + q] = slot.restored;
        }
        for (int b = 0; b < slot.blocks; ++b)
            for (Block v = d[b]; v; v &= v - 1) {
                const std::uint8_t* text = words_.Text(slot.len, b * 64 + __builtin_ctzll(v));
                for (int q = 0; q < slot.len; ++q)
                    all[q].Add(text[q]);
            }
        return out;
    }
    // Four blocks a test: fewer branches on a letter that has gone.
    std::uint16_t* residue = residue_.data() + static_cast<std::size_t>(at) * 256;
    auto holds = [&](std::uint8_t c) {
        const Block* bits = words_.Bits(slot.len, p, c);
        std::uint16_t& r = residue[c];
        if (r < slot.blocks && (d[r] & bits[r]))
            return true;
        int b = 0;
        for (; b + 4 <= slot.blocks; b += 4)
            if ((d[b] & bits[b]) | (d[b + 1] & bits[b + 1]) | (d[b + 2] & bits[b + 2]) | (d[b + 3] & bits[b + 3])) {
                while (!(d[b] & bits[b]))
                    ++b;
                r = static_cast<std::uint16_t>(b);
                return true;
            }
        for (; b < slot.blocks; ++b)
            if (d[b] & bits[b]) {
                r = static_cast<std::uint16_t>(b);
                return true;
            }
        return false;
    };
    if (shrunk) {
        LetterSet kept;
        for (int i = 0; i < 4; ++i)
            for (Block v = out.w[i]; v; v &= v - 1) {
                const auto c = static_cast<std::uint8_t>(i * 64 + __builtin_ctzll(v));
                if (holds(c))
                    kept.Add(c);
            }
        out = kept;
        return out;
    }
    out = LetterSet{};
    for (const std::uint8_t c : letters_[slot.len * MaxWordLen + p])
        if (holds(c))
            out.Add(c);
    return out;
}

bool Solver::Propagate()
{
    for (;;) {
        // A word that stands alone in a slot leaves every other slot.
        while (!singles_.empty()) {
            const int s = singles_.back();
            singles_.pop_back();
            if (slots_[s].count != 1)
                continue;
            const int word = FirstWord(s);
            if (!watches_[s].empty() && !WatchNogoods(s, word))
                return false;
            for (int t : sameLength_[slots_[s].len]) {
                if (t != s && !RemoveWord(t, word)) {
                    Blame(t);
                    Blame(s);
                    return false;
                }
                if ((++pops_ & 255) == 0 && !Dispatch()) {
                    stopped_ = true;
                    return false;
                }
            }
        }
        if (queue_.empty())
            return true;
        // A long propagation on a large grid still lets the user stop it.
        if ((++pops_ & 255) == 0 && !Dispatch()) {
            stopped_ = true;
            return false;
        }
        const int s = queue_.back();
        queue_.pop_back();
        queued_[s] = 0;
        const Slot& slot = slots_[s];
        for (int p = 0; p < slot.len; ++p) {
            const Cross c = crosses_[slot.firstCross + p];
            if (c.slot < 0)
                continue;
            const LetterSet& mine = LettersAt(s, p);
            const LetterSet& theirs = LettersAt(c.slot, c.pos);
            if (theirs.SubsetOf(mine))
                continue;
            const Slot& t = slots_[c.slot];
            Block* mask = scratch_.data() + t.blocks;
            // Build the mask from whichever side has fewer letters: the ones
            // kept, or the ones to drop (the others are gone already).
            int keep = 0, drop = 0;
            for (const std::uint8_t ch : letters_[t.len * MaxWordLen + c.pos])
                if (theirs.Has(ch))
                    ++(mine.Has(ch) ? keep : drop);
            const bool byKept = keep <= drop;
            std::fill(mask, mask + t.blocks, Block{0});
            for (const std::uint8_t ch : letters_[t.len * MaxWordLen + c.pos])
                if (theirs.Has(ch) && mine.Has(ch) == byKept) {
                    const Block* bits = words_.Bits(t.len, c.pos, ch);
                    for (int b = 0; b < t.blocks; ++b)
                        mask[b] |= bits[b];
                }
            if (!byKept)
                for (int b = 0; b < t.blocks; ++b)
                    mask[b] = ~mask[b];
            if (!Restrict(c.slot, mask)) {
                Blame(c.slot);
                Blame(s);
                return false;
            }
        }
    }
}

// Slot s now holds only `word`: a nogood with every other word standing
// rules its last word out. Two words of each nogood are watched, neither
// standing while another can be; a watch moves only when its word stands.
bool Solver::WatchNogoods(int s, int word)
{
    std::vector<int>& list = watches_[s];
    for (std::size_t i = 0; i < list.size();) {
        const int c = list[i];
        Lit* l = ngLits_.data() + nogoods_[c].first;
        const int n = nogoods_[c].size;
        if (l[0].slot == s)
            std::swap(l[0], l[1]);
        if (l[1].word != word || !Has(l[0])) {
            ++i;  // a word of it cannot stand: nothing to do
            continue;
        }
        int k = 2;
        while (k < n && IsTrue(l[k]))
            ++k;
        if (k < n) {
            std::swap(l[1], l[k]);
            watches_[l[1].slot].push_back(c);
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        if (!RemoveWord(l[0].slot, l[0].word)) {
            Blame(l[0].slot);
            Blame(s);
            return false;
        }
        ++i;
    }
    return true;
}

// At the top of the search: false when the nogood leaves no fill.
bool Solver::AddNogood(Lit* l, int n)
{
    int open = 0;
    for (int i = 0; i < n; ++i) {
        if (!Has(l[i]))
            return true;  // can never hold
        if (!IsTrue(l[i]))
            std::swap(l[i], l[open++]);
    }
    if (open == 0)
        return false;
    if (open == 1)
        return RemoveWord(l[0].slot, l[0].word);
    const int first = static_cast<int>(ngLits_.size());
    ngLits_.insert(ngLits_.end(), l, l + n);
    nogoods_.push_back({first, n});
    watches_[l[0].slot].push_back(static_cast<int>(nogoods_.size()) - 1);
    watches_[l[1].slot].push_back(static_cast<int>(nogoods_.size()) - 1);
    return true;
}

// At a restart, before going back to the top: every word ruled out of a
// slot on this branch was ruled out by the decisions above it alone, so
// those decisions with that word make a nogood. They are kept, shared with
// the other searches and theirs taken in, so later runs never repeat the
// work. False when what is known leaves no fill.
bool Solver::Learn(const std::vector<Decision>& stack)
{
    std::vector<int> mine;
    mine.swap(dropped_);
    for (const Refutation& r : refuted_) {
        mine.push_back(r.depth + 1);
        for (int i = 0; i <= r.depth; ++i) {
            const Lit l = i < r.depth ? Lit{stack[i].slot, stack[i].word} : Lit{r.slot, r.word};
            mine.push_back(l.slot);
            mine.push_back(toBase_[slots_[l.slot].len][l.word]);
        }
    }
    refuted_.clear();
    Undo(stack.empty() ? trail_.size() : stack.front().trailMark);
    queue_.clear();
    std::fill(queued_.begin(), queued_.end(), 0);
    singles_.clear();

    std::vector<int> theirs;
    if (shared_.solvers.size() > 1) {
        const std::lock_guard lock(shared_.nogoodLock);
        theirs.assign(shared_.nogoods.begin() + static_cast<std::ptrdiff_t>(imported_), shared_.nogoods.end());
        shared_.nogoods.insert(shared_.nogoods.end(), mine.begin(), mine.end());
        imported_ = shared_.nogoods.size();
    }
    for (const std::vector<int>* from : {&mine, &theirs})
        for (std::size_t at = 0; at < from->size();) {
            const int n = (*from)[at++];
            learnt_.clear();
            for (int i = 0; i < n; ++i, at += 2) {
                const int slot = (*from)[at];
                learnt_.push_back({slot, fromBase_[slots_[slot].len][(*from)[at + 1]]});
            }
            if (!AddNogood(learnt_.data(), n))
                return false;
        }
    if (!Propagate())
        return false;
    DropTopTrail();
    return true;
}

// Nothing is undone past the top of the search: what the trail holds for
// it is dead weight that would pile up over restarts and probes.
void Solver::DropTopTrail()
{
    trail_.clear();
    trailData_.clear();
}

void Solver::ClearQueues()
{
    queue_.clear();
    std::fill(queued_.begin(), queued_.end(), 0);
    singles_.clear();
}

// Every word of slot s is placed in turn on the top level and propagated.
// A word that leaves some slot without words goes; so does any word of
// another slot that no surviving word of s leaves standing. Both follow
// from propagation alone, so they hold for every fill. False when no fill
// is left (or on a stop).
bool Solver::ProbeSlot(int s)
{
    const Slot& slot = slots_[s];
    probeWords_.assign(Dom(s), Dom(s) + slot.blocks);
    std::fill(union_.begin(), union_.end(), Block{0});
    bool any = false;
    for (int b = 0; b < slot.blocks; ++b)
        for (Block v = probeWords_[b]; v; v &= v - 1) {
            const int word = b * 64 + __builtin_ctzll(v);
            if (!Has(Lit{s, word}))
                continue;
            const std::size_t mark = trail_.size();
            ++epoch_;
            const bool ok = Assign(s, word) && Propagate();
            if (ok) {
                any = true;
                for (std::size_t i = 0; i < dom_.size(); ++i)
                    union_[i] |= dom_[i];
            }
            Undo(mark);
            ClearQueues();
            if (stopped_)
                return false;
            if (!ok) {
                ++epoch_;
                if (!RemoveWord(s, word) || !Propagate())
                    return false;
            }
        }
    if (!any)
        return false;
    ++epoch_;
    for (int t = 0; t < static_cast<int>(slots_.size()); ++t)
        if (t != s && !Restrict(t, union_.data() + slots_[t].domain))
            return false;
    return Propagate();
}

// Probes the slots with the fewest words, which on an open grid are the
// long ones that hold the hard part. What goes is passed to the other
// searches as one-word nogoods at their next restart.
bool Solver::ProbeSmallest(bool wide)
{
    union_.assign(dom_.size(), 0);
    const std::vector<Block> before = dom_;
    std::vector<std::pair<int, int>> order;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
        if (slots_[i].count > 1)
            order.emplace_back(slots_[i].count, i);
    std::sort(order.begin(), order.end());
    if (!wide && order.size() > ProbedSlots)
        order.resize(ProbedSlots);
    int words = ProbedWords;
    for (const auto& [count, s] : order) {
        if (wide && (words -= slots_[s].count) < 0)
            break;
        if (slots_[s].count > 1 && !ProbeSlot(s))
            return false;
    }
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Slot& slot = slots_[i];
        for (int b = 0; b < slot.blocks; ++b)
            for (Block v = before[slot.domain + b] & ~dom_[slot.domain + b]; v; v &= v - 1) {
                dropped_.push_back(1);
                dropped_.push_back(i);
                dropped_.push_back(toBase_[slot.len][b * 64 + __builtin_ctzll(v)]);
            }
    }
    DropTopTrail();
    return true;
}

int Solver::FirstWord(int s)
{
    const Block* d = Dom(s);
    for (int b = 0; b < slots_[s].blocks; ++b)
        if (d[b])
            return b * 64 + __builtin_ctzll(d[b]);
    return -1;
}

// Among the first candidates in this seed's order, the one that leaves the
// crossing slots the most words: the product of, at each crossed cell, how
// many of the crossing slot's candidates hold the word's letter there.
int Solver::ChooseWord(int s, int considered)
{
    const Slot& slot = slots_[s];
    // support[p][c]: the crossing slot's candidates with letter c at the crossing.
    float* support = supportScratch_.data();
    bool crossed[MaxWordLen] = {};
    for (int p = 0; p < slot.len; ++p) {
        const Cross c = crosses_[slot.firstCross + p];
        if (c.slot < 0)
            continue;
        crossed[p] = true;
        const Slot& t = slots_[c.slot];
        const Block* dt = Dom(c.slot);
        const LetterSet& mine = LettersAt(s, p);
        for (const std::uint8_t ch : letters_[t.len * MaxWordLen + c.pos]) {
            if (!mine.Has(ch))
                continue;
            const Block* bits = words_.Bits(t.len, c.pos, ch);
            int n = 0;
            for (int b = 0; b < t.blocks; ++b)
                n += __builtin_popcountll(dt[b] & bits[b]);
            support[p * 256 + ch] = n > 0 ? std::log(static_cast<float>(n)) : -1e9f;
        }
    }
    const Block* d = Dom(s);
    int best = -1, seen = 0;
    float bestScore = 0;
    for (int b = 0; b < slot.blocks && seen < considered; ++b)
        for (Block v = d[b]; v && seen < considered; v &= v - 1, ++seen) {
            const int id = b * 64 + __builtin_ctzll(v);
            const std::uint8_t* text = words_.Text(slot.len, id);
            float score = 0;
            for (int p = 0; p < slot.len; ++p)
                if (crossed[p])
                    score += support[p * 256 + text[p]];
            // The other searches of a portfolio share the order: they
            // differ in how they weigh the first candidates.
            if (index_ > 0)
                score += std::uniform_real_distribution<float>(0.0f, 1.5f)(rng_);
            if (best < 0 || score > bestScore) {
                best = id;
                bestScore = score;
            }
        }
    return best;
}

// The place of slot s with the fewest letters, more than one: the choice
// there splits its candidates and those of the crossing slot most finely.
int Solver::ChooseCell(int s)
{
    int best = -1, fewest = 0;
    for (int p = 0; p < slots_[s].len; ++p) {
        const LetterSet& l = LettersAt(s, p);
        const int n = __builtin_popcountll(l.w[0]) + __builtin_popcountll(l.w[1]) + __builtin_popcountll(l.w[2])
            + __builtin_popcountll(l.w[3]);
        if (n > 1 && (best < 0 || n < fewest)) {
            best = p;
            fewest = n;
        }
    }
    return best;
}

int Solver::Pick()
{
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Slot& s = slots_[i];
        if (s.count <= 1)
            continue;
        const double score = s.count / s.weight;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

void Solver::WriteGrid()
{
    for (const Slot& s : slots_)
        for (int p = 0; p < s.len; ++p) {
            const int cell = slotCells_[s.firstCell + p];
            g_.Letters[cell / MaxSide][cell % MaxSide] = given_[cell] ? given_[cell] : Blank;
        }
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Slot& s = slots_[i];
        if (s.count != 1)
            continue;
        const std::uint8_t* text = words_.Text(s.len, FirstWord(i));
        for (int p = 0; p < s.len; ++p) {
            const int cell = slotCells_[s.firstCell + p];
            if (!slotGiven_[s.firstCell + p])  // a rebus cell keeps its first letter
                g_.Letters[cell / MaxSide][cell % MaxSide] = text[p];
        }
    }
}

// Shows the words placed so far (the first search only) and sees whether
// the run goes on; true to go on.
bool Solver::Dispatch()
{
    const SmartOptions& o = shared_.opts;
    auto goOn = [&] {
        return !shared_.decided.load(std::memory_order_relaxed)
            && !(o.Stop && o.Stop->load(std::memory_order_relaxed)) && !(o.MaxSteps && Steps() >= o.MaxSteps);
    };
    if (!goOn())
        return false;
    if (index_ != 0 || !o.Progress)
        return true;
    const auto now = Clock::now();
    if (now - lastDispatch_ < std::chrono::milliseconds(o.ProgressMs))
        return true;
    lastDispatch_ = now;
    WriteGrid();
    SmartProgress p;
    for (const Solver* s : shared_.solvers)
        p.Steps += s->Steps();
    p.Picture = &g_;
    o.Progress(p);
    return goOn();
}

// The open slots, their candidates and crossings, every slot queued for
// the first propagation. False with r's outcome set when there is nothing
// to fill or some slot has no candidate from the start.
bool Solver::Setup(SmartResult& r)
{
    Number();
    FindSlots();
    if (slots_.empty()) {
        r.Outcome = SmartOutcome::NothingToFill;
        return false;
    }
    if (!CheckLengths(r) || !InitDomains(r))
        return false;
    LinkCrossings();
    watches_.assign(slots_.size(), {});

    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        queued_[i] = 1;
        queue_.push_back(i);
        if (slots_[i].count == 1)
            singles_.push_back(i);
    }
    return true;
}

bool Solver::Prepare()
{
    lastDispatch_ = Clock::now();
    SmartResult r;
    if (!Setup(r))
        return r.Outcome == SmartOutcome::NothingToFill;
    return Propagate();
}

int Solver::FindSlot(int x, int y, bool across) const
{
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
        if (slots_[i].x == x && slots_[i].y == y && slots_[i].across == across)
            return i;
    return -1;
}

int Solver::WordOf(int s, std::string_view word) const
{
    if (static_cast<int>(word.size()) != slots_[s].len)
        return -1;
    return words_.Find(reinterpret_cast<const std::uint8_t*>(word.data()), slots_[s].len);
}

// Propagation is monotone: a word the first propagation took out leaves
// some slot empty when placed, so it needs no trying.
SmartProbe::Outcome Solver::Probe(int s, int word)
{
    if (!Dispatch()) {
        stopped_ = true;
        return SmartProbe::Outcome::Stopped;
    }
    if (word < 0 || word >= slots_[s].blocks * 64 || !Has(Lit{s, word}))
        return SmartProbe::Outcome::Dead;
    const std::size_t mark = trail_.size();
    ++epoch_;
    const bool ok = Assign(s, word) && Propagate();
    return Settle(mark, ok);
}

// The slot keeps only its words with c at p.
SmartProbe::Outcome Solver::ProbeLetter(int s, int p, std::uint8_t c)
{
    if (!Dispatch()) {
        stopped_ = true;
        return SmartProbe::Outcome::Stopped;
    }
    const Block* bits = words_.Bits(slots_[s].len, p, c);
    if (!bits)
        return SmartProbe::Outcome::Dead;
    const std::size_t mark = trail_.size();
    ++epoch_;
    const bool ok = Restrict(s, bits) && Propagate();
    return Settle(mark, ok);
}

// Back to the state before a probe.
SmartProbe::Outcome Solver::Settle(std::size_t mark, bool ok)
{
    Undo(mark);
    queue_.clear();
    std::fill(queued_.begin(), queued_.end(), 0);
    singles_.clear();
    if (stopped_)
        return SmartProbe::Outcome::Stopped;
    return ok ? SmartProbe::Outcome::Ok : SmartProbe::Outcome::Dead;
}

LetterSet Solver::CellLetters(int x, int y)
{
    const int cell = CellId(x, y);
    LetterSet out;
    bool first = true;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Slot& s = slots_[i];
        for (int p = 0; p < s.len; ++p)
            if (slotCells_[s.firstCell + p] == cell) {
                const LetterSet& l = LettersAt(i, p);
                if (first)
                    out = l;
                else
                    for (int k = 0; k < 4; ++k)
                        out.w[k] &= l.w[k];
                first = false;
            }
    }
    return out;
}

SmartResult Solver::Run()
{
    SmartResult r;
    const auto begin = Clock::now();
    lastDispatch_ = begin;
    auto finish = [&](SmartOutcome o) {
        r.Outcome = o;
        r.Seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        r.Steps = Steps();
        return r;
    };

    if (!Setup(r))
        return finish(r.Outcome);
    auto noFill = [&] {
        const Slot* worst = wiped_ >= 0 ? &slots_[wiped_] : &slots_[0];
        for (const Slot& s : slots_)
            if (s.weight > worst->weight)
                worst = &s;
        r.Reason = "No fill exists with this dictionary. Every try ran out of words at " + Name(*worst) + " ("
            + Pattern(*worst) + ") and the slots crossing it: more blocks or other letters there may let it fill.";
        WriteGrid();
        return finish(SmartOutcome::No);
    };
    if (!Propagate())
        return stopped_ ? finish(SmartOutcome::Stopped) : noFill();

    std::vector<Decision> stack;
    stack.reserve(slots_.size() + 1);
    // Each search of a portfolio restarts to a rhythm of its own: 1, 1/16,
    // 4, 1/256, 16 ... times the first budget. Short runs find fills of
    // open grids sooner; long ones let the weights find the core of a "no".
    const std::uint64_t first = shared_.opts.FirstRestart > 0 ? shared_.opts.FirstRestart : RestartBase;
    std::uint64_t base = first;
    if (index_ % 2)
        base = std::max<std::uint64_t>(base >> std::min(4 * ((index_ + 1) / 2), 60), 16);
    else
        base <<= std::min(2 * (index_ / 2), 16);
    // Branching on letters: the other branch rules out every candidate
    // with that letter at once, which a proof needs, not a fill. It never
    // restarts, as its refutations are not nogoods over words.
    bool letters = shared_.opts.Letters;
    constexpr std::uint64_t Never = ~std::uint64_t{0};
    std::uint64_t failures = 0, restarts = 0, budget = letters ? Never : base * Luby(1);
    std::uint64_t failed = 0;  // over every restart
    // The first two searches probe, once the grid has shown it does not
    // fill at once: the first a few slots, the second many, after which
    // it goes on by letters.
    bool probed = index_ > 1 || letters;

    for (;;) {
        // The clock is cheap beside a step: a Stop is seen within one.
        if (!Dispatch())
            return finish(SmartOutcome::Stopped);

        const int s = Pick();
        if (s < 0) {
            WriteGrid();
            return finish(SmartOutcome::Yes);
        }
        const bool probe = !probed && failures >= std::min(ProbeAfter, first);
        if (failures >= budget || probe) {
            // Back to the top; what was learnt there and the slots' weights stay.
            if (!Learn(stack))
                return stopped_ ? finish(SmartOutcome::Stopped) : noFill();
            stack.clear();
            if (probe) {
                // The run goes on with the same budget.
                probed = true;
                if (!ProbeSmallest(index_ == 1))
                    return stopped_ ? finish(SmartOutcome::Stopped) : noFill();
                if (index_ == 1) {
                    letters = true;
                    budget = Never;
                }
                continue;
            }
            failures = 0;
            budget = base * Luby(++restarts + 1);
            continue;
        }

        const int considered = failed < ProbeAfter ? FirstChoices : WideChoices[restarts % std::size(WideChoices)];
        const int word = ChooseWord(s, considered);
        // By letters: the best word's letter at the finest place.
        const int pos = letters ? ChooseCell(s) : -1;
        CountStep();
        ++epoch_;
        bool ok;
        if (pos >= 0) {
            const std::uint8_t c = words_.Text(slots_[s].len, word)[pos];
            stack.push_back({s, word, trail_.size(), pos, c});
            ok = Restrict(s, words_.Bits(slots_[s].len, pos, c)) && Propagate();
        } else {
            stack.push_back({s, word, trail_.size()});
            ok = Assign(s, word) && Propagate();
        }
        while (!ok) {
            if (stopped_)
                return finish(SmartOutcome::Stopped);
            ++failures;
            ++failed;
            queue_.clear();
            std::fill(queued_.begin(), queued_.end(), 0);
            singles_.clear();
            if (stack.empty())
                return noFill();
            const Decision d = stack.back();
            stack.pop_back();
            Undo(d.trailMark);
            const int depth = static_cast<int>(stack.size());
            while (!refuted_.empty() && refuted_.back().depth > depth)
                refuted_.pop_back();
            if (d.pos >= 0) {
                // The other branch: any letter but that one there.
                const Slot& slot = slots_[d.slot];
                const Block* bits = words_.Bits(slot.len, d.pos, d.c);
                Block* mask = scratch_.data();
                for (int b = 0; b < slot.blocks; ++b)
                    mask[b] = ~bits[b];
                ok = Restrict(d.slot, mask) && Propagate();
            } else {
                refuted_.push_back({depth, d.slot, d.word});
                // The other branch: this slot holds any word but that one.
                ok = RemoveWord(d.slot, d.word) && Propagate();
            }
            if (!stopped_ && !Dispatch())
                return finish(SmartOutcome::Stopped);
        }
    }
}

} // namespace

struct SmartProbe::Impl {
    Impl(const Grid& g, const PatternIndex& words, std::atomic<bool>* stop)
        : grid(std::make_unique<Grid>(g)), opts(words), shared(opts)
    {
        grid->SelDown();
        opts.Threads = 1;
        opts.Stop = stop;
        bool need[MaxWordLen + 1];
        std::fill(std::begin(need), std::end(need), true);
        shared.words = &words;
        BuildLetters(shared, need);
        solver = std::make_unique<Solver>(*grid, shared, 0);
        shared.solvers.push_back(solver.get());
    }
    std::unique_ptr<Grid> grid;
    SmartOptions opts;
    Shared shared;
    std::unique_ptr<Solver> solver;
    bool consistent = false;
};

SmartProbe::SmartProbe(const Grid& g, const PatternIndex& words, std::atomic<bool>* stop)
    : impl_(std::make_unique<Impl>(g, words, stop))
{
    impl_->consistent = impl_->solver->Prepare();
}

SmartProbe::~SmartProbe() = default;

bool SmartProbe::Consistent() const { return impl_->consistent; }
bool SmartProbe::Stopped() const { return impl_->solver->WasStopped(); }

std::string SmartProbe::Letters(int x, int y)
{
    std::string out;
    if (!impl_->consistent)
        return out;
    const LetterSet l = impl_->solver->CellLetters(x, y);
    for (int c = 0; c < 256; ++c)
        if (l.Has(static_cast<std::uint8_t>(c)))
            out += static_cast<char>(c);
    return out;
}

SmartProbe::Outcome SmartProbe::Try(int x, int y, bool across, std::string_view word)
{
    Solver& s = *impl_->solver;
    if (s.WasStopped())
        return Outcome::Stopped;
    if (!impl_->consistent)
        return Outcome::Dead;
    const int slot = s.FindSlot(x, y, across);
    if (slot < 0)
        return Outcome::Dead;
    return s.Probe(slot, s.WordOf(slot, word));
}

SmartProbe::Outcome SmartProbe::TryLetter(int x, int y, bool across, int pos, char letter)
{
    Solver& s = *impl_->solver;
    if (s.WasStopped())
        return Outcome::Stopped;
    if (!impl_->consistent)
        return Outcome::Dead;
    const int slot = s.FindSlot(x, y, across);
    if (slot < 0)
        return Outcome::Dead;
    return s.ProbeLetter(slot, pos, static_cast<std::uint8_t>(letter));
}

SmartProbe::Outcome SmartProbe::TryId(int x, int y, bool across, int id)
{
    Solver& s = *impl_->solver;
    if (s.WasStopped())
        return Outcome::Stopped;
    if (!impl_->consistent)
        return Outcome::Dead;
    const int slot = s.FindSlot(x, y, across);
    if (slot < 0)
        return Outcome::Dead;
    return s.Probe(slot, id);
}

SmartResult SmartFill(Grid& g, const SmartOptions& options)
{
    const auto begin = Clock::now();
    g.SelDown();
    const FillRegion* region = options.Region ? &*options.Region : nullptr;
    auto inScope = [&](int x, int y) {
        return !region
            || (x >= std::min(region->X1, region->X2) && x <= std::max(region->X1, region->X2)
                && y >= std::min(region->Y1, region->Y2) && y <= std::max(region->Y1, region->Y2));
    };
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y)
            if (g.Letters[x][y] != 0 && g.Letters[x][y] != Blank && !g.IsFixed(x, y) && g.GetRebus(x, y).empty()
                && inScope(x, y))
                g.Letters[x][y] = Blank;

    int threads = options.Threads;
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, 256);

    // The lengths of the slots with an empty cell.
    bool need[MaxWordLen + 1] = {};
    auto letter = [&](int x, int y) { return g.InGrid(x, y) && g.Letters[x][y] != 0; };
    for (int dx = 0; dx < 2; ++dx) {
        const int dy = 1 - dx;
        for (int y = 0; y < g.RowCount; ++y)
            for (int x = 0; x < g.ColCount; ++x) {
                if (!letter(x, y) || letter(x - dx, y - dy) || !letter(x + dx, y + dy))
                    continue;
                int len = 0;
                bool open = false;
                for (int cx = x, cy = y; letter(cx, cy); cx += dx, cy += dy) {
                    open = open || g.Letters[cx][cy] == Blank;
                    len += static_cast<int>(std::max<std::size_t>(g.GetRebus(cx, cy).size(), 1));
                }
                if (open && len <= MaxWordLen)
                    need[len] = true;
            }
    }

    // The first search works on g and reports progress from this thread;
    // the others on copies of it.
    Shared shared(options);
    BuildOrder(shared, *options.Words, options.Seed, need);
    std::vector<std::unique_ptr<Grid>> copies;
    std::vector<std::unique_ptr<Solver>> solvers;
    for (int i = 0; i < threads; ++i) {
        Grid* grid = &g;
        if (i > 0) {
            copies.push_back(std::make_unique<Grid>(g));
            grid = copies.back().get();
        }
        solvers.push_back(std::make_unique<Solver>(*grid, shared, i));
        shared.solvers.push_back(solvers.back().get());
    }

    std::vector<SmartResult> results(threads);
    std::vector<std::exception_ptr> errors(threads);
    std::atomic<int> winner{-1};
    auto search = [&](int i) {
        try {
            results[i] = solvers[i]->Run();
        } catch (...) {
            errors[i] = std::current_exception();
        }
        // A search that was not cut short decides the run for all.
        const bool decided = errors[i] || results[i].Outcome != SmartOutcome::Stopped;
        int none = -1;
        if (decided && winner.compare_exchange_strong(none, i))
            shared.decided.store(true);
    };
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i) {
        try {
            workers.emplace_back(search, i);
        } catch (const std::system_error&) {
            break;  // the system gives no more threads: fewer searches
        }
    }
    search(0);
    for (std::thread& t : workers)
        t.join();

    const int won = std::max(winner.load(), 0);
    if (errors[won])
        std::rethrow_exception(errors[won]);
    SmartResult r = results[won];
    if (won > 0)
        g.Letters = copies[won - 1]->Letters;
    r.Steps = 0;
    for (const auto& s : solvers)
        r.Steps += s->Steps();
    r.Seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return r;
}

} // namespace quill
