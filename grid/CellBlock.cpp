#include "grid/CellBlock.h"

#include <algorithm>

namespace quill {

namespace {

constexpr char Magic[4] = {'Q', 'C', 'B', 1};
constexpr std::size_t HeaderSize = 12;

bool IsLetter(std::uint8_t c) { return c != 0 && c != Blank; }

// Bytes a grid cell may hold: blocked, empty or a printable letter.
bool IsCellByte(std::uint8_t c) { return c == 0 || c == Blank || (c > Blank && c != 127); }

void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(std::string_view in, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(static_cast<std::uint8_t>(in[at + std::size_t(i)])) << (8 * i);
    return v;
}

} // namespace

CellBlock::CellBlock(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      letters_(std::size_t(width_) * std::size_t(height_), 0),
      fixed_(letters_.size(), 0)
{
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = 0;
        letters_.clear();
        fixed_.clear();
    }
}

void CellBlock::Set(int x, int y, std::uint8_t letter, bool fixed)
{
    letters_[Index(x, y)] = letter;
    fixed_[Index(x, y)] = fixed && IsLetter(letter) ? 1 : 0;
}

CellBlock CellBlock::CopyFrom(const Grid& g, int x1, int y1, int x2, int y2)
{
    const int left = std::max(std::min(x1, x2), 0);
    const int top = std::max(std::min(y1, y2), 0);
    const int right = std::min(std::max(x1, x2), g.ColCount - 1);
    const int bottom = std::min(std::max(y1, y2), g.RowCount - 1);
    if (left > right || top > bottom)
        return {};
    CellBlock b(right - left + 1, bottom - top + 1);
    for (int y = 0; y < b.height_; ++y)
        for (int x = 0; x < b.width_; ++x) {
            const int gx = left + x, gy = top + y;
            b.Set(x, y, g.GetA(gx, gy), g.IsFixed(gx, gy));
        }
    return b;
}

void CellBlock::PasteInto(Grid& g, int x, int y) const
{
    for (int by = std::max(0, -y); by < height_ && y + by < g.RowCount; ++by)
        for (int bx = std::max(0, -x); bx < width_ && x + bx < g.ColCount; ++bx) {
            const int gx = x + bx, gy = y + by;
            const std::uint8_t c = Letter(bx, by);
            g.Letters[gx][gy] = c;
            g.Fixed[gx][gy] = IsFixed(bx, by) ? 1 : 0;
            g.Numbers[gx][gy] = c == 0 ? 0 : NoNumber;
        }
}

CellBlock CellBlock::FlippedHorizontally() const
{
    CellBlock b(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            b.Set(width_ - 1 - x, y, Letter(x, y), IsFixed(x, y));
    return b;
}

CellBlock CellBlock::FlippedVertically() const
{
    CellBlock b(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            b.Set(x, height_ - 1 - y, Letter(x, y), IsFixed(x, y));
    return b;
}

CellBlock CellBlock::RotatedClockwise() const
{
    CellBlock b(height_, width_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            b.Set(height_ - 1 - y, x, Letter(x, y), IsFixed(x, y));
    return b;
}

CellBlock CellBlock::RotatedCounterClockwise() const
{
    CellBlock b(height_, width_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            b.Set(y, width_ - 1 - x, Letter(x, y), IsFixed(x, y));
    return b;
}

std::string CellBlock::ToText() const
{
    std::string out;
    out.reserve(std::size_t(width_ + 1) * std::size_t(height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t c = Letter(x, y);
            out += c == 0 ? '#' : c == Blank ? '.' : static_cast<char>(c);
        }
        out += '\n';
    }
    return out;
}

std::optional<CellBlock> CellBlock::FromText(std::string_view text, std::string* why)
{
    auto fail = [why](std::string reason) -> std::optional<CellBlock> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (text.empty())
        return fail("it is empty");

    std::vector<std::string_view> rows;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view row = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!row.empty() && row.back() == '\r')
            row.remove_suffix(1);
        while (!row.empty() && (row.back() == ' ' || row.back() == '\t'))
            row.remove_suffix(1);
        const std::string n = std::to_string(rows.size() + 1);
        if (row.empty())
            return fail("line " + n + " is empty");
        if (row.size() > std::size_t(MaxSide))
            return fail("line " + n + " is " + std::to_string(row.size()) + " cells long, more than "
                        + std::to_string(MaxSide));
        if (rows.size() == std::size_t(MaxSide))
            return fail("it has more than " + std::to_string(MaxSide) + " lines");
        if (!rows.empty() && row.size() != rows[0].size())
            return fail("line " + n + " is " + std::to_string(row.size()) + " cells long, line 1 "
                        + std::to_string(rows[0].size()));
        rows.push_back(row);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }

    CellBlock b(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < b.height_; ++y)
        for (int x = 0; x < b.width_; ++x) {
            std::uint8_t c = static_cast<std::uint8_t>(rows[std::size_t(y)][std::size_t(x)]);
            if (c <= Blank || c == 127)
                return fail("line " + std::to_string(y + 1) + " holds a space or a control character");
            if (c >= 'a' && c <= 'z')
                c = static_cast<std::uint8_t>(c - 'a' + 'A');
            b.Set(x, y, c == '#' ? 0 : c == '.' ? Blank : c);
        }
    return b;
}

std::string CellBlock::ToBytes() const
{
    std::string out(Magic, sizeof Magic);
    PutU32(out, std::uint32_t(width_));
    PutU32(out, std::uint32_t(height_));
    out.append(letters_.begin(), letters_.end());
    out.append(fixed_.begin(), fixed_.end());
    return out;
}

std::optional<CellBlock> CellBlock::FromBytes(std::string_view bytes)
{
    if (bytes.size() < HeaderSize || bytes.substr(0, sizeof Magic) != std::string_view(Magic, sizeof Magic))
        return std::nullopt;
    const std::uint32_t w = GetU32(bytes, 4), h = GetU32(bytes, 8);
    if (w < 1 || w > std::uint32_t(MaxSide) || h < 1 || h > std::uint32_t(MaxSide))
        return std::nullopt;
    const std::size_t n = std::size_t(w) * h;
    if (bytes.size() != HeaderSize + 2 * n)
        return std::nullopt;

    CellBlock b{int(w), int(h)};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t c = static_cast<std::uint8_t>(bytes[HeaderSize + i]);
        const std::uint8_t f = static_cast<std::uint8_t>(bytes[HeaderSize + n + i]);
        if (!IsCellByte(c) || f > 1 || (f == 1 && !IsLetter(c)))
            return std::nullopt;
        b.letters_[i] = c;
        b.fixed_[i] = f;
    }
    return b;
}

CellBlock WholeGrid(const Grid& g)
{
    return CellBlock::CopyFrom(g, 0, 0, g.ColCount - 1, g.RowCount - 1);
}

bool ReplaceGrid(Grid& g, const CellBlock& b)
{
    if (b.Width() < MinSide || b.Width() > MaxSide || b.Height() < MinSide || b.Height() > MaxSide)
        return false;
    g.SelFloating = false;
    g.SelDragging = false;
    g.ClearLayers();
    g.ColCount = b.Width();
    g.RowCount = b.Height();
    if (g.SelActive && (g.SelMaxX() >= g.ColCount || g.SelMaxY() >= g.RowCount))
        g.SelActive = false;
    b.PasteInto(g, 0, 0);
    return true;
}

} // namespace quill
