// Grid windows in the frame: creation, titles and captions, fitting into
// the frame's room, ReMake, and closing.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "gridwindow/Fitting.h"
#include "filler/gui/FillCommand.h"
#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "platform/Platform.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;

Q_DECLARE_METATYPE(FitVariant)

namespace {

QSize Room() { return Frame()->MdiArea->viewport()->size(); }

// The frame sized so that its room for children is exactly w x h.
void SetRoom(int w, int h)
{
    Frame()->showNormal();
    const QSize extra = Frame()->size() - Room();
    Frame()->resize(extra.width() + w, extra.height() + h);
    QTRY_COMPARE(Room(), QSize(w, h));
}

void CloseAll()
{
    Frame()->Fill->Filling = false;
    Frame()->MdiArea->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool InsideRoom(const QMdiSubWindow* sub)
{
    const QRect g = sub->geometry();
    return g.left() >= 0 && g.top() >= 0 && g.right() < Room().width() && g.bottom() < Room().height();
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testing::StartApp(); }
    void cleanupTestCase() { testing::StopApp(); }
    void cleanup() { CloseAll(); }

    void titlesAndCaptions();
    void newWindowShowsWholeGrid();
    void smallRoomCutsWindow();
    void cutWindowGrowsWithTheRoom();
    void fitWindowMath_data();
    void fitWindowMath();
    void cascadeStaysInUpperLeftHalf();
    void reMakeFollowsCellSize();
    void reMakePullsWindowBackFromRight();
    void reMakeLeavesMaximisedWindowsSize();
    void closeFreesWindowUnlessFilling();
};

// Runs first: the first window of the run is number 1.
void TestWindow::titlesAndCaptions()
{
    GridView* first = Frame()->NewView();
    QCOMPARE(first->document().title(), QStringLiteral("New crossword (1)"));
    QCOMPARE(first->windowTitle(), QStringLiteral("New crossword (1) - 17x17"));
    QCOMPARE(first->SubWindow()->windowTitle(), first->windowTitle());

    GridView* opened = Frame()->NewView(QStringLiteral("grids/cross.qzl"));
    QCOMPARE(opened->windowTitle(), QStringLiteral("grids/cross.qzl - 17x17"));
    // A path is shown as it stands, whatever characters it holds.
    opened->document().setPath(QStringLiteral("grids/50%1 %2.qzl"));
    QCOMPARE(opened->windowTitle(), QStringLiteral("grids/50%1 %2.qzl - 17x17"));

    first->SubWindow()->close();
    opened->SubWindow()->close();
    QCOMPARE(Frame()->NewView()->document().title(), QStringLiteral("New crossword (3)"));
}

void TestWindow::newWindowShowsWholeGrid()
{
    SetRoom(900, 700);
    GridView* w = Frame()->NewView();
    QCOMPARE(Frame()->ActiveView(), w);
    QCOMPARE(w->grid().ColCount, 17);
    QCOMPARE(w->grid().RowCount, 17);
    QCOMPARE(w->CellWidth, 25);
    QVERIFY(w->ShowLines);
    QCOMPARE(w->Image->Bitmap().size(), QSize(425, 425));
    QCOMPARE(w->Image->size(), QSize(425, 425));
    for (int x = -1; x <= 17; ++x)
        for (int y = -1; y <= 17; ++y)
            QVERIFY(w->grid().GetA(x, y) == 0 && w->grid().GetC(x, y) == 1);

    // Three edges of room around the picture, no scroll bars.
    QTRY_VERIFY(w->isVisible());
    const int ex = platform::EdgeWidth(), ey = platform::EdgeHeight();
    QCOMPARE(w->size(), QSize(425 + 3 * ex, 425 + 3 * ey));
    QVERIFY(!w->ScrollArea->horizontalScrollBar()->isVisible());
    QVERIFY(!w->ScrollArea->verticalScrollBar()->isVisible());
    QCOMPARE(w->ScrollArea->horizontalScrollBar()->singleStep(), 25);
    QVERIFY(InsideRoom(w->SubWindow()));
}

void TestWindow::smallRoomCutsWindow()
{
    SetRoom(300, 250);
    GridView* w = Frame()->NewView();
    QTRY_VERIFY(w->isVisible());
    QCOMPARE(w->SubWindow()->size(), QSize(300, 250));
    QVERIFY(InsideRoom(w->SubWindow()));
    QTRY_VERIFY(w->ScrollArea->verticalScrollBar()->isVisible());
    QVERIFY(w->ScrollArea->horizontalScrollBar()->isVisible());
    QCOMPARE(w->ScrollArea->verticalScrollBar()->maximum()
                 + w->ScrollArea->viewport()->height(), 425);
}

// A window opened while the frame was small (the desktop sizes it a
// moment after the files named at start-up open) shows its whole grid
// once the frame grows; one that fitted is left as it is.
void TestWindow::cutWindowGrowsWithTheRoom()
{
    SetRoom(300, 250);
    GridView* cut = Frame()->NewView();
    QTRY_VERIFY(cut->isVisible());
    QVERIFY(cut->CutToFit);
    SetRoom(1000, 800);
    QTRY_VERIFY(!cut->ScrollArea->verticalScrollBar()->isVisible());
    QVERIFY(!cut->ScrollArea->horizontalScrollBar()->isVisible());
    QVERIFY(!cut->CutToFit);
    QVERIFY(InsideRoom(cut->SubWindow()));

    const QSize fitted = cut->SubWindow()->size();
    SetRoom(1200, 900);
    QCOMPARE(cut->SubWindow()->size(), fitted);
}

void TestWindow::fitWindowMath_data()
{
    QTest::addColumn<FitVariant>("variant");
    QTest::addColumn<QRect>("room");    // AW x AH, and the window's left, top
    QTest::addColumn<QRect>("result");  // left, top, width, height

    // Edges 2, scroll bars 16, a frame adding 8 across and 30 down, a
    // 17 x 17 grid of 25 pixels: 439 x 461 shows it whole.
    const auto C = FitVariant::Create, M = FitVariant::ReMake;
    auto row = [](const char* name, FitVariant v, int aw, int ah, int l, int t, QRect r) {
        QTest::newRow(name) << v << QRect(l, t, aw, ah) << r;
    };
    row("fits", C, 1000, 800, 10, 20, {10, 20, 439, 461});
    row("too narrow: cut, room for the lower bar", C, 300, 800, 0, 0, {0, 0, 300, 477});
    row("too low: cut, room for the side bar", C, 1000, 300, 0, 0, {0, 0, 455, 300});
    row("too small both ways", C, 300, 250, 0, 0, {0, 0, 300, 250});
    row("pushed back from the right and the bottom", M, 1000, 800, 800, 500, {561, 339, 439, 461});
    row("never moved past 0", M, 300, 250, 250, 200, {0, 0, 300, 250});
    row("out to the left and the top stays", M, 1000, 800, -100, -50, {-100, -50, 439, 461});
    // Cut to 3 pixels short of the grid plus its edges: the picture still
    // fits by the creation test, not by ReMake's.
    row("sliver, creation", C, 435, 800, 0, 0, {0, 0, 435, 461});
    row("sliver, ReMake", M, 435, 800, 0, 0, {0, 0, 435, 477});
}

void TestWindow::fitWindowMath()
{
    QFETCH(FitVariant, variant);
    QFETCH(QRect, room);
    QFETCH(QRect, result);
    FitInput in;
    in.EX = in.EY = 2;
    in.HS = in.VS = 16;
    in.AW = room.width();
    in.AH = room.height();
    in.Left = room.left();
    in.Top = room.top();
    in.Width = 494;
    in.Height = 425;
    in.FrameW = 8;
    in.FrameH = 30;
    in.ColCount = in.RowCount = 17;
    in.CellWidth = in.CellHeight = 25;
    in.ImageW = in.ImageH = 425;
    const FitBounds b = FitWindow(variant, in);
    QCOMPARE(QRect(b.Left, b.Top, b.Width, b.Height), result);
}

void TestWindow::cascadeStaysInUpperLeftHalf()
{
    QCOMPARE(CascadeAt(0, 20, 800, 600).Left, 0);
    QCOMPARE(CascadeAt(3, 20, 800, 600).Top, 60);
    QCOMPARE(CascadeAt(15, 20, 800, 600).Top, 0);  // 300 / 20 places
    QCOMPARE(CascadeAt(5, 20, 30, 30).Left, 0);     // no room: always 0
}

void TestWindow::reMakeFollowsCellSize()
{
    SetRoom(900, 700);
    GridView* w = Frame()->NewView();
    QTRY_VERIFY(w->isVisible());
    w->CellWidth = w->CellHeight = 15;
    w->ReMake();
    QCOMPARE(w->Image->Bitmap().size(), QSize(255, 255));
    QCOMPARE(w->size(), QSize(255 + 3 * platform::EdgeWidth(), 255 + 3 * platform::EdgeHeight()));

    w->grid().ColCount = 30;
    w->grid().RowCount = 8;
    w->CellWidth = w->CellHeight = 28;
    w->ReMake();
    QCOMPARE(w->Image->Bitmap().size(), QSize(840, 224));
    QCOMPARE(w->Image->size(), QSize(840, 224));
    // The picture was redrawn whole: the new right-hand cells are drawn.
    QCOMPARE(w->Image->Bitmap().pixel(29 * 28, 7 * 28 + 5), clSilver);
}

void TestWindow::reMakePullsWindowBackFromRight()
{
    SetRoom(900, 700);
    GridView* w = Frame()->NewView();
    QTRY_VERIFY(w->isVisible());
    QMdiSubWindow* sub = w->SubWindow();
    sub->move(800, 40);
    w->ReMake();
    QCOMPARE(sub->geometry().right(), 899);
    QCOMPARE(sub->y(), 40);

    sub->move(-60, -30);
    w->ReMake();
    QCOMPARE(sub->pos(), QPoint(-60, -30));
}

void TestWindow::reMakeLeavesMaximisedWindowsSize()
{
    SetRoom(900, 700);
    GridView* w = Frame()->NewView();
    QMdiSubWindow* sub = w->SubWindow();
    sub->showMaximized();
    QTRY_VERIFY(sub->isMaximized());
    const QRect before = sub->geometry();
    w->CellWidth = w->CellHeight = 20;
    w->ReMake();
    QVERIFY(sub->isMaximized());
    QCOMPARE(sub->geometry(), before);
    QCOMPARE(w->Image->Bitmap().size(), QSize(340, 340));
    QVERIFY(!w->Resizing);
}

void TestWindow::closeFreesWindowUnlessFilling()
{
    QPointer<GridView> w = Frame()->NewView();
    QPointer<QMdiSubWindow> sub = w->SubWindow();

    Frame()->Fill->Filling = true;
    QVERIFY(!sub->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w && sub && sub->isVisible());

    Frame()->Fill->Filling = false;
    QVERIFY(sub->close());
    QTRY_VERIFY(!w && !sub);
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
