#include "publish/PuzzlePage.h"

#include <algorithm>
#include <cstddef>

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include "files/Puzzle.h"
#include "grid/Grid.h"
#include "publish/GridPicture.h"

namespace quill {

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

// Title and author; returns the height used.
qreal Header(QPainter& p, const QRectF& box, const PuzzleInfo& info, const QString& suffix)
{
    qreal y = box.top();
    const QString title = Qs(info.Title) + suffix;
    if (!title.isEmpty()) {
        const QFont f = PageFont(18, true);
        p.setFont(f);
        const QRectF r(box.left(), y, box.width(), QFontMetricsF(f).height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, title);
        y += r.height();
    }
    if (!info.Author.empty()) {
        const QFont f = PageFont(11);
        p.setFont(f);
        const QRectF r(box.left(), y, box.width(), QFontMetricsF(f).height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, Qs(info.Author));
        y += r.height();
    }
    return y > box.top() ? y - box.top() + Gap : 0;
}

// The grid scaled into the box, centred across; returns the height used.
qreal GridIn(QPainter& p, const QRectF& box, const Grid& g, bool withLetters)
{
    const QSize size = PictureSize(g, Cell);
    const qreal scale = std::min(box.width() / size.width(), box.height() / size.height());
    p.save();
    p.translate(box.left() + (box.width() - size.width() * scale) / 2, box.top());
    p.scale(scale, scale);
    DrawPicture(p, g, {Cell, withLetters});
    p.restore();
    return size.height() * scale;
}

struct ClueLine {
    QString Text;
    bool Heading = false;
};

std::vector<ClueLine> ClueLines(const std::vector<Entry>& entries)
{
    std::vector<ClueLine> lines;
    for (bool across : {true, false}) {
        lines.push_back({across ? QStringLiteral("Across") : QStringLiteral("Down"), true});
        for (const Entry& e : entries)
            if (e.Across == across) {
                QString t = QString::number(e.Number) + QStringLiteral(". ");
                if (!e.Clue.empty())
                    t += Qs(e.Clue) + QLatin1Char(' ');
                t += QStringLiteral("(%1)").arg(e.Length);
                lines.push_back({t, false});
            }
    }
    return lines;
}

// Flows the lines from the first into columns of the box at a font size;
// returns the index of the first line that did not fit. Paints only when
// p is given.
std::size_t FlowClues(QPainter* p, const QRectF& box, const std::vector<ClueLine>& lines, std::size_t first,
                      int columns, qreal size)
{
    const qreal colW = (box.width() - Gap * (columns - 1)) / columns;
    const QFont body = PageFont(size), head = PageFont(size * 1.15, true);
    const QFontMetricsF fb(body), fh(head);
    int col = 0;
    qreal y = box.top();
    for (std::size_t i = first; i < lines.size(); ++i) {
        const ClueLine& l = lines[i];
        const QFontMetricsF& fm = l.Heading ? fh : fb;
        const QRectF need = fm.boundingRect(QRectF(0, 0, colW, 1e6), Qt::TextWordWrap, l.Text);
        const qreal lineH = need.height() + (l.Heading ? size * 0.3 : size * 0.15);
        if (y + lineH > box.bottom() && y > box.top()) {
            if (++col == columns)
                return i;
            y = box.top();
        }
        if (y + lineH > box.bottom())
            return i;
        if (p) {
            p->setFont(l.Heading ? head : body);
            p->drawText(QRectF(box.left() + col * (colW + Gap), y, colW, need.height()),
                        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, l.Text);
        }
        y += lineH;
    }
    return lines.size();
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
    while (size > Smallest && FlowClues(nullptr, box, lines, 0, columns, size) < lines.size())
        size -= 0.5;
    std::size_t next = box.height() > 0 ? FlowClues(&p, box, lines, 0, columns, size) : 0;
    while (next < lines.size()) {
        const std::size_t from = next;
        device.newPage();
        next = FlowClues(&p, page, lines, from, columns, size);
        if (next == from)  // a line taller than a page: nothing more to do
            break;
    }
}

} // namespace

void PaintPuzzle(QPainter& p, QPagedPaintDevice& device, const Grid& g, const PuzzleInfo& info,
                 const std::vector<Entry>& withClues, bool withSolution)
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
    qreal top = Header(p, box, info, QString());
    // The grid takes up to three fifths of the page, the clues the rest.
    const QRectF gridBox(box.left(), box.top() + top, box.width(), (box.height() - top) * 0.6);
    top += GridIn(p, gridBox, g, false) + Gap;
    p.setPen(Qt::black);
    Clues(p, device, QRectF(box.left(), box.top() + top, box.width(), box.height() - top), box, entries);
    p.restore();

    if (!withSolution)
        return;
    device.newPage();
    p.save();
    p.scale(dots, dots);
    p.setPen(Qt::black);
    const qreal head = Header(p, box, info, info.Title.empty() ? QStringLiteral("Solution")
                                                                : QStringLiteral(" \u2014 Solution"));
    GridIn(p, box.adjusted(0, head, 0, 0), g, true);
    p.restore();
}

bool PaintPuzzle(QPagedPaintDevice& device, const Grid& g, const PuzzleInfo& info,
                 const std::vector<Entry>& withClues, bool withSolution)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    PaintPuzzle(p, device, g, info, withClues, withSolution);
    return p.end();
}

} // namespace quill
