#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace quill {

namespace {

// Bytes 0x80..0xFF of Windows-1251; 0x98 has no character there and is
// passed through as the control code of the same value.
constexpr char16_t Cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The face the old platform asked for, and the installed face with the
// same metrics.
QString FaceFor(const QString& name)
{
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return name;
}

} // namespace

QChar Cp1251Char(std::uint8_t b)
{
    return b < 0x80 ? QChar(b) : QChar(Cp1251High[b - 0x80]);
}

int PaintCanvas::PixelSize(int points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

PaintCanvas::FontEntry& PaintCanvas::CurrentFont()
{
    const int pixels = PixelSize(Font.Size);
    const bool bold = (Font.Style & fsBold) != 0;
    for (FontEntry& e : fonts_)
        if (e.Pixels == pixels && e.Bold == bold && e.Name == Font.Name)
            return e;

    FontEntry& e = fonts_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % FontSlots;
    e.Name = Font.Name;
    e.Pixels = pixels;
    e.Bold = bold;
    e.Font = QFont(FaceFor(Font.Name));
    e.Font.setPixelSize(pixels > 0 ? pixels : 1);
    e.Font.setBold(bold);
    const QFontMetrics fm(e.Font);
    e.Ascent = fm.ascent();
    e.Height = fm.height();
    e.Glyphs.clear();
    return e;
}

const PaintCanvas::Glyph& PaintCanvas::GlyphOf(FontEntry& f, QChar ch)
{
    const auto it = f.Glyphs.constFind(ch.unicode());
    if (it != f.Glyphs.cend())
        return *it;

    Glyph g;
    const QString s(ch);
    g.Advance = QFontMetricsF(f.Font).horizontalAdvance(s);
    // The ink box from the baseline origin, with room for antialiasing.
    const QRect ink = QFontMetrics(f.Font).boundingRect(s);
    if (!ink.isEmpty()) {
        const QRect box = ink.adjusted(-2, -2, 2, 2);
        g.Mask = QImage(box.size(), QImage::Format_Alpha8);
        g.Mask.fill(0);
        QPainter p(&g.Mask);
        p.setFont(f.Font);
        p.setPen(Qt::black);
        p.drawText(-box.left(), -box.top(), s);
        g.DX = box.left();
        g.DY = f.Ascent + box.top();
    }
    return *f.Glyphs.insert(ch.unicode(), g);
}

int PaintCanvas::DrawText(FontEntry& f, int x, int y, const QString& text, const QRect& clip)
{
    QImage& img = image_->bitmap_;
    const QRect limit = clip & img.rect();
    const QRgb c = Font.Color | 0xFF000000;
    uchar* bits = nullptr;
    qreal pen = x;
    for (const QChar ch : text) {
        const Glyph& g = GlyphOf(f, ch);
        const int gx = qRound(pen) + g.DX;
        const int gy = y + g.DY;
        pen += g.Advance;
        const QRect r = QRect(gx, gy, g.Mask.width(), g.Mask.height()) & limit;
        if (r.isEmpty())
            continue;
        if (!bits)
            bits = img.bits();
        for (int row = r.top(); row <= r.bottom(); ++row) {
            const uchar* a = g.Mask.constScanLine(row - gy) + (r.left() - gx);
            QRgb* d = reinterpret_cast<QRgb*>(bits + row * img.bytesPerLine()) + r.left();
            for (int i = 0; i < r.width(); ++i) {
                const int k = a[i];
                if (k == 0)
                    continue;
                if (k == 255) {
                    d[i] = c;
                    continue;
                }
                auto mix = [k](int from, int to) { return from + ((to - from) * k + 127) / 255; };
                d[i] = qRgb(mix(qRed(d[i]), qRed(c)), mix(qGreen(d[i]), qGreen(c)), mix(qBlue(d[i]), qBlue(c)));
            }
        }
    }
    return qRound(pen - x);
}

void PaintCanvas::Fill(int l, int t, int r, int b, QRgb colour)
{
    QImage& img = image_->bitmap_;
    l = qMax(l, 0);
    t = qMax(t, 0);
    r = qMin(r, img.width());
    b = qMin(b, img.height());
    if (r <= l || b <= t)
        return;
    colour |= 0xFF000000;  // the bitmap has no alpha; its pixels are always opaque
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    for (int y = t; y < b; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + l, row + r, colour);
    }
}

void PaintCanvas::Rectangle(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    Fill(l, t, r, b, BrushColor);
    Fill(l, t, r, t + 1, PenColor);
    Fill(l, b - 1, r, b, PenColor);
    Fill(l, t, l + 1, b, PenColor);
    Fill(r - 1, t, r, b, PenColor);
    image_->Changed(QRect(l, t, r - l, b - t));
}

void PaintCanvas::FillRect(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    Fill(l, t, r, b, BrushColor);
    image_->Changed(QRect(l, t, r - l, b - t));
}

void PaintCanvas::FrameRect(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    Fill(l, t, r, t + 1, BrushColor);
    Fill(l, b - 1, r, b, BrushColor);
    Fill(l, t, l + 1, b, BrushColor);
    Fill(r - 1, t, r, b, BrushColor);
    image_->Changed(QRect(l, t, r - l, b - t));
}

void PaintCanvas::TextOut(int x, int y, const QString& text)
{
    FontEntry& f = CurrentFont();
    qreal width = 0;
    for (const QChar ch : text)
        width += GlyphOf(f, ch).Advance;
    const QRect box(x, y, qRound(width), f.Height);
    Fill(box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), BrushColor);
    DrawText(f, x, y, text, QRect(0, 0, image_->bitmap_.width(), image_->bitmap_.height()));
    image_->Changed(box);
}

void PaintCanvas::TextRect(int l, int t, int r, int b, int x, int y, const QString& text)
{
    if (r <= l || b <= t)
        return;
    FontEntry& f = CurrentFont();
    Fill(l, t, r, b, BrushColor);
    const QRect box(l, t, r - l, b - t);
    DrawText(f, x, y, text, box);
    image_->Changed(box);
}

int PaintCanvas::TextWidth(const QString& text)
{
    FontEntry& f = CurrentFont();
    qreal width = 0;
    for (const QChar ch : text)
        width += GlyphOf(f, ch).Advance;
    return qRound(width);
}

void PaintCanvas::Ellipse(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    // Few cells are circled: a painter for each is cheap enough.
    QPainter p(&image_->bitmap_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(PenColor), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1));
    image_->Changed(QRect(l, t, r - l, b - t));
}

CanvasImage::CanvasImage(QWidget* parent)
    : QWidget(parent), Canvas(this), bitmap_(1, 1, QImage::Format_RGB32)
{
    bitmap_.fill(Qt::white);
    setFixedSize(bitmap_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held reach the selection editor's cursor.
    setMouseTracking(true);
}

CanvasImage::~CanvasImage() = default;

void CanvasImage::SetBitmapSize(int width, int height)
{
    width = qMax(width, 1);
    height = qMax(height, 1);
    if (width == bitmap_.width() && height == bitmap_.height())
        return;
    QImage next(width, height, QImage::Format_RGB32);
    next.fill(Qt::white);
    {
        QPainter p(&next);
        p.drawImage(0, 0, bitmap_);
    }
    bitmap_ = std::move(next);
    setFixedSize(width, height);
    dirty_ = QRect();
    update();
}

void CanvasImage::Changed(const QRect& r)
{
    dirty_ |= r;
    PostUpdate();
}

// One queued update per run of drawing: the platform shows it when it next
// handles events, as the old control did after its canvas changed.
void CanvasImage::PostUpdate()
{
    if (updatePosted_)
        return;
    updatePosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            updatePosted_ = false;
            if (!dirty_.isEmpty())
                update(dirty_);
            dirty_ = QRect();
        },
        Qt::QueuedConnection);
}

void CanvasImage::Repaint()
{
    const QRect r = dirty_ & rect();
    dirty_ = QRect();
    if (!r.isEmpty())
        repaint(r);
}

void CanvasImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect r = e->rect();
    p.drawImage(r.topLeft(), bitmap_, r);
}

namespace {

bool ButtonOf(Qt::MouseButton qb, MouseButton& out)
{
    switch (qb) {
    case Qt::LeftButton: out = MouseButton::Left; return true;
    case Qt::RightButton: out = MouseButton::Right; return true;
    case Qt::MiddleButton: out = MouseButton::Middle; return true;
    default: return false;
    }
}

// Positions left of or above the picture stay negative while a held
// button drags outside it.
QPoint PixelOf(const QMouseEvent* e)
{
    const QPointF p = e->position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

} // namespace

void CanvasImage::mousePressEvent(QMouseEvent* e)
{
    MouseButton b;
    if (!ButtonOf(e->button(), b) || !OnMouseDown)
        return;
    const QPoint p = PixelOf(e);
    OnMouseDown(b, p.x(), p.y());
}

void CanvasImage::mouseMoveEvent(QMouseEvent* e)
{
    if (!OnMouseMove)
        return;
    const Qt::MouseButtons qb = e->buttons();
    MouseButtons held;
    held.Left = qb.testFlag(Qt::LeftButton);
    held.Right = qb.testFlag(Qt::RightButton);
    held.Middle = qb.testFlag(Qt::MiddleButton);
    const QPoint p = PixelOf(e);
    OnMouseMove(held, p.x(), p.y());
}

void CanvasImage::mouseReleaseEvent(QMouseEvent* e)
{
    MouseButton b;
    if (!ButtonOf(e->button(), b) || !OnMouseUp)
        return;
    OnMouseUp(b);
}

} // namespace quill
