// A bitmap-backed picture control and the canvas that draws on it, with
// the drawing calls the grid painter needs: solid rectangles, frames and
// opaque text at fixed pixel positions.
#pragma once

#include <cstdint>
#include <functional>

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

namespace quill {

enum class MouseButton { Left, Right, Middle };
struct MouseButtons { bool Left = false, Right = false, Middle = false; };

// Named colours, 24-bit RGB.
constexpr QRgb clBlack = 0xFF000000;
constexpr QRgb clWhite = 0xFFFFFFFF;
constexpr QRgb clSilver = 0xFFC0C0C0;
constexpr QRgb clYellow = 0xFFFFFF00;
constexpr QRgb clAqua = 0xFF00FFFF;
constexpr QRgb clNavy = 0xFF000080;
constexpr QRgb clBlue = 0xFF0000FF;
// Shaded cells and circles: greys that leave letters and numbers readable.
constexpr QRgb clShade = 0xFFD3D3D3;
constexpr QRgb clCircle = 0xFF505050;

// Letters and texts of grids are single bytes of the Windows-1251 code page.
QChar Cp1251Char(std::uint8_t b);

enum FontStyle : unsigned { fsRegular = 0, fsBold = 1 };

struct CanvasFont {
    QString Name = QStringLiteral("Arial");
    int Size = 8;  // points
    unsigned Style = fsRegular;
    QRgb Color = clBlack;
};

class CanvasImage;

// Draws straight into the bitmap's pixels: rectangles are row fills and
// text is blended from cached glyph masks, so a cell costs a few
// microseconds and creates no painter.
// Rectangles follow the old platform: (l, t)-(r, b) covers the pixels
// l..r-1 across and t..b-1 down; an empty rectangle draws nothing.
class PaintCanvas {
public:
    QRgb PenColor = clBlack;
    QRgb BrushColor = clWhite;
    CanvasFont Font;

    // Outline in the pen colour, inside in the brush colour.
    void Rectangle(int l, int t, int r, int b);
    // Brush colour only.
    void FillRect(int l, int t, int r, int b);
    // A one-pixel frame in the brush colour.
    void FrameRect(int l, int t, int r, int b);
    // Text with its top-left corner at (x, y) on a box of the brush colour
    // as wide as the text and as high as the font.
    void TextOut(int x, int y, const QString& text);
    // Fills the rectangle with the brush, then draws the text with its
    // top-left corner at (x, y), clipped to the rectangle.
    void TextRect(int l, int t, int r, int b, int x, int y, const QString& text);
    // Width of the text in the current font, in whole pixels.
    int TextWidth(const QString& text);
    // An antialiased ellipse outline in the pen colour inside (l, t)-(r, b).
    void Ellipse(int l, int t, int r, int b);

    // Pixel size of a font of the given points. Sizes are taken at 96 DPI
    // whatever the screen says, as the old platform drew, so a grid looks
    // the same, pixel for pixel, on every screen.
    static int PixelSize(int points);

private:
    friend class CanvasImage;
    explicit PaintCanvas(CanvasImage* image) : image_(image) {}

    // A character rendered once as a coverage mask; drawing it blends the
    // mask into the bitmap in the font colour, clipped as asked.
    struct Glyph {
        QImage Mask;     // Alpha8; null for a character with no ink
        int DX = 0;      // mask's top-left from the text's top-left
        int DY = 0;
        qreal Advance = 0;
    };
    struct FontEntry {
        QString Name;
        int Pixels = 0;
        bool Bold = false;
        QFont Font;
        int Ascent = 0;
        int Height = 0;
        QHash<char16_t, Glyph> Glyphs;
    };

    FontEntry& CurrentFont();
    const Glyph& GlyphOf(FontEntry& f, QChar ch);
    // Draws the text's glyphs from (x, y), its top-left; returns its width.
    int DrawText(FontEntry& f, int x, int y, const QString& text, const QRect& clip);
    void Fill(int l, int t, int r, int b, QRgb colour);

    CanvasImage* image_;
    // A grid uses two fonts at a time; a few more entries keep a change of
    // cell size from thrashing.
    static constexpr int FontSlots = 6;
    FontEntry fonts_[FontSlots];
    int nextSlot_ = 0;
};

// Shows its bitmap at its top-left and always takes the bitmap's size.
// Drawing on the canvas schedules a repaint of what changed; Repaint()
// shows it at once.
class CanvasImage : public QWidget {
    Q_OBJECT
public:
    explicit CanvasImage(QWidget* parent = nullptr);
    ~CanvasImage() override;

    PaintCanvas Canvas;

    int BitmapWidth() const { return bitmap_.width(); }
    int BitmapHeight() const { return bitmap_.height(); }
    // Keeps the picture's top-left part; new pixels are white.
    void SetBitmapSize(int width, int height);
    // The picture as drawn so far.
    const QImage& Bitmap() const { return bitmap_; }
    // Shows what was drawn since the last paint, now.
    void Repaint();

    std::function<void(MouseButton, int X, int Y)> OnMouseDown;
    std::function<void(MouseButtons, int X, int Y)> OnMouseMove;
    std::function<void(MouseButton)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    friend class PaintCanvas;
    void Changed(const QRect& r);
    void PostUpdate();

    QImage bitmap_;
    QRect dirty_;
    bool updatePosted_ = false;
};

} // namespace quill
