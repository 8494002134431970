// The published picture against the window's bitmap: the same grid drawn
// both ways must match, shapes exactly and text up to antialiasing.
#include <memory>

#include <QPainter>
#include <QtTest>

#include "gridwindow/GridView.h"
#include "platform/Canvas.h"
#include "publish/GridPicture.h"

using namespace quill;

namespace {

// '#' blocked, '.' empty letter cell, a lower-case letter a fixed one,
// any other character a letter cell holding it.
std::unique_ptr<GridView> Window(const QList<QByteArray>& rows, int cell, bool lines, bool black)
{
    auto w = std::make_unique<GridView>();
    w->grid().ColCount = static_cast<int>(rows[0].size());
    w->grid().RowCount = static_cast<int>(rows.size());
    w->CellWidth = w->CellHeight = cell;
    w->ShowLines = lines;
    w->grid().BlackSquares = black;
    w->grid().ClearLayers();
    for (int y = 0; y < w->grid().RowCount; ++y)
        for (int x = 0; x < w->grid().ColCount; ++x) {
            const char ch = rows[y][x];
            if (ch == '#')
                continue;
            const bool fixed = ch >= 'a' && ch <= 'z';
            w->grid().Letters[x][y] = ch == '.' ? Blank : static_cast<std::uint8_t>(fixed ? ch - 32 : ch);
            w->grid().Fixed[x][y] = fixed;
            w->grid().Numbers[x][y] = NoNumber;
        }
    w->Image->SetBitmapSize(w->grid().ColCount * cell, w->grid().RowCount * cell);
    w->RenumberAll();
    return w;
}

// Blocked cells inside and outside the shape, a lone letter cell, fixed
// and filler letters, empty cells and numbers of two digits.
const QList<QByteArray> Shape = {
    "##########",
    "#CAT#DOG.#",
    "#A#ha#..##",
    "#RAT#EEL##",
    "##########",
    "######Q###",
    "SEVENTEENS",
    "##########",
};

} // namespace

class TestPicture : public QObject {
    Q_OBJECT
private slots:
    void matchesWindow_data();
    void matchesWindow();
    void blankHasNoLetters();
};

void TestPicture::matchesWindow_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("black");
    QTest::newRow("25, lines") << 25 << true << false;
    QTest::newRow("25, no lines") << 25 << false << false;
    QTest::newRow("25, black squares") << 25 << true << true;
    QTest::newRow("14") << 14 << true << false;
    QTest::newRow("40") << 40 << true << true;
}

void TestPicture::matchesWindow()
{
    QFETCH(int, cell);
    QFETCH(bool, lines);
    QFETCH(bool, black);
    auto w = Window(Shape, cell, lines, black);
    const QImage& screen = w->Image->Bitmap();
    QImage pic(screen.size(), QImage::Format_RGB32);
    pic.fill(Qt::white);
    {
        QPainter p(&pic);
        DrawGrid(p, w->grid(), {cell, true, true, lines});
    }
    // Text may differ by antialiasing only: its blended edges by a few
    // levels, a few of them by more.
    int soft = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb a = screen.pixel(x, y), b = pic.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            if (d == 0)
                continue;
            const bool inCell = x % cell > 1 && y % cell > 1 && x % cell < cell - 2 && y % cell < cell - 2;
            // Rounding of blended ink may reach the edge; a shape's colour may not.
            if ((!inCell && d > 2) || d > 64)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3 on the screen, %4 in the picture")
                                     .arg(x).arg(y).arg(a & 0xFFFFFF, 6, 16).arg(b & 0xFFFFFF, 6, 16)));
            soft += d > 8;
        }
    QVERIFY2(soft < screen.width() * screen.height() / 100, qPrintable(QString::number(soft)));
}

void TestPicture::blankHasNoLetters()
{
    auto w = Window(Shape, 25, true, false);
    QImage pic(PictureSize(w->grid(), 25), QImage::Format_RGB32);
    pic.fill(Qt::white);
    {
        QPainter p(&pic);
        DrawGrid(p, w->grid(), {25, false});
    }
    // No blue ink anywhere, and the letter box of the unnumbered cell (2, 1) is plain white.
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const QRgb c = pic.pixel(x, y);
            QVERIFY(!(qBlue(c) > 200 && qRed(c) < 100));
        }
    for (int y = 35 + 2; y < 50 - 2; ++y)
        for (int x = 50 + 2; x < 75 - 2; ++x)
            QCOMPARE(pic.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
}

QTEST_MAIN(TestPicture)
#include "test_picture.moc"
