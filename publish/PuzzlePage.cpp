#include "publish/PuzzlePage.h"

#include <algorithm>
#include <cstddef>

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include "files/Puzzle.h"
#include "grid/Grid.h"
#include "publish/GridPicture.h"

namespace quill {

WrappedText WrapText(const QString& text, const QFont& font, qreal width)
{
    WrappedText out;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        out.Lines << text.mid(line.textStart(), line.textLength()).trimmed();
        out.LineHeight = line.height();
        out.Width = std::max(out.Width, line.naturalTextWidth());
    }
    layout.endLayout();
    out.Height = out.LineHeight * out.Lines.size();
    return out;
}

qreal DrawWrapped(QPainter& p, const QString& text, const QFont& font, QPointF topLeft, qreal width)
{
    const WrappedText w = WrapText(text, font, width);
    const qreal ascent = QFontMetricsF(font).ascent();
    p.setFont(font);
    for (const QString& line : w.Lines) {
        p.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), line);
        topLeft.ry() += w.LineHeight;
    }
    return w.Height;
}

namespace {

// Pages are laid out in points; fonts take pixel sizes so they follow the
// painter's scale on any device.
constexpr qreal Margin = 36;
constexpr qreal Gap = 12;
constexpr int Cell = 25;  // the grid is drawn at the window's cell, then scaled

QFont PageFont(qreal size, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
    f.setBold(bold);
    return f;
}

QString Qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Title and author, and the notes below them; returns the height used.
qreal Header(QPainter& p, const QRectF& box, const PuzzleInfo& info, const QString& suffix, bool notes)
{
    qreal y = box.top();
    auto put = [&](const QString& text, const QFont& f) {
        if (!text.isEmpty())
            y += DrawWrapped(p, text, f, QPointF(box.left(), y), box.width());
    };
    put(Qs(info.Title) + suffix, PageFont(18, true));
    put(Qs(info.Author), PageFont(11));
    if (notes && !info.Notes.empty()) {
        y += 4;
        put(Qs(info.Notes), PageFont(9));
    }
    return y > box.top() ? y - box.top() + Gap : 0;
}

// The copyright line at the foot of the page; returns the height it takes.
qreal Footer(QPainter* p, const QRectF& box, const PuzzleInfo& info)
{
    if (info.Copyright.empty())
        return 0;
    const QFont f = PageFont(8);
    const QString text = Qs(info.Copyright);
    const qreal h = WrapText(text, f, box.width()).Height;
    if (p)
        DrawWrapped(*p, text, f, QPointF(box.left(), box.bottom() - h), box.width());
    return h + Gap;
}

// The grid scaled into the box, centred across; returns the height used.
qreal GridIn(QPainter& p, const QRectF& box, const Grid& g, bool withLetters, bool lines)
{
    const QSize size = PictureSize(g, Cell);
    const qreal scale = std::min(box.width() / size.width(), box.height() / size.height());
    p.save();
    p.translate(box.left() + (box.width() - size.width() * scale) / 2, box.top());
    p.scale(scale, scale);
    // A printed solution is in one ink, whoever placed the letters.
    DrawPicture(p, g, {Cell, withLetters, false, lines});
    p.restore();
    return size.height() * scale;
}

std::vector<ClueLine> ClueLines(const std::vector<Entry>& entries)
{
    std::vector<ClueLine> lines;
    for (bool across : {true, false}) {
        lines.push_back({across ? QStringLiteral("Across") : QStringLiteral("Down"), true});
        for (const Entry& e : entries)
            if (e.Across == across) {
                lines.push_back({Qs(PrintedLine(e, entries)), false});
            }
    }
    return lines;
}

qreal ColumnWidth(const QRectF& box, int columns)
{
    return (box.width() - Gap * (columns - 1)) / columns;
}

QFont ClueFont(const ClueLine& l, qreal size)
{
    return l.Heading ? PageFont(size * 1.15, true) : PageFont(size);
}

} // namespace

std::vector<PlacedLine> FlowClues(const QRectF& box, const std::vector<ClueLine>& lines, std::size_t first,
                                  int columns, qreal size)
{
    const qreal colW = ColumnWidth(box, columns);
    auto height = [&](std::size_t i) {
        const ClueLine& l = lines[i];
        return WrapText(l.Text, ClueFont(l, size), colW).Height + (l.Heading ? size * 0.3 : size * 0.15);
    };
    std::vector<PlacedLine> placed;
    int col = 0;
    qreal y = box.top();
    for (std::size_t i = first; i < lines.size(); ++i) {
        const qreal lineH = height(i);
        // A heading goes with its first clue: never alone at a column's foot.
        const qreal need = lines[i].Heading && i + 1 < lines.size() ? lineH + height(i + 1) : lineH;
        if (y + need > box.bottom() && y > box.top()) {
            if (++col == columns)
                break;
            y = box.top();
        }
        if (y + lineH > box.bottom())
            break;
        placed.push_back({i, col, y, lineH});
        y += lineH;
    }
    return placed;
}

namespace {

void PaintClues(QPainter& p, const QRectF& box, const std::vector<ClueLine>& lines,
                const std::vector<PlacedLine>& placed, int columns, qreal size)
{
    const qreal colW = ColumnWidth(box, columns);
    for (const PlacedLine& at : placed) {
        const ClueLine& l = lines[at.Line];
        DrawWrapped(p, l.Text, ClueFont(l, size), QPointF(box.left() + at.Column * (colW + Gap), at.Top), colW);
    }
}

// The clues below the grid at the largest size that fits; a list too long
// for the smallest readable size goes on over further pages.
void Clues(QPainter& p, QPagedPaintDevice& device, const QRectF& box, const QRectF& page,
           const std::vector<Entry>& entries)
{
    const std::vector<ClueLine> lines = ClueLines(entries);
    const int columns = box.width() > 400 ? 4 : 3;
    constexpr qreal Smallest = 6;
    qreal size = 11;
    while (size > Smallest && FlowClues(box, lines, 0, columns, size).size() < lines.size())
        size -= 0.5;
    std::vector<PlacedLine> placed;
    if (box.height() > 0)
        placed = FlowClues(box, lines, 0, columns, size);
    PaintClues(p, box, lines, placed, columns, size);
    std::size_t next = placed.size();
    while (next < lines.size()) {
        device.newPage();
        placed = FlowClues(page, lines, next, columns, size);
        if (placed.empty())  // a line taller than a page: nothing more to do
            break;
        PaintClues(p, page, lines, placed, columns, size);
        next += placed.size();
    }
}

} // namespace

void PaintPuzzle(QPainter& p, QPagedPaintDevice& device, const Grid& g, const PuzzleInfo& info,
                 const std::vector<Entry>& withClues, bool withSolution, bool lines)
{
    std::vector<Entry> entries = Entries(g);
    TakeClues(entries, withClues);

    // Points across the page, whatever the device's resolution.
    const qreal dots = device.logicalDpiX() / 72.0;
    const QRectF page(0, 0, device.width() / dots, device.height() / dots);
    const QRectF box = page.adjusted(Margin, Margin, -Margin, -Margin);

    p.save();
    p.scale(dots, dots);
    p.setPen(Qt::black);
    const qreal foot = Footer(&p, box, info);
    const QRectF body = box.adjusted(0, 0, 0, -foot);
    qreal top = Header(p, body, info, QString(), true);
    // The grid takes up to three fifths of the page, the clues the rest.
    const QRectF gridBox(body.left(), body.top() + top, body.width(), (body.height() - top) * 0.6);
    top += GridIn(p, gridBox, g, false, lines) + Gap;
    p.setPen(Qt::black);
    Clues(p, device, QRectF(body.left(), body.top() + top, body.width(), body.height() - top), box, entries);
    p.restore();

    if (!withSolution)
        return;
    device.newPage();
    p.save();
    p.scale(dots, dots);
    p.setPen(Qt::black);
    Footer(&p, box, info);
    const qreal head = Header(p, body, info, info.Title.empty() ? QStringLiteral("Solution")
                                                                 : QStringLiteral(" \u2014 Solution"),
                              false);
    GridIn(p, body.adjusted(0, head, 0, 0), g, true, lines);
    p.restore();
}

bool PaintPuzzle(QPagedPaintDevice& device, const Grid& g, const PuzzleInfo& info,
                 const std::vector<Entry>& withClues, bool withSolution, bool lines)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    PaintPuzzle(p, device, g, info, withClues, withSolution, lines);
    return p.end();
}

} // namespace quill
