// Paint-mode editing: left and right presses and drags, the painting
// flags, the cell under the mouse and moves off the grid.
#include <memory>

#include <QtTest>

#include "gridwindow/GridTools.h"
#include "gridwindow/GridView.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"

using namespace quill;

namespace {

constexpr QRgb Magenta = 0xFFFF00FF;

// A new-looking window: 17 x 17 blocked cells of 25 pixels, drawn. There is
// no frame in these tests, so the window is in paint mode.
std::unique_ptr<GridView> NewGrid()
{
    auto w = std::make_unique<GridView>();
    w->grid().ClearLayers();
    w->Image->SetBitmapSize(w->grid().ColCount * w->CellWidth, w->grid().RowCount * w->CellHeight);
    w->RenumberAll();
    return w;
}

void SetLetter(GridView* w, int x, int y)
{
    w->grid().Letters[x][y] = Blank;
    w->grid().Numbers[x][y] = NoNumber;
}

QPoint Centre(int c, int r) { return QPoint(c * 25 + 12, r * 25 + 12); }

void Press(GridView* w, MouseButton b, int c, int r)
{
    w->ImageMouseDown(b, Centre(c, r).x(), Centre(c, r).y());
}

void Move(GridView* w, bool left, bool right, int X, int Y)
{
    MouseButtons held;
    held.Left = left;
    held.Right = right;
    w->ImageMouseMove(held, X, Y);
}

// Paints the whole picture over, so that any later repaint shows.
void Smear(GridView* w)
{
    w->Image->Canvas.BrushColor = Magenta;
    w->Image->Canvas.FillRect(0, 0, w->Image->BitmapWidth(), w->Image->BitmapHeight());
}

bool Untouched(GridView* w)
{
    const QImage& img = w->Image->Bitmap();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != Magenta)
                return false;
    return true;
}

// The numbers of row r, columns c1..c2: '#' blocked, '-' unnumbered.
QString Row(GridView* w, int r, int c1, int c2)
{
    QString s;
    for (int c = c1; c <= c2; ++c) {
        const std::uint16_t n = w->grid().Get(c, r);
        s += n == 0 ? QStringLiteral("#") : n == NoNumber ? QStringLiteral("-") : QString::number(n);
    }
    return s;
}

} // namespace

class TestPaint : public QObject {
    Q_OBJECT
private slots:
    void dragWithMouseBuildsWords();
    void pressOnCellInTargetStateOnlySetsFlag();
    void rightDragBlocksAndPartnerTurnsYellow();
    void anyReleaseEndsBothPaintings();
    void rightWinsWhenBothHeld();
    void cellUnderTheMouse_data();
    void cellUnderTheMouse();
    void paintingUnderFloatingBlockChangesBaseOnly();
};

// Real mouse events on the picture, through the platform.
void TestPaint::dragWithMouseBuildsWords()
{
    auto w = NewGrid();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QWidget* img = w->Image;

    QTest::mousePress(img, Qt::LeftButton, {}, Centre(1, 2));
    QCOMPARE(Row(w.get(), 2, 0, 5), QStringLiteral("#-####"));
    QTest::mouseMove(img, Centre(2, 2));
    QCOMPARE(Row(w.get(), 2, 0, 5), QStringLiteral("#1-###"));
    QTest::mouseMove(img, Centre(3, 2));
    QTest::mouseMove(img, Centre(4, 2));
    QTest::mouseRelease(img, Qt::LeftButton, {}, Centre(4, 2));
    QCOMPARE(Row(w.get(), 2, 0, 5), QStringLiteral("#1---#"));
    QVERIFY(!w->Painting().LeftPainting());

    // A down word from the across word's last cell gets the next number.
    QTest::mousePress(img, Qt::LeftButton, {}, Centre(4, 2));
    QTest::mouseMove(img, Centre(4, 3));
    QTest::mouseMove(img, Centre(4, 4));
    QTest::mouseRelease(img, Qt::LeftButton, {}, Centre(4, 4));
    QCOMPARE(Row(w.get(), 2, 0, 5), QStringLiteral("#1--2#"));
    QCOMPARE(Row(w.get(), 3, 3, 5), QStringLiteral("#-#"));
    QCOMPARE(Row(w.get(), 4, 3, 5), QStringLiteral("#-#"));

    // After the release a move paints nothing.
    QTest::mouseMove(img, Centre(6, 6));
    QCOMPARE(w->grid().Get(6, 6), std::uint16_t(0));

    // The middle button paints nothing either.
    QTest::mousePress(img, Qt::MiddleButton, {}, Centre(8, 8));
    QTest::mouseRelease(img, Qt::MiddleButton, {}, Centre(8, 8));
    QCOMPARE(w->grid().Get(8, 8), std::uint16_t(0));

    // The picture shows the new shape: the number 2 in its cell.
    const QImage& pic = w->Image->Bitmap();
    bool dark = false;
    for (int y = 51; y < 59; ++y)
        for (int x = 102; x < 108; ++x)
            dark = dark || qGray(pic.pixel(x, y)) < 100;
    QVERIFY(dark);
}

void TestPaint::pressOnCellInTargetStateOnlySetsFlag()
{
    auto w = NewGrid();
    SetLetter(w.get(), 3, 3);
    w->RenumberAll();
    Smear(w.get());

    Press(w.get(), MouseButton::Left, 3, 3);
    QVERIFY(w->Painting().LeftPainting());
    QVERIFY(Untouched(w.get()));  // no numbering pass, nothing repainted
    Move(w.get(), true, false, Centre(4, 3).x(), Centre(4, 3).y());
    QCOMPARE(Row(w.get(), 3, 2, 5), QStringLiteral("#1-#"));
    w->ImageMouseUp(MouseButton::Left);

    Smear(w.get());
    Press(w.get(), MouseButton::Right, 8, 8);
    QVERIFY(w->Painting().RightPainting());
    QVERIFY(Untouched(w.get()));
    Move(w.get(), false, true, Centre(4, 3).x(), Centre(4, 3).y());
    QCOMPARE(Row(w.get(), 3, 2, 5), QStringLiteral("#-##"));
    w->ImageMouseUp(MouseButton::Right);
}

void TestPaint::rightDragBlocksAndPartnerTurnsYellow()
{
    auto w = NewGrid();
    for (int c = 1; c <= 3; ++c)
        SetLetter(w.get(), c, 1);
    w->RenumberAll();
    QCOMPARE(Row(w.get(), 1, 0, 4), QStringLiteral("#1--#"));

    Press(w.get(), MouseButton::Right, 3, 1);
    QCOMPARE(Row(w.get(), 1, 0, 4), QStringLiteral("#1-##"));
    Move(w.get(), false, true, Centre(2, 1).x(), Centre(2, 1).y());
    QCOMPARE(Row(w.get(), 1, 0, 4), QStringLiteral("#-###"));
    QCOMPARE(w->grid().Letters[2][1], std::uint8_t(0));
    // The partner left alone is repainted yellow, its number gone.
    QCOMPARE(w->Image->Bitmap().pixel(25 + 2, 25 + 2), clYellow);
    w->ImageMouseUp(MouseButton::Right);
    QVERIFY(!w->Painting().RightPainting());
}

void TestPaint::anyReleaseEndsBothPaintings()
{
    auto w = NewGrid();
    Press(w.get(), MouseButton::Left, 0, 0);
    Press(w.get(), MouseButton::Right, 5, 5);
    w->ImageMouseUp(MouseButton::Right);  // the left button is still held
    QVERIFY(!w->Painting().LeftPainting() && !w->Painting().RightPainting());
    Move(w.get(), true, false, Centre(1, 0).x(), Centre(1, 0).y());
    QCOMPARE(w->grid().Get(1, 0), std::uint16_t(0));
}

void TestPaint::rightWinsWhenBothHeld()
{
    auto w = NewGrid();
    SetLetter(w.get(), 2, 2);
    w->RenumberAll();
    Press(w.get(), MouseButton::Left, 0, 0);
    Press(w.get(), MouseButton::Right, 9, 9);
    Move(w.get(), true, true, Centre(2, 2).x(), Centre(2, 2).y());
    QCOMPARE(w->grid().Get(2, 2), std::uint16_t(0));
    w->ImageMouseUp(MouseButton::Left);
}

void TestPaint::cellUnderTheMouse_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QPoint>("cell");  // (-1, -1): the move is ignored
    // The grid is 17 x 17 cells of 25 pixels: 0..424 on each axis.
    QTest::newRow("just left of the grid") << QPoint(-1, 30) << QPoint(0, 1);
    QTest::newRow("most of a cell left") << QPoint(-24, 30) << QPoint(0, 1);
    QTest::newRow("a full cell left") << QPoint(-25, 30) << QPoint(-1, -1);
    QTest::newRow("just above") << QPoint(30, -1) << QPoint(1, 0);
    QTest::newRow("a full cell above") << QPoint(30, -25) << QPoint(-1, -1);
    QTest::newRow("last pixel") << QPoint(424, 424) << QPoint(16, 16);
    QTest::newRow("past the last column") << QPoint(425, 30) << QPoint(-1, -1);
    QTest::newRow("past the last row") << QPoint(30, 425) << QPoint(-1, -1);
}

void TestPaint::cellUnderTheMouse()
{
    QFETCH(QPoint, pos);
    QFETCH(QPoint, cell);
    auto w = NewGrid();
    Press(w.get(), MouseButton::Left, 8, 8);
    platform::SetCursorShape(w->Image, platform::crCross);

    Move(w.get(), true, false, pos.x(), pos.y());

    int letterCells = 0;
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 17; ++y)
            letterCells += w->grid().Numbers[x][y] != 0;
    if (cell.x() < 0) {
        QCOMPARE(letterCells, 1);
        QCOMPARE(platform::CursorShapeOf(w->Image), int(platform::crCross));
    } else {
        QCOMPARE(letterCells, 2);
        QVERIFY(w->grid().Numbers[cell.x()][cell.y()] != 0);
        QCOMPARE(platform::CursorShapeOf(w->Image), int(platform::crDefault));
    }
    w->ImageMouseUp(MouseButton::Left);
}

void TestPaint::paintingUnderFloatingBlockChangesBaseOnly()
{
    auto w = NewGrid();
    // A floating, empty 2 x 2 block at (4,4)-(5,5).
    w->grid().SelActive = w->grid().SelFloating = true;
    w->grid().SelX1 = w->grid().SelY1 = 4;
    w->grid().SelX2 = w->grid().SelY2 = 5;
    w->RenumberAll();

    Press(w.get(), MouseButton::Left, 4, 4);
    QCOMPARE(w->grid().Numbers[4][4], NoNumber);
    QCOMPARE(w->grid().Letters[4][4], Blank);
    QCOMPARE(w->grid().Get(4, 4), std::uint16_t(0));  // the block still shows
    w->ImageMouseUp(MouseButton::Left);
    QVERIFY(w->grid().SelFloating);
}

QTEST_MAIN(TestPaint)
#include "test_paint.moc"
