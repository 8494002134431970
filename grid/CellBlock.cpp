#include "grid/CellBlock.h"

#include <algorithm>

namespace quill {

namespace {

constexpr char Magic[3] = {'Q', 'C', 'B'};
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
      fixed_(letters_.size(), 0), marks_(letters_.size(), 0)
{
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = 0;
        letters_.clear();
        fixed_.clear();
        marks_.clear();
    }
}

void CellBlock::Set(int x, int y, std::uint8_t letter, bool fixed)
{
    const std::size_t i = Index(x, y);
    letters_[i] = letter;
    fixed_[i] = fixed && IsLetter(letter) ? 1 : 0;
    if (letter == 0)
        marks_[i] = 0;
    if (const auto it = rebus_.find(i); it != rebus_.end() && static_cast<std::uint8_t>(it->second[0]) != letter)
        rebus_.erase(it);
}

void CellBlock::SetMarks(int x, int y, std::uint8_t marks)
{
    const std::size_t i = Index(x, y);
    marks_[i] = letters_[i] != 0 ? marks & MarkBits : 0;
}

std::string_view CellBlock::Rebus(int x, int y) const
{
    const auto it = rebus_.find(Index(x, y));
    return it == rebus_.end() ? std::string_view() : std::string_view(it->second);
}

void CellBlock::SetRebus(int x, int y, std::string_view letters)
{
    const std::size_t i = Index(x, y);
    if (letters.size() < 2) {
        rebus_.erase(i);
        return;
    }
    letters = letters.substr(0, MaxRebus);
    rebus_[i] = std::string(letters);
    letters_[i] = static_cast<std::uint8_t>(letters[0]);
}

void CellBlock::CopyCell(int x, int y, const CellBlock& from, int sx, int sy)
{
    Set(x, y, from.Letter(sx, sy), from.IsFixed(sx, sy));
    SetMarks(x, y, from.Marks(sx, sy));
    SetRebus(x, y, from.Rebus(sx, sy));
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
            b.SetMarks(x, y, g.GetMarks(gx, gy));
            b.SetRebus(x, y, g.GetRebus(gx, gy));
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
            g.Marks[gx][gy] = Marks(bx, by);
            g.Rebus.Set(gx, gy, Rebus(bx, by));
            g.Numbers[gx][gy] = c == 0 ? 0 : NoNumber;
        }
}

CellBlock CellBlock::FlippedHorizontally() const
{
    CellBlock b(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            b.CopyCell(width_ - 1 - x, y, *this, x, y);
    return b;
}

CellBlock CellBlock::FlippedVertically() const
{
    CellBlock b(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            b.CopyCell(x, height_ - 1 - y, *this, x, y);
    return b;
}

CellBlock CellBlock::RotatedClockwise() const
{
    CellBlock b(height_, width_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            b.CopyCell(height_ - 1 - y, x, *this, x, y);
    return b;
}

CellBlock CellBlock::RotatedCounterClockwise() const
{
    CellBlock b(height_, width_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            b.CopyCell(y, width_ - 1 - x, *this, x, y);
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
    const bool marked = !rebus_.empty() || std::any_of(marks_.begin(), marks_.end(), [](std::uint8_t m) { return m != 0; });
    std::string out(Magic, sizeof Magic);
    out += static_cast<char>(marked ? 2 : 1);
    PutU32(out, std::uint32_t(width_));
    PutU32(out, std::uint32_t(height_));
    out.append(letters_.begin(), letters_.end());
    out.append(fixed_.begin(), fixed_.end());
    if (!marked)
        return out;
    out.append(marks_.begin(), marks_.end());
    PutU32(out, std::uint32_t(rebus_.size()));
    for (const auto& [i, r] : rebus_) {
        PutU32(out, std::uint32_t(i));
        out += static_cast<char>(r.size());
        out += r;
    }
    return out;
}

std::optional<CellBlock> CellBlock::FromBytes(std::string_view bytes)
{
    if (bytes.size() < HeaderSize || bytes.substr(0, sizeof Magic) != std::string_view(Magic, sizeof Magic))
        return std::nullopt;
    const int version = bytes[3];
    if (version != 1 && version != 2)
        return std::nullopt;
    const std::uint32_t w = GetU32(bytes, 4), h = GetU32(bytes, 8);
    if (w < 1 || w > std::uint32_t(MaxSide) || h < 1 || h > std::uint32_t(MaxSide))
        return std::nullopt;
    const std::size_t n = std::size_t(w) * h;
    if (version == 1 ? bytes.size() != HeaderSize + 2 * n : bytes.size() < HeaderSize + 3 * n + 4)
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
    if (version == 1)
        return b;
    // Only what this form writes reads back: marks on letter cells, rebus
    // cells in order, each of letter bytes starting with its cell's letter.
    std::size_t at = HeaderSize + 2 * n;
    for (std::size_t i = 0; i < n; ++i, ++at) {
        const std::uint8_t m = static_cast<std::uint8_t>(bytes[at]);
        if ((m & ~MarkBits) != 0 || (m != 0 && b.letters_[i] == 0))
            return std::nullopt;
        b.marks_[i] = m;
    }
    const std::uint32_t count = GetU32(bytes, at);
    at += 4;
    if (count > n)
        return std::nullopt;
    for (std::uint32_t k = 0; k < count; ++k) {
        if (bytes.size() - at < 5)
            return std::nullopt;
        const std::uint32_t i = GetU32(bytes, at);
        const std::size_t len = static_cast<std::uint8_t>(bytes[at + 4]);
        at += 5;
        if (i >= n || (!b.rebus_.empty() && i <= b.rebus_.rbegin()->first) || len < 2 || len > MaxRebus
            || bytes.size() - at < len)
            return std::nullopt;
        const std::string_view r = bytes.substr(at, len);
        at += len;
        if (static_cast<std::uint8_t>(r[0]) != b.letters_[i] || !IsRebusText(r))
            return std::nullopt;
        b.rebus_[i] = std::string(r);
    }
    if (at != bytes.size() || (count == 0 && std::all_of(b.marks_.begin(), b.marks_.end(), [](std::uint8_t m) { return m == 0; })))
        return std::nullopt;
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
