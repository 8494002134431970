#include "publish/GridPicture.h"

#include <cmath>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>

#include "grid/CellLook.h"
#include "grid/Grid.h"
#include "platform/Canvas.h"

namespace quill {

namespace {

int Scaled(int h, double factor)
{
    return static_cast<int>(std::lround(h * factor));
}


// The window's fonts: Arial by its metric twin, sized in points at 96 DPI.
QFont CellFont(int points, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    const int px = PaintCanvas::PixelSize(points);
    f.setPixelSize(px > 0 ? px : 1);
    f.setBold(bold);
    return f;
}

// Rectangles by colour and glyphs by font and ink, painted a batch at a
// time: a vector device then writes one group per colour, not one per cell.
// Within a cell the window paints lines and fills, then text, then the black
// frame and marks; no two cells overlap, so painting the three layers
// grid-wide in that order gives the same picture.
class Batches {
public:
    explicit Batches(int cells)
    {
        for (auto& c : fills_)
            c.Rects.reserve(cells);
        black_.reserve(cells * 4);
        glyphs_.reserve(cells * 2);
        boxes_.reserve(cells);
    }

    // (l, t)-(r, b) covers l..r-1 and t..b-1, as on the window's canvas.
    void Fill(int l, int t, int r, int b, QRgb c)
    {
        if (r <= l || b <= t)
            return;
        for (auto& f : fills_)
            if (f.Colour == c || f.Rects.empty()) {
                f.Colour = c;
                f.Rects.emplace_back(l, t, r - l, b - t);
                return;
            }
    }
    void Black(int l, int t, int r, int b)
    {
        if (r > l && b > t)
            black_.emplace_back(l, t, r - l, b - t);
    }
    void Frame(int l, int t, int r, int b)
    {
        Black(l, t, r, t + 1);
        Black(l, b - 1, r, b);
        Black(l, t + 1, l + 1, b - 1);
        Black(r - 1, t + 1, r, b - 1);
    }
    // Text with its top-left at (x, y), each character at the whole pixel
    // the canvas puts it on; a letter is clipped to its box.
    void Text(int font, int x, int y, const QString& s, QRgb c, const QRect& box = QRect())
    {
        if (!box.isNull())
            boxes_.push_back(box);
        qreal pen = x;
        for (const QChar ch : s) {
            glyphs_.push_back({font, c, static_cast<int>(std::round(pen)), y, ch});
            pen += fonts_[font].Metrics.horizontalAdvance(ch);
        }
    }

    // A rebus: its own size, centred in the box, drawn with the letters.
    void Rebus(const QRect& box, int pixels, const QString& s, QRgb c) { rebus_.push_back({box, pixels, s, c}); }
    void Circle(int l, int t, int r, int b) { circles_.emplace_back(l, t, r - l, b - t); }

    void SetFont(int index, const QFont& f)
    {
        fonts_[index] = {f, QFontMetricsF(f), QFontMetrics(f).ascent()};
    }

    void Paint(QPainter& p)
    {
        p.setPen(Qt::NoPen);
        for (const auto& f : fills_)
            if (!f.Rects.empty()) {
                p.setBrush(QColor::fromRgb(f.Colour));
                p.drawRects(f.Rects.data(), static_cast<int>(f.Rects.size()));
            }
        // Numbers, then each ink of letters. The letters are clipped to
        // their boxes, as on the window, by one region for all of them: a
        // clip for each would cost a vector device a group for each.
        for (int font = 0; font < 2; ++font) {
            p.save();
            if (font == 1 && !boxes_.empty()) {
                QRegion clip;
                clip.setRects(boxes_.data(), static_cast<int>(boxes_.size()));
                p.setClipRegion(clip, Qt::IntersectClip);
            }
            p.setFont(fonts_[font].Font);
            for (QRgb ink : {clBlack, clBlue}) {
                p.setPen(QColor::fromRgb(ink));
                for (const Glyph& g : glyphs_)
                    if (g.Font == font && g.Ink == ink)
                        p.drawText(QPointF(g.X, g.Y + fonts_[font].Ascent), QString(g.Ch));
            }
            p.restore();
        }
        for (const RebusText& r : rebus_) {
            QFont f = fonts_[1].Font;
            int pixels = r.Pixels > 0 ? r.Pixels : 1;
            f.setPixelSize(pixels);
            // The face in use decides the width: a rebus shrinks until it fits.
            while (pixels > 4 && QFontMetricsF(f).horizontalAdvance(r.Text) > r.Box.width() - 2)
                f.setPixelSize(--pixels);
            p.setFont(f);
            p.setPen(QColor::fromRgb(r.Ink));
            p.save();
            p.setClipRect(r.Box, Qt::IntersectClip);
            p.drawText(r.Box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, r.Text);
            p.restore();
        }
        if (!circles_.empty()) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor::fromRgb(clCircle), 1.0));
            p.setBrush(Qt::NoBrush);
            for (const QRect& c : circles_)
                p.drawEllipse(QRectF(c).adjusted(0.5, 0.5, -0.5, -0.5));
            p.restore();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        if (!black_.empty())
            p.drawRects(black_.data(), static_cast<int>(black_.size()));
    }

private:
    struct Colour {
        QRgb Colour = 0;
        std::vector<QRect> Rects;
    };
    struct Glyph {
        int Font;
        QRgb Ink;
        int X, Y;
        QChar Ch;
    };
    struct FontInfo {
        QFont Font;
        QFontMetricsF Metrics{QFont()};
        int Ascent = 0;
    };
    struct RebusText {
        QRect Box;
        int Pixels;
        QString Text;
        QRgb Ink;
    };
    Colour fills_[5];  // silver, white, black, yellow, grey: all a cell may take
    std::vector<RebusText> rebus_;
    std::vector<QRect> circles_;
    std::vector<QRect> black_;
    std::vector<Glyph> glyphs_;
    std::vector<QRect> boxes_;  // the letters' clip, row by row
    FontInfo fonts_[2];
};

} // namespace

QSize PictureSize(const Grid& g, int cell)
{
    return {g.ColCount * cell + 2 * PictureBorder, g.RowCount * cell + 2 * PictureBorder};
}

void DrawGrid(QPainter& p, const Grid& g, const PictureStyle& style)
{
    const int h = style.Cell;
    Batches out(g.ColCount * g.RowCount);
    out.SetFont(0, CellFont(Scaled(h, 0.28), false));
    out.SetFont(1, CellFont(Scaled(h, 0.48), true));
    // The ring of cells around the grid adds only its outline marks.
    for (int y = -1; y <= g.RowCount; ++y)
        for (int x = -1; x <= g.ColCount; ++x) {
            const int L = x * h, T = y * h, R = L + h, B = T + h;
            const bool ring = !g.InGrid(x, y);
            const CellLook look = LookOf(g, x, y, style.WithLetters);
            QRgb line = style.Lines ? clSilver : clWhite;
            QRgb fill = look.Fill == CellLook::Ground::Black ? clBlack
                        : look.Fill == CellLook::Ground::Lone ? clYellow
                        : look.Shaded                         ? clShade
                                                              : clWhite;
            if (fill == clBlack)
                line = clBlack;
            if (look.Letter) {
                // The frame covers the top and left lines.
                out.Fill(L + 1, T + 1, R - 1, B - 1, fill);
                out.Frame(L, T, R, B);
                if (look.Number != 0)
                    out.Text(0, L + 2, T, QString::number(look.Number), clBlack);
                QString text;
                for (const char c : look.Text)
                    text += Cp1251Char(static_cast<std::uint8_t>(c));
                const QRgb ink = look.Fixed || !style.TwoInks ? clBlack : clBlue;
                const QRect box(L, T + Scaled(h, 0.4), R - 1 - L, B - 1 - T - Scaled(h, 0.4));
                if (look.Text.size() == 1)
                    out.Text(1, L + Scaled(h, 0.24), T + Scaled(h, 0.28), text, ink, box);
                else if (!look.Text.empty())
                    out.Rebus(box, PaintCanvas::PixelSize(Scaled(h, look.TextSize)), text, ink);
                if (look.Circled)
                    out.Circle(L + 1, T + 1, R - 1, B - 1);
                continue;
            }
            if (ring) {
                // No cell of its own: only the marks below.
            } else if (line == fill) {
                out.Fill(L, T, R, B, fill);
            } else {
                out.Fill(L, T, R, T + 1, line);
                out.Fill(L, T + 1, L + 1, B, line);
                out.Fill(L + 1, T + 1, R, B, fill);
            }
            // The shape's outline: marks on the sides that face letter cells.
            const std::uint8_t e = look.Edges;
            if (e & CellLook::TopLeft) out.Black(L, T, L + 2, T + 2);
            if (e & CellLook::BottomLeft) out.Black(L, B - 2, L + 2, B);
            if (e & CellLook::BottomRight) out.Black(R - 2, B - 2, R, B);
            if (e & CellLook::TopRight) out.Black(R - 2, T, R, T + 2);
            if (e & CellLook::Left) out.Black(L, T, L + 2, B);
            if (e & CellLook::Right) out.Black(R - 2, T, R, B);
            if (e & CellLook::Top) out.Black(L, T, R, T + 2);
            if (e & CellLook::Bottom) out.Black(L, B - 2, R, B);
        }
    p.save();
    p.setClipRect(QRect(QPoint(-PictureBorder, -PictureBorder), PictureSize(g, h)), Qt::IntersectClip);
    out.Paint(p);
    p.restore();
}

void DrawPicture(QPainter& p, const Grid& g, const PictureStyle& style)
{
    p.save();
    p.translate(PictureBorder, PictureBorder);
    DrawGrid(p, g, style);
    p.restore();
}

} // namespace quill
