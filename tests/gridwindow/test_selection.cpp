// Selection mode: marking and lifting a rectangle, dragging it with and
// without Ctrl, Clear, deselecting, the mode switch and the cursor.
#include <QAction>
#include <QMdiArea>
#include <QToolBar>
#include <QtTest>

#include "gridwindow/GridView.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;

namespace {

// A 3 x 2 block of distinct letters at columns 2..4, rows 2..3, so that a
// lost or misplaced cell shows.
void PutBlock(GridView* W)
{
    const char* rows[] = {"ABC", "DEF"};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            W->grid().Letters[2 + x][2 + y] = static_cast<std::uint8_t>(rows[y][x]);
            W->grid().Numbers[2 + x][2 + y] = NoNumber;
        }
    W->RenumberAll();
}

// The visible letters of columns x1..x2, rows y1..y2, '#' for a blocked cell.
QStringList Visible(const GridView* W, int x1, int y1, int x2, int y2)
{
    QStringList rows;
    for (int y = y1; y <= y2; ++y) {
        QString row;
        for (int x = x1; x <= x2; ++x)
            row += W->grid().Get(x, y) ? QChar(W->grid().GetA(x, y)) : QChar('#');
        rows << row;
    }
    return rows;
}

QStringList BaseLetters(const GridView* W, int x1, int y1, int x2, int y2)
{
    QStringList rows;
    for (int y = y1; y <= y2; ++y) {
        QString row;
        for (int x = x1; x <= x2; ++x)
            row += W->grid().Numbers[x][y] ? QChar(W->grid().Letters[x][y]) : QChar('#');
        rows << row;
    }
    return rows;
}

QRect Rect(const GridView* W)
{
    return QRect(QPoint(W->grid().SelMinX(), W->grid().SelMinY()), QPoint(W->grid().SelMaxX(), W->grid().SelMaxY()));
}

int PX(const GridView* W, int c) { return c * W->CellWidth + W->CellWidth / 2; }
int PY(const GridView* W, int r) { return r * W->CellHeight + W->CellHeight / 2; }

void Press(GridView* W, MouseButton b, int c, int r) { W->ImageMouseDown(b, PX(W, c), PY(W, r)); }
void MoveLeft(GridView* W, int c, int r)
{
    MouseButtons held;
    held.Left = true;
    W->ImageMouseMove(held, PX(W, c), PY(W, r));
}
void Hover(GridView* W, int c, int r) { W->ImageMouseMove(MouseButtons{}, PX(W, c), PY(W, r)); }
void Release(GridView* W, MouseButton b) { W->ImageMouseUp(b); }

// Marks and lifts the rectangle from (c1, r1) to (c2, r2).
void Mark(GridView* W, int c1, int r1, int c2, int r2)
{
    Press(W, MouseButton::Left, c1, r1);
    MoveLeft(W, c2, r2);
    Release(W, MouseButton::Left);
}

// Grabs the block at cell (gc, gr) and drops the grab point on (c, r).
void Drag(GridView* W, int gc, int gr, int c, int r, bool ctrl = false)
{
    platform::SetCtrlOverride(ctrl);
    Press(W, MouseButton::Left, gc, gr);
    platform::SetCtrlOverride(0);
    MoveLeft(W, c, r);
    Release(W, MouseButton::Left);
}

// Whether a cell is drawn tinted, read from its fill near the bottom-left
// corner, clear of text, frames and outline marks.
bool Tinted(GridView* W, int c, int r)
{
    const QRgb p = W->Image->Bitmap().pixel(c * W->CellWidth + 3, (r + 1) * W->CellHeight - 3);
    return p == clAqua || p == clNavy;
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT
    GridView* W = nullptr;

    GridView* NewWindow()
    {
        Frame()->NewView();
        QCoreApplication::processEvents();
        return Frame()->ActiveView();
    }

private slots:
    void initTestCase()
    {
        testing::StartApp();
        QVERIFY(Frame());
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
    }
    void cleanupTestCase() { testing::StopApp(); }

    void init()
    {
        platform::SetCtrlOverride(0);
        W = NewWindow();
        QVERIFY(W);
        PutBlock(W);
        Frame()->Action("mode.selection")->trigger();
        QVERIFY(Frame()->Action("mode.selection")->isChecked());
    }

    void cleanup()
    {
        platform::SetCtrlOverride(-1);
        Frame()->Action("mode.paint")->trigger();
        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A click through the real mouse events lifts one cell without changing
    // the view; Clear then blocks it and renumbers its neighbours.
    void clickLiftsCellThenClearBlocksIt()
    {
        const QStringList before = Visible(W, 1, 1, 5, 4);
        QTest::mouseClick(W->Image, Qt::LeftButton, {}, QPoint(PX(W, 3), PY(W, 3)));

        QVERIFY(W->grid().SelActive);
        QVERIFY(W->grid().SelFloating);
        QCOMPARE(Rect(W), QRect(3, 3, 1, 1));
        QCOMPARE(Visible(W, 1, 1, 5, 4), before);
        QCOMPARE(int(W->grid().Letters[3][3]), 0);
        QCOMPARE(int(W->grid().Numbers[3][3]), 0);
        QCOMPARE(int(W->grid().FloatLetters[3][3]), int('E'));
        QVERIFY(Frame()->Action("edit.clear")->isEnabled());
        QVERIFY(Frame()->Action("edit.cut")->isEnabled());
        QVERIFY(Frame()->Action("edit.copy")->isEnabled());

        QCOMPARE(int(W->grid().Get(3, 2)), 2);  // starts a down word through E
        Frame()->Action("edit.clear")->trigger();
        QCOMPARE(Visible(W, 1, 1, 5, 4), QStringList({"#####", "#ABC#", "#D#F#", "#####"}));
        QCOMPARE(W->grid().Get(3, 2), NoNumber);
        QCOMPARE(int(W->grid().GetC(3, 3)), 1);  // joined the outside through the row below
        QVERIFY(W->grid().SelActive);
        QVERIFY(W->grid().SelFloating);
        QVERIFY(Tinted(W, 3, 3));
    }

    // Clear repaints the one-cell border: the mark on the cell below that
    // faced the cleared letter goes, though numbering leaves that cell alone.
    void clearRepaintsBorderOfRightToLeftRectangle()
    {
        Mark(W, 4, 3, 3, 3);
        const int markX = PX(W, 3), markY = 4 * W->CellHeight + 1;
        QCOMPARE(W->Image->Bitmap().pixel(markX, markY), clBlack);
        Frame()->Action("edit.clear")->trigger();
        QCOMPARE(Visible(W, 2, 2, 4, 3), QStringList({"ABC", "D##"}));
        QCOMPARE(W->Image->Bitmap().pixel(markX, markY), clWhite);
    }

    void rectangle_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("top-left to bottom-right") << QPoint(2, 2) << QPoint(4, 3);
        QTest::newRow("bottom-right to top-left") << QPoint(4, 3) << QPoint(2, 2);
        QTest::newRow("top-right to bottom-left") << QPoint(4, 2) << QPoint(2, 3);
    }

    // Whatever corner the rectangle starts from it covers the same cells,
    // the tint follows the mouse both ways, and the release lifts it.
    void rectangle()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Press(W, MouseButton::Left, from.x(), from.y());
        MoveLeft(W, 6, 6);
        QVERIFY(Tinted(W, 6, 6));
        MoveLeft(W, to.x(), to.y());
        QVERIFY(!Tinted(W, 6, 6));
        QVERIFY(!Tinted(W, 5, 3));
        Release(W, MouseButton::Left);

        QCOMPARE(Rect(W), QRect(2, 2, 3, 2));
        QVERIFY(W->grid().SelFloating);
        for (int x = 2; x <= 4; ++x)
            for (int y = 2; y <= 3; ++y)
                QVERIFY(Tinted(W, x, y));
        QCOMPARE(BaseLetters(W, 2, 2, 4, 3), QStringList({"###", "###"}));
        QCOMPARE(Visible(W, 2, 2, 4, 3), QStringList({"ABC", "DEF"}));

        // After a move the first corner is the top-left one.
        Drag(W, 3, 3, 3, 4);
        QCOMPARE(QPoint(W->grid().SelX1, W->grid().SelY1), QPoint(2, 3));
        QCOMPARE(QPoint(W->grid().SelX2, W->grid().SelY2), QPoint(4, 4));
    }

    void drag_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("grab");
        QTest::addColumn<bool>("ctrl");
        QTest::newRow("plain, grab top-left") << QPoint(2, 2) << QPoint(4, 3) << QPoint(2, 2) << false;
        QTest::newRow("plain, grab middle, drawn backwards")
            << QPoint(4, 3) << QPoint(2, 2) << QPoint(3, 3) << false;
        QTest::newRow("ctrl, grab bottom-right") << QPoint(2, 2) << QPoint(4, 3) << QPoint(4, 3) << true;
        QTest::newRow("ctrl, grab top-right, drawn from bottom-left")
            << QPoint(2, 3) << QPoint(4, 2) << QPoint(4, 2) << true;
    }

    // The grabbed cell follows the mouse; a plain drag leaves blocked cells,
    // a Ctrl drag (Ctrl read at the press only) leaves a copy.
    void drag()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPoint, grab);
        QFETCH(bool, ctrl);
        Mark(W, from.x(), from.y(), to.x(), to.y());
        const QChar grabbed(W->grid().GetA(grab.x(), grab.y()));

        platform::SetCtrlOverride(ctrl);
        Press(W, MouseButton::Left, grab.x(), grab.y());
        platform::SetCtrlOverride(0);
        MoveLeft(W, grab.x() + 3, grab.y() + 2);  // a step on the way
        MoveLeft(W, grab.x() + 8, grab.y() + 6);
        QCOMPARE(platform::CursorShapeOf(W->Image), int(platform::crDrag));
        Release(W, MouseButton::Left);

        QCOMPARE(Rect(W), QRect(10, 8, 3, 2));
        QCOMPARE(QChar(W->grid().GetA(grab.x() + 8, grab.y() + 6)), grabbed);
        QCOMPARE(Visible(W, 10, 8, 12, 9), QStringList({"ABC", "DEF"}));
        QCOMPARE(Visible(W, 2, 2, 4, 3),
                 ctrl ? QStringList({"ABC", "DEF"}) : QStringList({"###", "###"}));
        QCOMPARE(int(W->grid().Get(10, 8)), ctrl ? 5 : 1);  // renumbered at the new place
        QVERIFY(W->grid().SelFloating);
        QVERIFY(Tinted(W, 10, 8));
        QVERIFY(!Tinted(W, 2, 2));
    }

    void clamp_data()
    {
        QTest::addColumn<QPoint>("grab");
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("left and top") << QPoint(4, 3) << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("right and bottom") << QPoint(2, 2) << QPoint(16, 16) << QPoint(14, 15);
        QTest::newRow("right and top") << QPoint(4, 3) << QPoint(16, 0) << QPoint(14, 0);
        QTest::newRow("left and bottom") << QPoint(2, 2) << QPoint(0, 16) << QPoint(0, 15);
    }

    // Against an edge the block stops with its edge on the grid's; it never
    // shrinks and keeps its content.
    void clamp()
    {
        QFETCH(QPoint, grab);
        QFETCH(QPoint, mouse);
        QFETCH(QPoint, topLeft);
        Mark(W, 2, 2, 4, 3);
        Drag(W, grab.x(), grab.y(), mouse.x(), mouse.y());
        QCOMPARE(Rect(W), QRect(topLeft, QSize(3, 2)));
        QCOMPARE(Visible(W, topLeft.x(), topLeft.y(), topLeft.x() + 2, topLeft.y() + 1),
                 QStringList({"ABC", "DEF"}));
    }

    void moveOverItself_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("right") << 1 << 0;
        QTest::newRow("left") << -1 << 0;
        QTest::newRow("down") << 0 << 1;
        QTest::newRow("up") << 0 << -1;
        QTest::newRow("down-right") << 1 << 1;
        QTest::newRow("up-left") << -1 << -1;
    }

    // A one-cell move overlaps the old place: nothing may be overwritten
    // before it is read.
    void moveOverItself()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        Mark(W, 2, 2, 4, 3);
        Drag(W, 3, 3, 3 + dx, 3 + dy);
        QCOMPARE(Rect(W), QRect(2 + dx, 2 + dy, 3, 2));
        QCOMPARE(Visible(W, 2 + dx, 2 + dy, 4 + dx, 3 + dy), QStringList({"ABC", "DEF"}));
        for (int x = 2; x <= 4; ++x)
            for (int y = 2; y <= 3; ++y)
                if (!W->grid().InSelection(x, y))
                    QCOMPARE(int(W->grid().Get(x, y)), 0);  // left behind: blocked
    }

    // After the filler's drop the rectangle no longer floats: Ctrl at a press
    // inside writes nothing, the drag moves the rectangle alone, and the
    // release lifts what lies under its new place.
    void ctrlOnDroppedRectangleWritesNothing()
    {
        Mark(W, 2, 2, 4, 3);
        W->grid().SelDown();
        W->grid().FloatLetters.Clear();  // as the filler's start leaves it
        const QStringList grid = Visible(W, 0, 0, 8, 6);

        platform::SetCtrlOverride(1);
        Press(W, MouseButton::Left, 3, 3);
        QCOMPARE(BaseLetters(W, 0, 0, 8, 6), grid);
        platform::SetCtrlOverride(0);
        MoveLeft(W, 4, 4);
        Release(W, MouseButton::Left);

        QCOMPARE(Rect(W), QRect(3, 3, 3, 2));
        QVERIFY(W->grid().SelFloating);
        QCOMPARE(Visible(W, 0, 0, 8, 6), grid);
        QCOMPARE(BaseLetters(W, 3, 3, 5, 4), QStringList({"###", "###"}));
    }

    // A press outside the block drops it where it is shown, untints it and
    // starts a new rectangle at the pressed cell.
    void pressOutsideDropsBlock()
    {
        Mark(W, 2, 2, 4, 3);
        Drag(W, 2, 2, 6, 5);
        Press(W, MouseButton::Left, 12, 12);

        QCOMPARE(Rect(W), QRect(12, 12, 1, 1));
        QVERIFY(W->grid().SelActive);
        QVERIFY(!W->grid().SelFloating);
        QCOMPARE(BaseLetters(W, 6, 5, 8, 6), QStringList({"ABC", "DEF"}));
        QVERIFY(!Tinted(W, 6, 5));
        QVERIFY(!Tinted(W, 8, 6));
        QVERIFY(Tinted(W, 12, 12));
        Release(W, MouseButton::Left);
    }

    // A right press drops the block where it is shown and removes the tint.
    void rightPressDeselects()
    {
        Mark(W, 2, 2, 4, 3);
        Drag(W, 2, 2, 6, 5);
        Press(W, MouseButton::Right, 0, 0);
        Release(W, MouseButton::Right);

        QVERIFY(!W->grid().SelActive);
        QVERIFY(!W->grid().SelFloating);
        QVERIFY(!Frame()->Action("edit.clear")->isEnabled());
        QCOMPARE(BaseLetters(W, 6, 5, 8, 6), QStringList({"ABC", "DEF"}));
        QCOMPARE(BaseLetters(W, 2, 2, 4, 3), QStringList({"###", "###"}));
        for (int x = 6; x <= 8; ++x)
            for (int y = 5; y <= 6; ++y)
                QVERIFY(!Tinted(W, x, y));
    }

    // Paint mode drops the block and untints it; back in selection mode
    // nothing is selected.
    void modeSwitchDropsSelection()
    {
        Mark(W, 2, 2, 4, 3);
        Drag(W, 2, 2, 6, 5);
        QVERIFY(Frame()->SelectionBar->isVisible());

        Frame()->Action("mode.paint")->trigger();
        QVERIFY(!W->grid().SelActive);
        QVERIFY(!W->grid().SelFloating);
        QCOMPARE(BaseLetters(W, 6, 5, 8, 6), QStringList({"ABC", "DEF"}));
        QVERIFY(!Tinted(W, 6, 5));
        QVERIFY(!Frame()->SelectionBar->isVisible());
        QVERIFY(!Frame()->Action("edit.clear")->isEnabled());

        Frame()->Action("mode.selection")->trigger();
        QVERIFY(Frame()->SelectionBar->isVisible());
        QVERIFY(!W->grid().SelActive);
        QVERIFY(!Frame()->Action("edit.clear")->isEnabled());
        QVERIFY(!Tinted(W, 6, 5));
    }

    // The mode switch touches the active window only: another window keeps
    // its floating block, and Clear works on the active one.
    void inactiveWindowKeepsFloatingBlock()
    {
        Mark(W, 2, 2, 4, 3);
        GridView* other = NewWindow();
        QVERIFY(other && other != W);
        QVERIFY(!Frame()->Action("edit.clear")->isEnabled());

        Frame()->Action("mode.paint")->trigger();
        QVERIFY(W->grid().SelActive);
        QVERIFY(W->grid().SelFloating);
        QCOMPARE(BaseLetters(W, 2, 2, 4, 3), QStringList({"###", "###"}));
        QVERIFY(Tinted(W, 2, 2));

        Frame()->Action("edit.clear")->trigger();  // other has no selection
        QCOMPARE(Visible(W, 2, 2, 4, 3), QStringList({"ABC", "DEF"}));
    }

    void cursor_data()
    {
        QTest::addColumn<bool>("marked");    // a rectangle at 2..4 x 2..3
        QTest::addColumn<QString>("press");  // "", "outside", "inside"
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QPoint>("over");
        QTest::addColumn<int>("shape");
        const QPoint in(3, 3), out(8, 8);
        QTest::newRow("no selection") << false << "" << false << in << int(platform::crCross);
        QTest::newRow("outside") << true << "" << false << out << int(platform::crCross);
        QTest::newRow("outside, ctrl") << true << "" << true << out << int(platform::crCross);
        QTest::newRow("inside") << true << "" << false << in << int(platform::crDrag);
        QTest::newRow("inside, ctrl") << true << "" << true << in << int(platform::crMultiDrag);
        QTest::newRow("drawing") << true << "outside" << false << QPoint(9, 9) << int(platform::crCross);
        QTest::newRow("dragging, ctrl") << true << "inside" << true << QPoint(4, 4)
                                        << int(platform::crDrag);
    }

    void cursor()
    {
        QFETCH(bool, marked);
        QFETCH(QString, press);
        QFETCH(bool, ctrl);
        QFETCH(QPoint, over);
        QFETCH(int, shape);
        if (marked)
            Mark(W, 2, 2, 4, 3);
        platform::SetCtrlOverride(ctrl);
        if (press.isEmpty()) {
            Hover(W, over.x(), over.y());
        } else {
            Press(W, MouseButton::Left, press == "inside" ? 3 : 8, press == "inside" ? 3 : 8);
            MoveLeft(W, over.x(), over.y());
            Release(W, MouseButton::Left);
        }
        QCOMPARE(platform::CursorShapeOf(W->Image), shape);
    }
};

QTEST_MAIN(TestSelection)
#include "test_selection.moc"
