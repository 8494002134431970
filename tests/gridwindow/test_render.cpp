// Drawing cells into the picture: colours, lines, the selection tint,
// outline marks, numbers and letters at each cell size, repaint ranges.
#include <memory>

#include <QtTest>

#include "gridwindow/GridView.h"
#include "platform/Canvas.h"

using namespace quill;

namespace {

// A grid window drawn from rows of text: '#' a blocked cell, '.' an empty
// letter cell, any other character a letter cell holding that byte.
std::unique_ptr<GridView> Drawn(const QList<QByteArray>& rows, int cell = 25, bool lines = true)
{
    // The window stands alone, with no main window around it, so the grid, the cell size and the
    // picture size are set by hand.
    auto w = std::make_unique<GridView>();
    // The first row fixes the width, so there must be at least one row and all rows must be
    // equally long, or rows[y][x] below reads past an end.
    w->grid().ColCount = static_cast<int>(rows[0].size());
    w->grid().RowCount = static_cast<int>(rows.size());
    w->CellWidth = w->CellHeight = cell;
    w->ShowLines = lines;
    // The loop below skips '#' without writing anything, so this call is what leaves those cells
    // blocked.
    w->grid().ClearLayers();
    for (int y = 0; y < w->grid().RowCount; ++y)
        for (int x = 0; x < w->grid().ColCount; ++x) {
            const char ch = rows[y][x];
            if (ch == '#')
                continue;
            // The letter alone does not make a letter cell: a nonzero Numbers entry does, and
            // NoNumber fills it until RenumberAll hands out real numbers.
            w->grid().Letters[x][y] = ch == '.' ? Blank : static_cast<std::uint8_t>(ch);
            w->grid().Numbers[x][y] = NoNumber;
        }
    // The picture needs its full size before RenumberAll, because callers read pixels as soon as
    // this returns.
    w->Image->SetBitmapSize(w->grid().ColCount * cell, w->grid().RowCount * cell);
    w->RenumberAll();
    return w;
}

// (1,1) and (1,2) are blocked cells inside the shape, parted by their own
// grid line; (5,5) is a letter cell alone; (4,4) touches a letter cell
// only at its lower-right corner.
const QList<QByteArray> Shape = {
    "ABC####",
    "A#C####",
    "A#C####",
    "ABC####",
    "#######",
    "#####.#",
    "#######",
};

QRgb Px(GridView* w, int x, int y)
{
    return w->Image->Bitmap().pixel(x, y);
}

// The mask drops the alpha byte, so only red, green and blue are compared, and a failure prints
// readable hex: 0xFFFF00FF gives "ff00ff".
QString Hex(QRgb c) { return QString::number(c & 0xFFFFFF, 16); }

// Greys have equal channels and fail, while a half-blended blue edge on white, about (128, 128,
// 255), still passes with a difference of 127.
bool Bluish(QRgb c) { return qBlue(c) - qRed(c) > 100 && qBlue(c) - qGreen(c) > 100; }
// All three channels must be low, so blue letter pixels and silver (192 each) do not count as
// dark.
bool Dark(QRgb c) { return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110; }

// Bounds of the pixels of a kind within a box; empty when there are none.
template <class Pred>
QRect Extent(GridView* w, const QRect& box, Pred pred)
{
    // A default QRect is null, and uniting it with the first matching pixel gives just that pixel,
    // so the result stays tight around the matches.
    QRect r;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (pred(Px(w, x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

// For each test with a _data partner, QtTest runs the partner first and then the test once per
// row. Each run draws its own window, so no state passes between rows.
class TestRender : public QObject {
    Q_OBJECT
private slots:
    void newGridIsPlainField_data();
    void newGridIsPlainField();
    void cellColours_data();
    void cellColours();
    void numberAndLetterFollowCellSize_data();
    void numberAndLetterFollowCellSize();
    void repaintRanges();
    void lettersAreWindows1251();
};

void TestRender::newGridIsPlainField_data()
{
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QRgb>("line");
    QTest::newRow("lines shown") << true << clSilver;
    QTest::newRow("lines hidden") << false << clWhite;
}

void TestRender::newGridIsPlainField()
{
    QFETCH(bool, lines);
    QFETCH(QRgb, line);
    auto w = Drawn({"#####", "#####", "#####", "#####", "#####"}, 25, lines);
    const QImage& img = w->Image->Bitmap();
    QCOMPARE(img.size(), QSize(125, 125));
    for (int y = 0; y < 125; ++y)
        for (int x = 0; x < 125; ++x) {
            // A cell owns the line on its left and top only: lines fall at 0, 25, 50, 75 and 100,
            // and the last column and row of pixels, 124, have none.
            const bool onLine = x % 25 == 0 || y % 25 == 0;
            QCOMPARE(Hex(img.pixel(x, y)), Hex(onLine ? line : clWhite));
        }
}

void TestRender::cellColours_data()
{
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRgb>("colour");

    // Offsets count from the cell's top-left pixel, where 0 is the grid line and 12 the middle of
    // 25. nearCorner is the first pixel past the lines, clear of the letter and number that could
    // cover the middle.
    const QPoint inner(12, 12), lineLeft(0, 12), lineTop(12, 0), nearCorner(1, 1);
    auto row = [](const char* name, bool lines, bool sel, QPoint cell, QPoint off, QRgb c) {
        QTest::newRow(name) << lines << sel << cell << off << c;
    };
    row("blocked inside: black", true, false, {1, 1}, inner, clBlack);
    row("blocked inside: black line", true, false, {1, 2}, lineTop, clBlack);
    row("blocked inside, selected: navy", true, true, {1, 1}, inner, clNavy);
    row("blocked inside, selected: navy line", true, true, {1, 2}, lineTop, clNavy);
    // (1,2) has the letter cell (0,2) on its left, so its left edge carries an outline mark, which
    // the tint must not recolour.
    row("blocked inside, selected: black mark", true, true, {1, 2}, {1, 12}, clBlack);
    row("alone: yellow", true, false, {5, 5}, inner, clYellow);
    row("alone, selected: aqua", true, true, {5, 5}, inner, clAqua);
    row("in a word: white", true, false, {2, 1}, nearCorner, clWhite);
    row("in a word, selected: aqua", true, true, {2, 1}, nearCorner, clAqua);
    row("letter cell frame left", true, false, {2, 1}, lineLeft, clBlack);
    row("letter cell frame right", true, false, {2, 1}, {24, 12}, clBlack);
    row("letter cell frame bottom", true, false, {2, 1}, {12, 24}, clBlack);
    // (6,6) meets the letter cell (5,5) at its upper-left corner, so these rows probe only points
    // away from that corner.
    row("outside: white", true, false, {6, 6}, inner, clWhite);
    row("outside: silver line", true, false, {6, 6}, lineLeft, clSilver);
    row("outside, no lines", false, false, {6, 6}, lineLeft, clWhite);
    row("outside, selected: silver line stays", true, true, {6, 6}, lineTop, clSilver);
    // With lines hidden the line pixels belong to the fill, so here the tint reaches them, unlike
    // in the row above.
    row("outside, selected, no lines: aqua line", false, true, {6, 6}, lineLeft, clAqua);
    row("outside, selected: aqua", true, true, {6, 6}, inner, clAqua);
    // Four rows pin the mark to a 2 x 2 square at offsets 23..24: its pixels (23,23) and (24,24)
    // are black, while (22,24) and (24,22) just outside stay white.
    row("diagonal mark", true, false, {4, 4}, {23, 23}, clBlack);
    row("diagonal mark corner", true, false, {4, 4}, {24, 24}, clBlack);
    row("diagonal mark is 2 wide", true, false, {4, 4}, {22, 24}, clWhite);
    row("diagonal mark is 2 high", true, false, {4, 4}, {24, 22}, clWhite);
    row("diagonal mark, selected: stays black", true, true, {4, 4}, {24, 24}, clBlack);
    row("no other mark on the diagonal cell", true, false, {4, 4}, {12, 23}, clWhite);
    row("strip toward a letter cell", true, false, {4, 5}, {23, 12}, clBlack);
    row("strip is 2 wide", true, false, {4, 5}, {22, 12}, clWhite);
    row("strip below a letter cell", true, false, {5, 6}, {12, 1}, clBlack);
}

void TestRender::cellColours()
{
    QFETCH(bool, lines);
    QFETCH(bool, selected);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, offset);
    QFETCH(QRgb, colour);

    auto w = Drawn(Shape, 25, lines);
    if (selected) {
        // The corners are given in reverse and span the whole 7 x 7 grid, so the tint must work
        // from the smaller and larger of each pair, not from their order.
        w->grid().SelActive = true;
        w->grid().SelX1 = 6;
        w->grid().SelY1 = 6;
        w->grid().SelX2 = 0;
        w->grid().SelY2 = 0;
        // Writing the selection fields repaints nothing, so without this call the picture would
        // still show the untinted cells.
        w->DrawArea(0, 0, 6, 6);
    }
    // Cell (1,2) with lineTop, for example, is read at x = 1 * 25 + 12 = 37, y = 2 * 25 + 0 = 50.
    QCOMPARE(Hex(Px(w.get(), cell.x() * 25 + offset.x(), cell.y() * 25 + offset.y())), Hex(colour));
}

void TestRender::numberAndLetterFollowCellSize_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("numberPx");  // font pixels: points at 96 DPI
    QTest::addColumn<int>("letterPx");
    QTest::addColumn<int>("left");      // letter offsets and clip top
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("clip");
    QTest::newRow("15") << 15 << 5 << 9 << 4 << 4 << 6;
    // At 96 DPI a point is 96/72 of a pixel, so the 16 pixel letter is a 12 point font.
    QTest::newRow("25") << 25 << 9 << 16 << 6 << 7 << 10;
    QTest::newRow("28") << 28 << 11 << 17 << 7 << 8 << 11;
}

void TestRender::numberAndLetterFollowCellSize()
{
    QFETCH(int, h);
    QFETCH(int, numberPx);
    QFETCH(int, letterPx);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, clip);

    // (0,0) carries number 1 and the letter H; (1,1) is an unnumbered
    // letter cell. Liberation Sans: ascent 0.905 em.
    auto w = Drawn({"HH###", "HH###", "#####", "#####", "#####"}, h);
    // (0,0) begins words across and down and comes first, so it gets 1. (1,1) has letter cells to
    // its left and above, so it begins no word.
    QCOMPARE(w->grid().Get(0, 0), std::uint16_t(1));
    QCOMPARE(w->grid().Get(1, 1), NoNumber);

    const QRect cell(0, 0, h, h);
    // Dropping one pixel on each side keeps the black frame out of the Dark search. The cell sits
    // at the origin, so picture coordinates equal offsets within the cell.
    const QRect inside = cell.adjusted(1, 1, -1, -1);
    const QRect letter = Extent(w.get(), inside, Bluish);
    QVERIFY(!letter.isEmpty());
    QCOMPARE(letter.top(), clip);  // H reaches above the clip top
    // The glyph has some blank space before its stem, so its first blue pixel may lie up to 2
    // pixels right of the drawing offset.
    QVERIFY2(letter.left() >= left && letter.left() <= left + 2, qPrintable(QString::number(letter.left())));
    // For h = 25 this is 7 + qRound(14.48) = 21. QRect::bottom() is the last row inside, hence the
    // + 1 before comparing, with one pixel allowed for rounding.
    const int baseline = top + qRound(0.905 * letterPx);
    QVERIFY2(qAbs(letter.bottom() + 1 - baseline) <= 1, qPrintable(QString::number(letter.bottom())));

    // The number: dark pixels inside the frame, from L + 2 on, sitting on
    // the baseline of its own font.
    const QRect number = Extent(w.get(), inside, Dark);
    QVERIFY(!number.isEmpty());
    QVERIFY2(number.left() >= 2 && number.left() <= 3, qPrintable(QString::number(number.left())));
    // The number's font starts at the top of the cell, so no offset is added: for 9 pixels the
    // baseline is qRound(8.145) = 8.
    const int numberBase = qRound(0.905 * numberPx);
    QVERIFY2(qAbs(number.bottom() + 1 - numberBase) <= 1, qPrintable(QString::number(number.bottom())));

    // An unnumbered letter cell shows its letter and nothing dark.
    const QRect other = QRect(h, h, h, h).adjusted(1, 1, -1, -1);
    QVERIFY(Extent(w.get(), other, Dark).isEmpty());
    QVERIFY(!Extent(w.get(), other, Bluish).isEmpty());
}

// Which cells a repaint reaches: the picture is painted over in magenta,
// then each call must restore exactly its cells and leave the rest.
void TestRender::repaintRanges()
{
    // This is compared with raw pixels, not through Hex, so it must carry the opaque alpha byte
    // 0xFF.
    constexpr QRgb magenta = 0xFFFF00FF;
    struct Case {
        const char* name;
        void (*call)(GridView*);
        QRect cells;  // empty: nothing repainted
    };
    // QRect takes a width and height, so (2, 2, 4, 4) means cells 2..5. The blocks around corner
    // cells lose the part beyond the grid, leaving 2 x 2.
    const Case cases[] = {
        {"DrawArea in order", [](GridView* w) { w->DrawArea(2, 2, 5, 5); }, QRect(2, 2, 4, 4)},
        {"DrawArea reversed", [](GridView* w) { w->DrawArea(5, 5, 2, 2); }, QRect(2, 2, 4, 4)},
        {"DrawArea clamped", [](GridView* w) { w->DrawArea(-3, -3, 200, 200); }, QRect(0, 0, 7, 7)},
        {"a block at a corner", [](GridView* w) { CellSet s; s.AddAround(0, 0); w->DrawCells(s); }, QRect(0, 0, 2, 2)},
        {"a block at the far corner", [](GridView* w) { CellSet s; s.AddAround(6, 6); w->DrawCells(s); },
         QRect(5, 5, 2, 2)},
        {"DrawCell off the picture", [](GridView* w) { w->DrawCell(-1, -1); w->DrawCell(7, 3); w->DrawCell(3, 7); }, QRect()},
    };
    for (const Case& c : cases) {
        auto w = Drawn(Shape);
        // The brush stays magenta after the fill, so a cell painted with a leftover brush would
        // count as not repainted.
        w->Image->Canvas.BrushColor = magenta;
        w->Image->Canvas.FillRect(0, 0, 175, 175);
        c.call(w.get());
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) {
                // One pixel past the grid lines stands for the whole cell. No cell is ever drawn
                // in magenta, so any other colour there means it was repainted.
                const bool painted = Px(w.get(), x * 25 + 1, y * 25 + 1) != magenta;
                // An empty QRect contains no point, so the off-picture case requires all 49 cells
                // to stay magenta.
                QVERIFY2(painted == c.cells.contains(x, y),
                         qPrintable(QStringLiteral("%1: cell %2,%3").arg(c.name).arg(x).arg(y)));
            }
    }
}

void TestRender::lettersAreWindows1251()
{
    // From 0xC0 to 0xFF the letters run in step with Unicode: 0xDF is 0x1F past 0xC0, giving
    // U+0410 + 0x1F = U+042F. 0x80, 0xA8 and 0xB8 lie outside that run and need their own mapping.
    const struct { std::uint8_t byte; char16_t ch; } cases[] = {
        {'A', u'A'}, {' ', u' '}, {0x80, u'\u0402'}, {0xA8, u'\u0401'},
        {0xB8, u'\u0451'}, {0xC0, u'\u0410'}, {0xDF, u'\u042F'}, {0xE0, u'\u0430'}, {0xFF, u'\u044F'},
    };
    for (const auto& c : cases)
        QCOMPARE(Cp1251Char(c.byte), QChar(c.ch));
}

// The macro supplies main() with an application object. The moc file must follow because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestRender)
#include "test_render.moc"
