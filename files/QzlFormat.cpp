#include "files/QzlFormat.h"

#include <algorithm>
#include <cstring>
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
    // A short last column is no failure: the cells not read stay blocked.
    for (int x = 0; x < w && !in.AtEnd(); ++x) {
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(h), in.Left());
        std::memcpy(g.Letters[x], in.Here(), n);
        in.Skip(n);
    }
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (g.Letters[x][y] != 0)
                g.Numbers[x][y] = NoNumber;
    return {};
}

ReadResult ReadOptionsBlock(Grid& g, Reader& in, const std::function<void()>& onOptions)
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
    g.CellHeight = cellSize;
    g.CellWidth = cellSize;
    g.ShowLines = lines != 0;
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

bool AnyFixed(const Grid& g)
{
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y)
            if (g.IsFixed(x, y))
                return true;
    return false;
}

} // namespace

std::vector<std::uint8_t> WriteCrossword(const Grid& g, std::int32_t cellSize, bool showLines)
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
    PutInt(out, cellSize);
    PutInt(out, showLines ? 1 : 0);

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
    return out;
}

ReadResult ReadCrossword(Grid& g, const std::uint8_t* data, std::size_t size,
                         const std::function<void()>& onOptions)
{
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
            if (ReadResult r = ReadOptionsBlock(g, in, onOptions); !r.ok())
                return r;
        } else if (std::memcmp(tag, FixedTag, TagSize) == 0) {
            if (ReadResult r = ReadFixedBlock(g, in); !r.ok())
                return r;
        } else if (std::memcmp(tag, BlackSquaresTag, TagSize) == 0) {
            if (ReadResult r = ReadBlackSquaresBlock(g, in); !r.ok())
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
