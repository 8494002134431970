// Letters mode: the cursor and its word, typed letters as fixed letters,
// the keys that move and erase, the status text.
#include <QAction>
#include <QKeyEvent>
#include <QMdiArea>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include "document/GridDocument.h"
#include "gridwindow/GridTools.h"
#include "gridwindow/GridView.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;

namespace {

// Two across words crossing one down word:
//   C A . .     1 Across: CA??, 1 Down: C?T
//   . # # #
//   T O E .
const QStringList Rows = {"CA..", ".###", "TOE."};

void Click(GridView* W, int c, int r)
{
    W->ImageMouseDown(MouseButton::Left, c * W->CellWidth + 3, r * W->CellHeight + 3);
    W->ImageMouseUp(MouseButton::Left);
}

void Key(GridView* W, int key) { QTest::keyClick(W, Qt::Key(key)); }

// A key giving text no US keyboard gives.
void KeyText(GridView* W, const QString& text)
{
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(W, &e);
}

void Type(GridView* W, const QString& letters) { QTest::keyClicks(W, letters); }

QString Row(const GridView* W, int r, int n)
{
    QString s;
    for (int c = 0; c < n; ++c) {
        const std::uint8_t a = W->grid().GetA(c, r);
        s += a == 0 ? QChar('#') : a == Blank ? QChar('.') : QChar(a);
    }
    return s;
}

QString FixedRow(const GridView* W, int r, int n)
{
    QString s;
    for (int c = 0; c < n; ++c)
        s += W->grid().IsFixed(c, r) ? QChar('F') : QChar('-');
    return s;
}

} // namespace

class TestLetters : public QObject {
    Q_OBJECT
    GridView* W = nullptr;

private slots:
    void initTestCase() { testing::StartApp(); }
    void cleanupTestCase() { testing::StopApp(); }

    void init()
    {
        W = testing::NewGridWindow();
        QVERIFY(W);
        testing::DrawRows(*W, Rows);
        Frame()->Action("mode.letters")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
    }
    void cleanup()
    {
        Frame()->Action("mode.paint")->trigger();
        W->document().markSaved();
        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A click sets the cursor and takes the keys; letters go in fixed and
    // advance; the last cell keeps the cursor. The shape does not change.
    void typingFillsTheWordWithFixedLetters()
    {
        QSignalSpy moved(W, &GridView::cursorChanged);
        Click(W, 2, 0);
        QVERIFY(W->CursorOn);
        QCOMPARE(QPoint(W->CursorX, W->CursorY), QPoint(2, 0));
        QVERIFY(W->hasFocus());
        QVERIFY(moved.count() >= 1);
        QCOMPARE(W->LettersStatus(), QStringLiteral("Cell 3, 1  1 Across: CA??"));

        Type(W, "rtx");
        QCOMPARE(Row(W, 0, 4), QStringLiteral("CARX"));
        QCOMPARE(FixedRow(W, 0, 4), QStringLiteral("--FF"));
        QCOMPARE(QPoint(W->CursorX, W->CursorY), QPoint(3, 0));
        QCOMPARE(Row(W, 1, 4), QStringLiteral(".###"));
        QCOMPARE(W->grid().Get(0, 0), std::uint16_t(1));

        // Fixed letters are drawn in their own ink.
        const QImage& pic = W->Image->Bitmap();
        auto inks = [&](int c, QRgb ink) {
            for (int y = 0; y < W->CellHeight; ++y)
                for (int x = 0; x < W->CellWidth; ++x)
                    if (pic.pixel(c * W->CellWidth + x, y) == ink)
                        return true;
            return false;
        };
        QVERIFY(inks(2, clBlack) && !inks(2, clBlue));
        QVERIFY(inks(1, clBlue));

        // Keys that give no letter of the dictionary change nothing.
        const int steps = W->document().undoStack()->index();
        QTest::keyClick(W, Qt::Key_5);
        KeyText(W, QStringLiteral("\u00e9"));
        QTest::keyClick(W, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Row(W, 0, 4), QStringLiteral("CARX"));
        QCOMPARE(W->document().undoStack()->index(), steps);
    }

    // A word typed whole that no list holds is marked in Letters mode only,
    // and named in the status; it goes once a letter is no longer given.
    void givenEntriesOutsideTheListsAreMarked()
    {
        const QRgb mark = 0xFFFFC8C0;
        auto tint = [this](int c) { return W->Image->Bitmap().pixel(c * W->CellWidth + 2, W->CellHeight - 3); };
        Click(W, 0, 0);
        Type(W, "qxz");
        QVERIFY(W->GivenEntries().empty());  // 1 Across is not all given yet
        Type(W, "j");
        QCOMPARE(Row(W, 0, 4), QStringLiteral("QXZJ"));
        QCOMPARE(W->GivenEntries().size(), std::size_t(1));
        QCOMPARE(W->GivenEntries()[0].Answer, std::string("QXZJ"));
        QCOMPARE(tint(1), mark);
        QVERIFY(W->LettersStatus().endsWith(QStringLiteral("1 Across: QXZJ (not in the word lists)")));

        Frame()->Action("mode.paint")->trigger();
        QCOMPARE(tint(1), QRgb(clWhite));
        Frame()->Action("mode.letters")->trigger();
        QCOMPARE(tint(1), mark);

        W->document().undoStack()->undo();
        QVERIFY(W->GivenEntries().empty());
        QVERIFY(tint(1) != mark);
    }

    // Space or a click on the cursor's cell switch the direction; the
    // arrows move over blocked cells and turn to their direction.
    void directionAndArrows()
    {
        Click(W, 0, 0);
        QVERIFY(W->CursorAcross);
        Key(W, Qt::Key_Space);
        QVERIFY(!W->CursorAcross);
        QCOMPARE(W->LettersStatus(), QStringLiteral("Cell 1, 1  1 Down: C?T"));
        Click(W, 0, 0);
        QVERIFY(W->CursorAcross);

        // A cell whose across word is one cell long starts down.
        Click(W, 0, 1);
        QVERIFY(!W->CursorAcross);
        Type(W, "a");
        QCOMPARE(QPoint(W->CursorX, W->CursorY), QPoint(0, 2));

        Key(W, Qt::Key_Right);  // turns across first
        QVERIFY(W->CursorAcross);
        QCOMPARE(W->CursorX, 0);
        Key(W, Qt::Key_Right);
        QCOMPARE(W->CursorX, 1);
        Key(W, Qt::Key_Up);
        Key(W, Qt::Key_Up);  // over the blocked cell to row 0
        QCOMPARE(QPoint(W->CursorX, W->CursorY), QPoint(1, 0));
        Key(W, Qt::Key_Up);  // nothing above: stays
        QCOMPARE(QPoint(W->CursorX, W->CursorY), QPoint(1, 0));
    }

    void erasing()
    {
        Click(W, 0, 2);
        Key(W, Qt::Key_End);  // not an editing key
        QCOMPARE(Row(W, 2, 4), QStringLiteral("TOE."));
        // In place, though Delete is also the key of Clear.
        Frame()->Action("edit.clear")->setEnabled(true);
        Key(W, Qt::Key_Delete);
        QCOMPARE(Row(W, 2, 4), QStringLiteral(".OE."));
        QCOMPARE(W->CursorX, 0);

        // Backspace erases the cell before the cursor and goes there, as
        // in a text; at the word's start there is nothing before.
        Click(W, 2, 2);
        Key(W, Qt::Key_Backspace);
        QCOMPARE(Row(W, 2, 4), QStringLiteral("..E."));
        QCOMPARE(W->CursorX, 1);
        Key(W, Qt::Key_Backspace);
        Key(W, Qt::Key_Backspace);
        QCOMPARE(Row(W, 2, 4), QStringLiteral("..E."));
        QCOMPARE(W->CursorX, 0);

        // A word typed to its end, two letters taken back and typed again
        // reads as typed: the first Backspace takes the last letter.
        Type(W, "sent");
        QCOMPARE(W->CursorX, 3);
        Key(W, Qt::Key_Backspace);
        Key(W, Qt::Key_Backspace);
        QCOMPARE(Row(W, 2, 4), QStringLiteral("SE.."));
        QCOMPARE(W->CursorX, 2);
        Type(W, "nt");
        QCOMPARE(Row(W, 2, 4), QStringLiteral("SENT"));

        Key(W, Qt::Key_Escape);
        QVERIFY(!W->CursorOn);
        QVERIFY(W->LettersStatus().isEmpty());
        // An arrow brings the cursor back where it was, without moving it.
        Key(W, Qt::Key_Left);
        QVERIFY(W->CursorOn);
        QCOMPARE(QPoint(W->CursorX, W->CursorY), QPoint(3, 2));
        QCOMPARE(Row(W, 2, 4), QStringLiteral("SENT"));
    }

    // From the keyboard alone: with no click yet, letters go in from the
    // first letter cell.
    void keysAloneBringTheCursor()
    {
        QVERIFY(!W->CursorOn);
        W->setFocus();
        Type(W, "ox");
        QCOMPARE(Row(W, 0, 4), QStringLiteral("OX.."));
        QCOMPARE(QPoint(W->CursorX, W->CursorY), QPoint(2, 0));
    }

    // An undo that blocks part of the word leaves no tint on the cells
    // now outside it; one that blocks the cursor's cell ends the word.
    void undoReshapesTheWord()
    {
        Frame()->Action("mode.paint")->trigger();
        W->ImageMouseDown(MouseButton::Right, 1 * 25 + 3, 3);
        W->ImageMouseUp(MouseButton::Right);
        Frame()->Action("mode.letters")->trigger();
        W->document().undoStack()->undo();  // (1, 0) a letter cell again
        Click(W, 0, 0);
        QVERIFY(W->CursorAcross);
        Type(W, "s");
        const QPoint last(3 * 25 + 3, 3);
        QVERIFY(W->Image->Bitmap().pixel(last) != clWhite);  // in the word
        W->document().undoStack()->undo();  // the letter
        W->document().undoStack()->redo();
        Frame()->Action("mode.paint")->trigger();
        W->ImageMouseDown(MouseButton::Right, 2 * 25 + 3, 3);
        W->ImageMouseUp(MouseButton::Right);
        Frame()->Action("mode.letters")->trigger();
        W->document().undoStack()->undo();
        W->document().undoStack()->redo();  // (2, 0) blocked by a redo
        QCOMPARE(W->Image->Bitmap().pixel(last), clYellow);  // a lone cell, untinted
        QCOMPARE(W->LettersStatus(), QStringLiteral("Cell 2, 1  1 Across: SA"));
        W->document().undoStack()->undo();
        W->document().undoStack()->undo();  // the letter again
        QCOMPARE(W->LettersStatus(), QStringLiteral("Cell 2, 1  1 Across: CA??"));

        // Typing the letter a cell already holds changes its ink alone;
        // the undo gives the filler's ink back.
        auto inked = [&](QRgb ink) {
            for (int y = 0; y < 25; ++y)
                for (int x = 25; x < 50; ++x)
                    if (W->Image->Bitmap().pixel(x, y) == ink)
                        return true;
            return false;
        };
        Click(W, 1, 0);
        Type(W, "a");
        QVERIFY(inked(clBlack) && !inked(clBlue));
        W->document().undoStack()->undo();
        QVERIFY(inked(clBlue));
    }

    // Clicks on blocked cells set no cursor; leaving the mode hides it.
    void blockedCellsAndOtherModes()
    {
        Click(W, 1, 1);
        QVERIFY(!W->CursorOn);
        Click(W, 1, 0);
        const QPoint word(25 + 3, 3);  // the cursor's cell, clear of its text
        QVERIFY(W->Image->Bitmap().pixel(word) != clWhite);
        Frame()->Action("mode.paint")->trigger();
        QVERIFY(W->LettersStatus().isEmpty());
        QCOMPARE(W->Image->Bitmap().pixel(word), clWhite);
        Type(W, "q");
        QCOMPARE(Row(W, 0, 4), QStringLiteral("CA.."));

        // Back in Letters mode the cursor is where it was.
        Frame()->Action("mode.letters")->trigger();
        QVERIFY(W->Image->Bitmap().pixel(word) != clWhite);
        QCOMPARE(W->LettersStatus(), QStringLiteral("Cell 2, 1  1 Across: CA??"));
    }

    // Circle and Shade toggle on the cursor's cell or the selection, a
    // rebus goes in as one fixed cell; each is one undo step, and shows.
    void marksAndRebusAreCommandsThatUndo()
    {
        QUndoStack* undo = W->document().undoStack();
        Click(W, 1, 0);
        const int start = undo->index();
        Frame()->Action("edit.circle")->trigger();
        QCOMPARE(W->grid().GetMarks(1, 0), MarkCircle);
        Frame()->Action("edit.shade")->trigger();
        QCOMPARE(W->grid().GetMarks(1, 0), MarkCircle | MarkShade);
        Frame()->Action("edit.circle")->trigger();  // all had it: off
        QCOMPARE(W->grid().GetMarks(1, 0), MarkShade);
        QCOMPARE(undo->index(), start + 3);
        // A shaded cell is drawn grey outside the cursor's tint.
        Click(W, 0, 2);
        QCOMPARE(W->Image->Bitmap().pixel(W->CellWidth + W->CellWidth - 3, W->CellHeight - 3), clShade);

        QVERIFY(W->PutRebus(QStringLiteral("OWL")));
        QCOMPARE(W->grid().CellText(0, 2), std::string("OWL"));
        QVERIFY(W->grid().IsFixed(0, 2));
        QCOMPARE(Row(W, 2, 4), QStringLiteral("OOE."));
        platform::SetMessageHook([](const QString&, const QString&, platform::MsgIcon) {});
        QVERIFY(!W->PutRebus(QStringLiteral("TOOLONGWORD")));
        platform::SetMessageHook(nullptr);
        QCOMPARE(W->grid().CellText(0, 2), std::string("OWL"));

        undo->undo();
        QCOMPARE(W->grid().CellText(0, 2), std::string("T"));
        undo->setIndex(start);
        QCOMPARE(W->grid().GetMarks(1, 0), 0);
        undo->setIndex(start + 4);
        QCOMPARE(W->grid().GetMarks(1, 0), MarkShade);
        QCOMPARE(W->grid().CellText(0, 2), std::string("OWL"));
    }
};

QTEST_MAIN(TestLetters)
#include "test_letters.moc"
