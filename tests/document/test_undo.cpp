// Every kind of edit is one undo step: undo gives back the saved bytes and
// the cells from before, redo those from after.
#include <functional>

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "document/UndoCommands.h"
#include "document/GridDocument.h"
#include "filler/gui/FillCommand.h"
#include "document/GridState.h"
#include "files/QzlFormat.h"
#include "grid/Symmetry.h"
#include "gridwindow/GridTools.h"
#include "gridwindow/GridView.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"
#include "edit/EditCommands.h"
#include "edit/MirrorDialog.h"
#include "shell/MainWindow.h"
#include "edit/ResizeDialog.h"
#include "tests/support/AppFixture.h"

using namespace quill;

namespace {

using Edit = std::function<void(GridView*)>;

// Drives a grid window with mouse, key and menu input and checks that each edit becomes exactly
// one undo step. The data function supplies pairs of a setup, kept outside the step, and an edit;
// editIsOneStep takes snapshots around the edit and compares them again after undo and redo. Two
// further tests undo in the middle of a drag and check the picture after a large undo. Since the
// main frame is shared, init opens a fresh window for each run, and cleanup closes it and resets
// the mode, symmetry and dialog hooks.
int PX(const GridView* W, int c) { return c * W->CellWidth + W->CellWidth / 2; }

void Press(GridView* W, MouseButton b, int c, int r) { W->ImageMouseDown(b, PX(W, c), PX(W, r)); }
// A move has no button of its own, so the button still held down is passed along with the
// position.
void DragTo(GridView* W, bool left, int c, int r)
{
    MouseButtons held;
    (left ? held.Left : held.Right) = true;
    W->ImageMouseMove(held, PX(W, c), PX(W, r));
}
void Release(GridView* W, MouseButton b) { W->ImageMouseUp(b); }

// The first cell gets the press and the others are dragged over. A list of one cell is a plain
// click.
void Stroke(GridView* W, MouseButton b, QList<QPoint> cells)
{
    Press(W, b, cells[0].x(), cells[0].y());
    for (const QPoint& p : cells.mid(1))
        DragTo(W, b == MouseButton::Left, p.x(), p.y());
    Release(W, b);
}

// Selection mode stays on afterwards, so a following Stroke that starts inside the block drags the
// block instead of painting.
void Mark(GridView* W, int c1, int r1, int c2, int r2)
{
    Frame()->Action("mode.selection")->trigger();
    Stroke(W, MouseButton::Left, {{c1, r1}, {c2, r2}});
}

// The event goes straight to the typing code, so the tests do not depend on which window has the
// keyboard focus.
void Key(GridView* W, int key, const QString& text = {})
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    W->Typing().Key(&e);
}

// Cell height and the line setting go into the bytes along with the grid, so a step that disturbed
// either would show up too.
std::vector<std::uint8_t> Bytes(const GridView* W)
{
    return WriteCrossword(W->grid(), {W->CellHeight, W->ShowLines});
}

// A ring of four 3-letter slots at the top left, filled with Z; two fills
// from the dictionary below.
const QStringList Ring = {"ZZZ", "Z#Z", "ZZZ"};
// Either CAT is across the top with COW down the left, TOE down the right and WEE along the
// bottom, or the same square is turned over its diagonal: COW on top, CAT left, WEE right, TOE
// below.
const QStringList Words = {"CAT", "COW", "TOE", "WEE"};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Set by init for each run and closed by cleanup, so the pointer must not be used from one run
    // to the next.
    GridView* W = nullptr;

private slots:
    void initTestCase()
    {
        QFile dic(dir_.filePath("dic.txt"));
        QVERIFY(dic.open(QIODevice::WriteOnly));
        for (const QString& w : Words)
            dic.write((w + " / a word\n").toLatin1());
        // Closing writes out the buffered words before the application is given the file to load.
        dic.close();
        testing::StartApp(dir_.filePath("dic.txt"));
    }
    void cleanupTestCase() { testing::StopApp(); }

    void init()
    {
        W = testing::NewGridWindow();
        QVERIFY(W);
        testing::DrawRows(*W, Ring);
        // Drawing the ring is preparation; from here on the document counts as unmodified.
        W->document().markSaved();
    }
    void cleanup()
    {
        // The hooks are static and outlive a test, so one left set would answer a dialog opened by
        // a later row.
        ResizeDialog::ModalHook = {};
        MirrorDialog::ModalHook = {};
        Frame()->Tools->setSymmetry(Symmetry::None);
        Frame()->Action("mode.paint")->trigger();
        // The document is marked as saved first, so the windows close with no unsaved change.
        W->document().markSaved();
        Frame()->MdiArea->closeAllSubWindows();
        // Deferred deletes are asked for by name because a plain processEvents call leaves them
        // waiting, and the old window would live on into the next run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Each row is a run of its own with its own init and cleanup, so no row sees the edits of
    // another. The lambdas are wrapped in Edit because a row's values must have exactly the type
    // of their column.
    void editIsOneStep_data()
    {
        QTest::addColumn<Edit>("setup");  // not part of the step
        QTest::addColumn<Edit>("edit");
        const Edit none = [](GridView*) {};
        // Three columns by two rows: the top of the ring, with the black square in the middle of
        // its second row.
        const Edit marked = [](GridView* w) { Mark(w, 0, 0, 2, 1); };

        QTest::newRow("paint stroke") << none << Edit([](GridView* w) {
            Stroke(w, MouseButton::Left, {{5, 5}, {6, 5}, {7, 5}, {7, 6}});
        });
        QTest::newRow("block stroke") << none << Edit([](GridView* w) {
            Stroke(w, MouseButton::Right, {{0, 0}, {1, 0}, {2, 0}});
        });
        QTest::newRow("symmetric stroke") << Edit([](GridView*) {
            Frame()->Tools->setSymmetry(Symmetry::Rotate180);
        }) << Edit([](GridView* w) { Stroke(w, MouseButton::Left, {{4, 9}, {5, 9}}); });
        QTest::newRow("mark and lift") << none << marked;
        QTest::newRow("move") << marked << Edit([](GridView* w) {
            // The press lands inside the marked block, so the block moves. The stop at column 4,
            // row 6 must not become a step of its own.
            Stroke(w, MouseButton::Left, {{0, 0}, {4, 6}, {6, 8}});
        });
        QTest::newRow("ctrl stamp") << marked << Edit([](GridView* w) {
            // The Ctrl override is 1 for the press alone and back at 0 before the drag, so the
            // choice to stamp has to be made at the press.
            platform::SetCtrlOverride(1);
            Press(w, MouseButton::Left, 1, 1);
            platform::SetCtrlOverride(0);
            DragTo(w, true, 8, 8);
            Release(w, MouseButton::Left);
        });
        QTest::newRow("clear") << marked << Edit([](GridView*) { Frame()->Action("edit.clear")->trigger(); });
        // Setup leaves the moved block still lifted. The right press outside it is then the whole
        // edit, and putting the block down belongs to that step.
        QTest::newRow("drop by a right press") << Edit([](GridView* w) {
            Mark(w, 0, 0, 2, 1);
            Stroke(w, MouseButton::Left, {{1, 1}, {5, 5}});
        }) << Edit([](GridView* w) { Stroke(w, MouseButton::Right, {{0, 9}}); });
        QTest::newRow("drop by a mode switch") << Edit([](GridView* w) {
            Mark(w, 0, 0, 2, 1);
            Stroke(w, MouseButton::Left, {{1, 1}, {5, 5}});
        }) << Edit([](GridView*) { Frame()->Action("mode.paint")->trigger(); });
        // Both presses place the typing position at the top left cell and stay outside the step;
        // the four keys, Backspace included, must then join into one.
        QTest::newRow("typing a word") << Edit([](GridView* w) {
            Press(w, MouseButton::Left, 0, 0);
            w->Typing().Press(MouseButton::Left, 0, 0, 0, 0);
        }) << Edit([](GridView* w) {
            Key(w, Qt::Key_C, "c");
            Key(w, Qt::Key_A, "A");
            Key(w, Qt::Key_Backspace);
            Key(w, Qt::Key_O, "o");
        });
        QTest::newRow("resize") << none << Edit([](GridView*) {
            // The hook stands in for the user: it sets 9 by 12 and accepts, so no modal dialog
            // waits for input.
            ResizeDialog::ModalHook = [](ResizeDialog& d) {
                d.Hor->SetValue(9);
                d.Ver->SetValue(12);
                return int(QDialog::Accepted);
            };
            Frame()->Action("edit.resize")->trigger();
        });
        QTest::newRow("fill") << none << Edit([](GridView*) {
            // The fill runs beside the window: its undo step comes at its end.
            Frame()->Action("fill.easy")->trigger();
            // The wait keeps the event loop turning for up to 20 seconds; returning earlier would
            // compare the stack before the fill's step is there.
            QTRY_VERIFY_WITH_TIMEOUT(!Frame()->Fill->IsRunning(), 20000);
        });
        QTest::newRow("cut") << marked << Edit([](GridView*) { Frame()->Action("edit.cut")->trigger(); });
        // Copying, leaving the block with a right press elsewhere and going back to paint mode are
        // all setup, so paste alone is measured.
        QTest::newRow("paste") << Edit([](GridView* w) {
            Mark(w, 0, 0, 2, 1);
            Frame()->Action("edit.copy")->trigger();
            Stroke(w, MouseButton::Right, {{9, 9}});
            Frame()->Action("mode.paint")->trigger();
        }) << Edit([](GridView*) { Frame()->Action("edit.paste")->trigger(); });
        QTest::newRow("flip the grid") << none << Edit([](GridView*) { Frame()->Action("edit.flipHorizontal")->trigger(); });
        QTest::newRow("flip a block") << marked << Edit([](GridView*) { Frame()->Action("edit.flipVertical")->trigger(); });
        // With unequal sides the rotation has to change the grid's width and height, and undo has
        // to bring both back.
        QTest::newRow("rotate a resized grid") << Edit([](GridView*) {
            ResizeDialog::ModalHook = [](ResizeDialog& d) {
                d.Hor->SetValue(9);
                d.Ver->SetValue(12);
                return int(QDialog::Accepted);
            };
            Frame()->Action("edit.resize")->trigger();
        }) << Edit([](GridView*) { Frame()->Action("edit.rotateRight")->trigger(); });
        QTest::newRow("rotate a block") << marked << Edit([](GridView*) { Frame()->Action("edit.rotateLeft")->trigger(); });
        QTest::newRow("mirror") << none << Edit([](GridView*) {
            MirrorDialog::ModalHook = [](MirrorDialog& d) {
                d.SetChoice(Symmetry::LeftRight);
                return int(QDialog::Accepted);
            };
            Frame()->Action("edit.mirror")->trigger();
        });
        QTest::newRow("black squares") << none << Edit([](GridView*) { Frame()->Edit->SetBlackSquares(true); });
    }

    void editIsOneStep()
    {
        QFETCH(Edit, setup);
        QFETCH(Edit, edit);
        setup(W);
        // Setup may have changed the document, so the clean point is moved here; the modified
        // checks below count from it.
        W->document().markSaved();
        QUndoStack* stack = W->document().undoStack();
        // Setup may have pushed steps too, so the test compares positions on the stack and not a
        // fixed number.
        const int index = stack->index();
        const std::vector<std::uint8_t> bytes = Bytes(W);
        const GridState state = GridState::Capture(W->grid());
        const Grid cells = W->grid();

        edit(W);
        QCOMPARE(stack->index(), index + 1);
        const std::vector<std::uint8_t> editedBytes = Bytes(W);
        // Modified exactly when the file would change: marking or lifting
        // a selection is a step but leaves the file as it was.
        QCOMPARE(W->document().isModified(), editedBytes != bytes);
        const GridState edited = GridState::Capture(W->grid());
        const Grid editedCells = W->grid();
        // An edit that did nothing would pass the undo checks below without proving anything.
        QVERIFY(!(edited == state));

        stack->undo();
        QVERIFY(!W->document().isModified());
        QVERIFY(Bytes(W) == bytes);
        QVERIFY(GridState::Capture(W->grid()) == state);
        QVERIFY(testing::SameCells(W->grid(), cells));

        stack->redo();
        QVERIFY(Bytes(W) == editedBytes);
        QVERIFY(GridState::Capture(W->grid()) == edited);
        QVERIFY(testing::SameCells(W->grid(), editedCells));
    }

    // An undo in the middle of a drag ends that step: the rest of the drag
    // is a step of its own and never brings the undone cells back.
    void undoInTheMiddleOfADrag()
    {
        QUndoStack* stack = W->document().undoStack();
        Press(W, MouseButton::Left, 5, 5);
        DragTo(W, true, 6, 5);
        // The left button is still down here: the release comes only after one more move.
        stack->undo();
        QCOMPARE(W->grid().Get(5, 5), std::uint16_t(0));
        DragTo(W, true, 7, 5);
        Release(W, MouseButton::Left);
        // The undone first part is still on the stack for redo until the second part is pushed.
        // The push discards it, so the count is 1 and not 2.
        QCOMPARE(stack->count(), 1);
        stack->undo();
        for (int c = 5; c <= 7; ++c)
            QCOMPARE(W->grid().Get(c, 5), std::uint16_t(0));
        QVERIFY(!W->document().isModified());

        // A block's drag ends there too.
        Mark(W, 0, 0, 2, 1);
        const GridState marked = GridState::Capture(W->grid());
        const int steps = stack->count();
        Press(W, MouseButton::Left, 1, 1);
        DragTo(W, true, 4, 4);
        stack->undo();
        const GridState undone = GridState::Capture(W->grid());
        DragTo(W, true, 6, 6);
        Release(W, MouseButton::Left);
        // The unfinished move must leave no step of its own. A push after the undo would also have
        // thrown away the marking step, which the redo below needs.
        QCOMPARE(stack->count(), steps);
        QVERIFY(GridState::Capture(W->grid()) == undone);
        stack->redo();
        QVERIFY(GridState::Capture(W->grid()) == marked);
    }

    // A large undo draws the cells in sight at once and the others before
    // they show: after a scroll, or the next turn of the event loop, the
    // picture is the one a full repaint gives.
    void largeUndoDrawsEveryCellInTime()
    {
        // The size is set on the grid directly, so no resize step gets onto the undo stack.
        W->grid().ColCount = W->grid().RowCount = 100;
        W->grid().ClearLayers();
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                if ((x + y) % 7 != 0) {
                    W->grid().Letters[x][y] = Blank;
                    W->grid().Numbers[x][y] = NoNumber;
                }
        W->ReMake();
        const GridState before = GridState::Capture(W->grid());
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                if (W->grid().Letters[x][y] != 0)
                    W->grid().Letters[x][y] = std::uint8_t('A' + (x + 2 * y) % 26);
        W->RenumberAll();
        // One command holds both snapshots, so a single undo has to change all those cells at
        // once.
        W->document().push(new FillRunCommand(&W->document(), before, GridState::Capture(W->grid())));
        // Lets any drawing still waiting finish, so the undo below starts from a complete picture.
        QCoreApplication::processEvents();

        auto fullRepaint = [&] {
            // The copy must come first, since RenumberAll draws over the bitmap it is compared
            // with.
            const QImage drawn = W->Image->Bitmap().copy();
            W->RenumberAll();
            return drawn == W->Image->Bitmap();
        };
        QScrollBar* bar = W->ScrollArea->verticalScrollBar();
        // Without a scroll range every row would be in sight, and the test would not reach the
        // cells drawn later.
        QVERIFY(bar->maximum() > 0);
        W->document().undoStack()->undo();
        // The scroll follows the undo with no turn of the event loop between, so the scroll itself
        // has to bring the bottom cells up to date.
        bar->setValue(bar->maximum());
        // Only the left 300 by 200 pixels at the bottom are compared, because cells still out of
        // sight may be waiting to be drawn.
        const QImage atBottom = W->Image->Bitmap().copy(0, W->Image->BitmapHeight() - 200, 300, 200);
        W->RenumberAll();
        QCOMPARE(W->Image->Bitmap().copy(0, W->Image->BitmapHeight() - 200, 300, 200), atBottom);

        W->document().undoStack()->redo();
        // This time nothing scrolls: one turn of the event loop must finish the waiting cells, so
        // the whole picture can be compared.
        QCoreApplication::processEvents();
        QVERIFY(fullRepaint());
    }
};

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
