#include "files/QzlFormat.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace quill {

namespace {

constexpr std::size_t MagicSize = 15;
constexpr std::size_t TagSize = 13;

static_assert(sizeof QzlMagic - 1 == MagicSize);
static_assert(sizeof GridTag - 1 == TagSize);
static_assert(sizeof OptionsTag - 1 == TagSize);
static_assert(sizeof FixedTag - 1 == TagSize);
static_assert(sizeof BlackSquaresTag - 1 == TagSize);
static_assert(sizeof PropsTag - 1 == TagSize);
static_assert(sizeof CluesTag - 1 == TagSize);
static_assert(sizeof MarksTag - 1 == TagSize);
static_assert(sizeof RebusTag - 1 == TagSize);
static_assert(sizeof SolvingTag - 1 == TagSize);
static_assert(sizeof LabelsTag - 1 == TagSize);
static_assert(sizeof LinksTag - 1 == TagSize);

void PutBytes(std::vector<std::uint8_t>& out, const char* s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(static_cast<std::uint8_t>(s[i]));
}

// Little-endian, byte by byte, whatever the host's order.
void PutInt(std::vector<std::uint8_t>& out, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(u >> shift));
}

void PutString(std::vector<std::uint8_t>& out, const std::string& s)
{
    PutInt(out, static_cast<std::int32_t>(s.size()));
    PutBytes(out, s.data(), s.size());
}

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Left() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }
    const std::uint8_t* Here() const { return data_ + pos_; }
    void Skip(std::size_t n) { pos_ += n; }

    // Callers check Left() first.
    std::int32_t Int()
    {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(u);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

ReadResult Fail(ReadStatus status, std::string message)
{
    return {status, std::move(message)};
}

bool SideInRange(std::int32_t v) { return v >= MinSide && v <= MaxSide; }

ReadResult ReadGridBlock(Grid& g, Reader& in)
{
    // Every cell is blocked first, so a block that fails below leaves no
    // letters of an earlier grid behind. Numbers are derived afresh at the
    // end: stale ones must not survive under cells that are now blocked.
    g.ClearLayers();
    if (in.Left() < 12)
        return Fail(ReadStatus::Truncated, "the file ends inside the grid block's size");
    in.Int();  // the block's length: the fields say how much follows
    const std::int32_t w = in.Int();
    const std::int32_t h = in.Int();
    if (!SideInRange(w) || !SideInRange(h))
        return Fail(ReadStatus::BadValue, "the grid size " + std::to_string(w) + " x "
                                              + std::to_string(h) + " is outside "
                                              + std::to_string(MinSide) + ".."
                                              + std::to_string(MaxSide));

    g.ColCount = w;
    g.RowCount = h;
    // Cells arrive column by column; those of a file cut short stay
    // blocked, and the read fails so that the damage is named.
    int whole = 0;
    std::size_t part = 0;
    for (int x = 0; x < w && !in.AtEnd(); ++x) {
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(h), in.Left());
        std::memcpy(g.Letters[x], in.Here(), n);
        in.Skip(n);
        if (n == static_cast<std::size_t>(h)) ++whole;
        else part = n;
    }
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (g.Letters[x][y] != 0)
                g.Numbers[x][y] = NoNumber;
    if (whole < w) {
        std::string message = "the grid block ends inside its cells: only " + std::to_string(whole) + " of its "
                              + std::to_string(w) + " columns";
        if (part > 0)
            message += " and " + std::to_string(part) + " of the " + std::to_string(h) + " cells of the next";
        return Fail(ReadStatus::Truncated, message + " arrived; the rest are blocked");
    }
    return {};
}

ReadResult ReadOptionsBlock(ViewOptions* view, Reader& in, const std::function<void()>& onOptions)
{
    if (in.Left() < 12)
        return Fail(ReadStatus::Truncated, "the file ends inside the options block");
    in.Int();  // the block's length
    const std::int32_t cellSize = in.Int();
    const std::int32_t lines = in.Int();
    if (cellSize < MinCellSize || cellSize > MaxCellSize)
        return Fail(ReadStatus::BadValue, "the cell size " + std::to_string(cellSize)
                                              + " is outside " + std::to_string(MinCellSize)
                                              + ".." + std::to_string(MaxCellSize));
    if (view) {
        view->CellSize = cellSize;
        view->ShowLines = lines != 0;
    }
    if (onOptions)
        onOptions();
    return {};
}

// Body: W, H, then W x H bytes column by column, 1 for a fixed letter. Marks
// apply to the grid read so far and only where a cell holds a letter.
ReadResult ReadFixedBlock(Grid& g, Reader& in)
{
    if (in.Left() < 12)
        return Fail(ReadStatus::Truncated, "the file ends inside the fixed-letters block");
    const std::int32_t length = in.Int();
    const std::int32_t w = in.Int();
    const std::int32_t h = in.Int();
    if (!SideInRange(w) || !SideInRange(h) || length != w * h + 8)
        return Fail(ReadStatus::BadValue, "the fixed-letters block's size " + std::to_string(w) + " x "
                                              + std::to_string(h) + " does not fit its length "
                                              + std::to_string(length));
    if (in.Left() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return Fail(ReadStatus::Truncated, "the file ends inside the fixed-letters block");
    g.Fixed.Clear();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const std::uint8_t mark = in.Here()[0];
            in.Skip(1);
            if (mark != 0 && g.InGrid(x, y) && g.Letters[x][y] != 0 && g.Letters[x][y] != Blank)
                g.Fixed[x][y] = 1;
        }
    return {};
}

// As the fixed-letters block; marks land on letter cells only.
ReadResult ReadMarksBlock(Grid& g, Reader& in)
{
    if (in.Left() < 12)
        return Fail(ReadStatus::Truncated, "the file ends inside the marks block");
    const std::int32_t length = in.Int();
    const std::int32_t w = in.Int();
    const std::int32_t h = in.Int();
    if (!SideInRange(w) || !SideInRange(h) || length != w * h + 8)
        return Fail(ReadStatus::BadValue, "the marks block's size " + std::to_string(w) + " x "
                                              + std::to_string(h) + " does not fit its length "
                                              + std::to_string(length));
    if (in.Left() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return Fail(ReadStatus::Truncated, "the file ends inside the marks block");
    g.Marks.Clear();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const std::uint8_t mark = in.Here()[0];
            in.Skip(1);
            if (g.InGrid(x, y) && g.Letters[x][y] != 0)
                g.Marks[x][y] = mark & MarkBits;
        }
    return {};
}

ReadResult ReadBlackSquaresBlock(Grid& g, Reader& in)
{
    if (in.Left() < 8)
        return Fail(ReadStatus::Truncated, "the file ends inside the black-squares block");
    const std::int32_t length = in.Int();
    if (length != 4)
        return Fail(ReadStatus::BadValue, "the black-squares block's length is " + std::to_string(length));
    g.BlackSquares = in.Int() != 0;
    return {};
}

// Reads a block's length and checks that its body lies within the file;
// body then covers exactly that body and in skips past it.
ReadResult TakeBody(Reader& in, const char* what, Reader& body)
{
    if (in.Left() < 4)
        return Fail(ReadStatus::Truncated, std::string("the file ends inside the ") + what + " block's length");
    const std::int32_t length = in.Int();
    if (length < 0)
        return Fail(ReadStatus::BadValue,
                    std::string("the ") + what + " block has a negative length (" + std::to_string(length) + ")");
    if (static_cast<std::size_t>(length) > in.Left())
        return Fail(ReadStatus::Truncated, std::string("the ") + what + " block's length "
                                               + std::to_string(length) + " runs past the end of the file");
    body = Reader(in.Here(), static_cast<std::size_t>(length));
    in.Skip(static_cast<std::size_t>(length));
    return {};
}

// A 32-bit length, then that many bytes, all within body.
ReadResult TakeString(Reader& body, const std::string& what, std::string& s)
{
    if (body.Left() < 4)
        return Fail(ReadStatus::Truncated, "the block ends inside the length of " + what);
    const std::int32_t n = body.Int();
    if (n < 0 || static_cast<std::size_t>(n) > body.Left())
        return Fail(ReadStatus::BadValue, "the length " + std::to_string(n) + " of " + what
                                              + " runs past the end of its block");
    s.assign(reinterpret_cast<const char*>(body.Here()), static_cast<std::size_t>(n));
    body.Skip(static_cast<std::size_t>(n));
    return {};
}

ReadResult TakeText(Reader& body, const std::string& what, std::string& s)
{
    if (ReadResult r = TakeString(body, what, s); !r.ok())
        return r;
    if (!IsValidUtf8(s))
        return Fail(ReadStatus::BadValue, what + " is not valid UTF-8");
    return {};
}

ReadResult ReadPropsBlock(Reader& in, PuzzleInfo* info)
{
    Reader body(nullptr, 0);
    if (ReadResult r = TakeBody(in, "properties", body); !r.ok())
        return r;
    PuzzleInfo read;
    const std::pair<const char*, std::string*> fields[] = {
        {"the title", &read.Title},
        {"the author", &read.Author},
        {"the copyright", &read.Copyright},
        {"the notes", &read.Notes},
    };
    for (const auto& [name, field] : fields)
        if (ReadResult r = TakeText(body, name, *field); !r.ok())
            return Fail(r.Status, "properties block: " + r.Message);
    if (info) {
        info->Title = std::move(read.Title);
        info->Author = std::move(read.Author);
        info->Copyright = std::move(read.Copyright);
        info->Notes = std::move(read.Notes);
    }
    return {};
}

// x, y, across, length and the two string lengths: the least an entry takes.
constexpr std::size_t MinClueRecord = 6 * 4;

ReadResult ReadCluesBlock(Reader& in, ClueSet* clues)
{
    Reader body(nullptr, 0);
    if (ReadResult r = TakeBody(in, "clues", body); !r.ok())
        return r;
    if (body.Left() < 4)
        return Fail(ReadStatus::Truncated, "clues block: it ends inside its count");
    const std::int32_t count = body.Int();
    if (count < 0 || static_cast<std::size_t>(count) > body.Left() / MinClueRecord)
        return Fail(ReadStatus::BadValue, "clues block: the count " + std::to_string(count)
                                              + " does not fit the block's "
                                              + std::to_string(body.Left() + 4) + " bytes");
    ClueSet read;
    std::vector<ClueSet::Key> keys;  // in file order, for the draft list
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string which = "clue " + std::to_string(i + 1);
        if (body.Left() < 16)
            return Fail(ReadStatus::Truncated, "clues block: it ends inside " + which);
        Entry e;
        e.X = body.Int();
        e.Y = body.Int();
        const std::int32_t across = body.Int();
        e.Length = body.Int();
        if (e.X < 0 || e.X >= MaxSide || e.Y < 0 || e.Y >= MaxSide || (across != 0 && across != 1)
            || e.Length < 2 || e.Length > MaxSide)
            return Fail(ReadStatus::BadValue, "clues block: " + which + " has an impossible place ("
                                                  + std::to_string(e.X) + ", " + std::to_string(e.Y)
                                                  + ", direction " + std::to_string(across)
                                                  + ", length " + std::to_string(e.Length) + ")");
        e.Across = across == 1;
        if (ReadResult r = TakeString(body, "the answer of " + which, e.Answer); !r.ok())
            return Fail(r.Status, "clues block: " + r.Message);
        if (e.Answer.size() != static_cast<std::size_t>(e.Length))
            return Fail(ReadStatus::BadValue, "clues block: the answer of " + which + " has "
                                                  + std::to_string(e.Answer.size())
                                                  + " letters for length " + std::to_string(e.Length));
        if (ReadResult r = TakeText(body, "the text of " + which, e.Clue); !r.ok())
            return Fail(r.Status, "clues block: " + r.Message);
        read.Add(e);
        keys.push_back(ClueSet::KeyOf(e));
    }
    // The drafts are a hint only: a list that makes no sense is dropped
    // whole, and the clues stand as the user's.
    if (body.Left() >= 4) {
        const std::int32_t drafts = body.Int();
        if (drafts >= 0 && drafts <= count && static_cast<std::size_t>(drafts) <= body.Left() / 4) {
            std::set<ClueSet::Key> marked;
            bool sound = true;
            for (std::int32_t i = 0; i < drafts; ++i) {
                const std::int32_t at = body.Int();
                sound = sound && at >= 0 && at < count;
                if (sound)
                    marked.insert(keys[static_cast<std::size_t>(at)]);
            }
            if (sound)
                read.Drafts = std::move(marked);
        }
    }
    // Bytes after the drafts are left for later versions to use.
    if (clues) {
        clues->Clues = std::move(read.Clues);
        clues->Drafts = std::move(read.Drafts);
    }
    return {};
}

void PutKey(std::vector<std::uint8_t>& out, const ClueSet::Key& key)
{
    const auto& [x, y, across, length, answer] = key;
    PutInt(out, x);
    PutInt(out, y);
    PutInt(out, across ? 1 : 0);
    PutInt(out, length);
    PutString(out, answer);
}

// An entry as the clues block places it.
ReadResult TakeKey(Reader& body, const std::string& which, ClueSet::Key& key)
{
    if (body.Left() < 16)
        return Fail(ReadStatus::Truncated, "it ends inside " + which);
    const std::int32_t x = body.Int(), y = body.Int(), across = body.Int(), length = body.Int();
    if (x < 0 || x >= MaxSide || y < 0 || y >= MaxSide || (across != 0 && across != 1) || length < 2
        || length > MaxSide)
        return Fail(ReadStatus::BadValue, which + " has an impossible place (" + std::to_string(x) + ", "
                                              + std::to_string(y) + ", direction " + std::to_string(across)
                                              + ", length " + std::to_string(length) + ")");
    std::string answer;
    if (ReadResult r = TakeString(body, "the answer of " + which, answer); !r.ok())
        return r;
    if (answer.size() != static_cast<std::size_t>(length))
        return Fail(ReadStatus::BadValue, "the answer of " + which + " has " + std::to_string(answer.size())
                                              + " letters for length " + std::to_string(length));
    key = {x, y, across == 1, length, std::move(answer)};
    return {};
}

// A count that the block's bytes can hold, at `least` bytes an item.
ReadResult TakeCount(Reader& body, const char* what, std::size_t least, std::int32_t& count)
{
    if (body.Left() < 4)
        return Fail(ReadStatus::Truncated, std::string(what) + " block: it ends inside its count");
    count = body.Int();
    if (count < 0 || static_cast<std::size_t>(count) > body.Left() / least)
        return Fail(ReadStatus::BadValue, std::string(what) + " block: the count " + std::to_string(count)
                                              + " does not fit the block");
    return {};
}

ReadResult ReadLabelsBlock(Reader& in, ClueSet* clues)
{
    Reader body(nullptr, 0);
    if (ReadResult r = TakeBody(in, "labels", body); !r.ok())
        return r;
    std::int32_t count = 0;
    if (ReadResult r = TakeCount(body, "labels", MinClueRecord, count); !r.ok())
        return r;
    std::map<ClueSet::Key, std::string> read;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string which = "label " + std::to_string(i + 1);
        ClueSet::Key key;
        std::string label;
        if (ReadResult r = TakeKey(body, which, key); !r.ok())
            return Fail(r.Status, "labels block: " + r.Message);
        if (ReadResult r = TakeText(body, "the text of " + which, label); !r.ok())
            return Fail(r.Status, "labels block: " + r.Message);
        if (!label.empty())
            read[std::move(key)] = std::move(label);
    }
    if (clues)
        clues->Labels = std::move(read);
    return {};
}

ReadResult ReadLinksBlock(Reader& in, ClueSet* clues)
{
    Reader body(nullptr, 0);
    if (ReadResult r = TakeBody(in, "links", body); !r.ok())
        return r;
    std::int32_t count = 0;
    // An entry with one other: two places and a count.
    if (ReadResult r = TakeCount(body, "links", 2 * (MinClueRecord - 4) + 4, count); !r.ok())
        return r;
    std::map<ClueSet::Key, std::vector<ClueSet::Key>> read;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string which = "link " + std::to_string(i + 1);
        ClueSet::Key first;
        if (ReadResult r = TakeKey(body, "the first entry of " + which, first); !r.ok())
            return Fail(r.Status, "links block: " + r.Message);
        std::int32_t others = 0;
        if (ReadResult r = TakeCount(body, "links", MinClueRecord - 4, others); !r.ok() || others == 0)
            return Fail(r.ok() ? ReadStatus::BadValue : r.Status,
                        "links block: " + which + " names " + std::to_string(others) + " other entries");
        std::vector<ClueSet::Key>& keys = read[first];
        for (std::int32_t k = 0; k < others; ++k) {
            ClueSet::Key key;
            if (ReadResult r = TakeKey(body, "entry " + std::to_string(k + 2) + " of " + which, key); !r.ok())
                return Fail(r.Status, "links block: " + r.Message);
            keys.push_back(std::move(key));
        }
    }
    if (clues)
        clues->Links = std::move(read);
    return {};
}

ReadResult ReadRebusBlock(Grid& g, Reader& in)
{
    Reader body(nullptr, 0);
    if (ReadResult r = TakeBody(in, "rebus", body); !r.ok())
        return r;
    if (body.Left() < 4)
        return Fail(ReadStatus::Truncated, "rebus block: it ends inside its count");
    const std::int32_t count = body.Int();
    if (count < 0 || static_cast<std::size_t>(count) > body.Left() / 14)
        return Fail(ReadStatus::BadValue, "rebus block: the count " + std::to_string(count) + " does not fit the block");
    g.Rebus.Clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string which = "rebus block: cell " + std::to_string(i + 1);
        if (body.Left() < 8)
            return Fail(ReadStatus::Truncated, which + " is cut short");
        const std::int32_t x = body.Int();
        const std::int32_t y = body.Int();
        std::string letters;
        if (ReadResult r = TakeString(body, "the letters of cell " + std::to_string(i + 1), letters); !r.ok())
            return Fail(r.Status, "rebus block: " + r.Message);
        if (!g.InGrid(x, y))
            return Fail(ReadStatus::BadValue, which + " at (" + std::to_string(x) + ", " + std::to_string(y)
                                                  + ") is outside the grid");
        if (!IsRebusText(letters))
            return Fail(ReadStatus::BadValue, which + " holds \"" + ValidUtf8(letters) + "\", not 2.."
                                                  + std::to_string(MaxRebus) + " letters A-Z and digits");
        // The grid block is the authority on the cell: a rebus over a
        // blocked cell, or one not starting with its letter, is dropped.
        if (g.Letters[x][y] == static_cast<std::uint8_t>(letters[0]))
            g.Rebus.Set(x, y, letters);
    }
    return {};
}

ReadResult ReadSolvingBlock(Reader& in, PuzzleInfo* info)
{
    Reader body(nullptr, 0);
    if (ReadResult r = TakeBody(in, "solving", body); !r.ok())
        return r;
    if (body.Left() < 4)
        return Fail(ReadStatus::Truncated, "solving block: it ends inside its flags");
    const std::int32_t flags = body.Int();
    std::string timer;
    if (ReadResult r = TakeText(body, "the timer", timer); !r.ok())
        return Fail(r.Status, "solving block: " + r.Message);
    if (info) {
        info->Diagramless = (flags & 1) != 0;
        info->Utf8Text = (flags & 2) != 0;
        info->Timer = std::move(timer);
    }
    return {};
}

bool HasSolving(const PuzzleInfo* info)
{
    return info && (info->Diagramless || info->Utf8Text || !info->Timer.empty());
}

bool HasProps(const PuzzleInfo* info)
{
    return info && (!info->Title.empty() || !info->Author.empty() || !info->Copyright.empty()
                    || !info->Notes.empty());
}

bool AnyClue(const ClueSet* clues)
{
    if (!clues)
        return false;
    for (const auto& [key, text] : clues->Clues)
        if (!text.empty())
            return true;
    return false;
}

bool AnyFixed(const Grid& g)
{
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y)
            if (g.IsFixed(x, y))
                return true;
    return false;
}

} // namespace

std::vector<std::uint8_t> WriteCrossword(const Grid& g, const ViewOptions& view,
                                         const PuzzleInfo* info, const ClueSet* clues)
{
    const std::int32_t w = g.ColCount;
    const std::int32_t h = g.RowCount;
    std::vector<std::uint8_t> out;
    out.reserve(MagicSize + 2 * (TagSize + 4) + 16 + static_cast<std::size_t>(w * h));

    PutBytes(out, QzlMagic, MagicSize);

    PutBytes(out, GridTag, TagSize);
    PutInt(out, w * h + 8);
    PutInt(out, w);
    PutInt(out, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            out.push_back(g.GetA(x, y));

    PutBytes(out, OptionsTag, TagSize);
    PutInt(out, 8);
    PutInt(out, view.CellSize);
    PutInt(out, view.ShowLines ? 1 : 0);

    if (AnyFixed(g)) {
        PutBytes(out, FixedTag, TagSize);
        PutInt(out, w * h + 8);
        PutInt(out, w);
        PutInt(out, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                out.push_back(g.IsFixed(x, y) ? 1 : 0);
    }

    if (g.BlackSquares) {
        PutBytes(out, BlackSquaresTag, TagSize);
        PutInt(out, 4);
        PutInt(out, 1);
    }

    bool marked = false;
    std::int32_t rebusCount = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            marked = marked || g.GetMarks(x, y) != 0;
            rebusCount += g.GetRebus(x, y).empty() ? 0 : 1;
        }
    if (marked) {
        PutBytes(out, MarksTag, TagSize);
        PutInt(out, w * h + 8);
        PutInt(out, w);
        PutInt(out, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                out.push_back(g.GetMarks(x, y));
    }

    // Lengths are patched once the body is written.
    auto begin = [&out](const char* tag) {
        PutBytes(out, tag, TagSize);
        const std::size_t at = out.size();
        PutInt(out, 0);
        return at;
    };
    auto finish = [&out](std::size_t at) {
        const auto n = static_cast<std::uint32_t>(out.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<std::uint8_t>(n >> (8 * i));
    };
    if (rebusCount > 0) {
        const std::size_t at = begin(RebusTag);
        PutInt(out, rebusCount);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (const std::string_view r = g.GetRebus(x, y); !r.empty()) {
                    PutInt(out, x);
                    PutInt(out, y);
                    PutString(out, std::string(r));
                }
        finish(at);
    }
    if (HasProps(info)) {
        const std::size_t at = begin(PropsTag);
        PutString(out, info->Title);
        PutString(out, info->Author);
        PutString(out, info->Copyright);
        PutString(out, info->Notes);
        finish(at);
    }
    if (HasSolving(info)) {
        const std::size_t at = begin(SolvingTag);
        PutInt(out, (info->Diagramless ? 1 : 0) | (info->Utf8Text ? 2 : 0));
        PutString(out, info->Timer);
        finish(at);
    }
    if (AnyClue(clues)) {
        const std::size_t at = begin(CluesTag);
        std::int32_t count = 0;
        for (const auto& [key, text] : clues->Clues)
            count += text.empty() ? 0 : 1;
        PutInt(out, count);
        for (const auto& [key, text] : clues->Clues) {
            if (text.empty())
                continue;
            const auto& [x, y, across, length, answer] = key;
            PutInt(out, x);
            PutInt(out, y);
            PutInt(out, across ? 1 : 0);
            PutInt(out, length);
            PutString(out, answer);
            PutString(out, text);
        }
        std::vector<std::int32_t> drafts;
        std::int32_t place = 0;
        for (const auto& [key, text] : clues->Clues) {
            if (text.empty())
                continue;
            if (clues->Drafts.count(key))
                drafts.push_back(place);
            ++place;
        }
        if (!drafts.empty()) {
            PutInt(out, static_cast<std::int32_t>(drafts.size()));
            for (const std::int32_t d : drafts)
                PutInt(out, d);
        }
        finish(at);
    }
    if (clues && !clues->Labels.empty()) {
        const std::size_t at = begin(LabelsTag);
        PutInt(out, static_cast<std::int32_t>(clues->Labels.size()));
        for (const auto& [key, label] : clues->Labels) {
            PutKey(out, key);
            PutString(out, label);
        }
        finish(at);
    }
    if (clues && !clues->Links.empty()) {
        const std::size_t at = begin(LinksTag);
        PutInt(out, static_cast<std::int32_t>(clues->Links.size()));
        for (const auto& [first, others] : clues->Links) {
            PutKey(out, first);
            PutInt(out, static_cast<std::int32_t>(others.size()));
            for (const ClueSet::Key& k : others)
                PutKey(out, k);
        }
        finish(at);
    }
    return out;
}

ReadResult ReadCrossword(Grid& g, const std::uint8_t* data, std::size_t size,
                         const std::function<void()>& onOptions)
{
    return ReadCrossword(g, data, size, onOptions, nullptr, nullptr);
}

ReadResult ReadCrossword(Grid& g, const std::uint8_t* data, std::size_t size,
                         const std::function<void()>& onOptions, PuzzleInfo* info,
                         ClueSet* clues, ViewOptions* view)
{
    if (info)
        *info = {};
    if (clues)
        *clues = {};
    if (size < MagicSize || std::memcmp(data, QzlMagic, MagicSize) != 0)
        return Fail(ReadStatus::NotCrossword, "not a crossword file");

    Reader in(data, size);
    in.Skip(MagicSize);
    g.BlackSquares = false;
    while (!in.AtEnd()) {
        if (in.Left() < TagSize)
            return Fail(ReadStatus::Truncated, "the file ends inside a block's name");
        const std::uint8_t* tag = in.Here();
        in.Skip(TagSize);

        if (std::memcmp(tag, GridTag, TagSize) == 0) {
            if (ReadResult r = ReadGridBlock(g, in); !r.ok())
                return r;
        } else if (std::memcmp(tag, OptionsTag, TagSize) == 0) {
            if (ReadResult r = ReadOptionsBlock(view, in, onOptions); !r.ok())
                return r;
        } else if (std::memcmp(tag, FixedTag, TagSize) == 0) {
            if (ReadResult r = ReadFixedBlock(g, in); !r.ok())
                return r;
        } else if (std::memcmp(tag, MarksTag, TagSize) == 0) {
            if (ReadResult r = ReadMarksBlock(g, in); !r.ok())
                return r;
        } else if (std::memcmp(tag, RebusTag, TagSize) == 0) {
            if (ReadResult r = ReadRebusBlock(g, in); !r.ok())
                return r;
        } else if (std::memcmp(tag, SolvingTag, TagSize) == 0) {
            if (ReadResult r = ReadSolvingBlock(in, info); !r.ok())
                return r;
        } else if (std::memcmp(tag, BlackSquaresTag, TagSize) == 0) {
            if (ReadResult r = ReadBlackSquaresBlock(g, in); !r.ok())
                return r;
        } else if (std::memcmp(tag, PropsTag, TagSize) == 0) {
            if (ReadResult r = ReadPropsBlock(in, info); !r.ok())
                return r;
        } else if (std::memcmp(tag, CluesTag, TagSize) == 0) {
            if (ReadResult r = ReadCluesBlock(in, clues); !r.ok())
                return r;
        } else if (std::memcmp(tag, LabelsTag, TagSize) == 0) {
            if (ReadResult r = ReadLabelsBlock(in, clues); !r.ok())
                return r;
        } else if (std::memcmp(tag, LinksTag, TagSize) == 0) {
            if (ReadResult r = ReadLinksBlock(in, clues); !r.ok())
                return r;
        } else {
            if (in.Left() < 4)
                return Fail(ReadStatus::Truncated, "the file ends inside a block's length");
            const std::int32_t length = in.Int();
            // Stepping back could loop for ever.
            if (length < 0)
                return Fail(ReadStatus::BadValue,
                            "a block has a negative length (" + std::to_string(length) + ")");
            if (static_cast<std::size_t>(length) > in.Left())
                break;
            in.Skip(static_cast<std::size_t>(length));
        }
    }
    return {};
}

} // namespace quill
