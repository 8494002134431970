// The Words dock on a 3 x 3 grid whose only fills are CAT/ORE/WED across
// and their transpose: it follows the current slot, marks the words as
// the worker sends them, places the chosen one as one undo step, and the
// grid shows its dead cells.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

#include "assist/gui/WordsDock.h"
#include "clues/ClueDock.h"
#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

namespace {

void Draw(GridView* W, QStringList rows)
{
    while (rows.size() < W->grid().RowCount)
        rows << QString();
    for (QString& r : rows)
        r = r.leftJustified(W->grid().ColCount, '#');
    fx::DrawRows(*W, rows);
    W->document().notify();
}

QString Listed(WordsDock* d)
{
    QStringList out;
    for (const Candidate& c : d->candidates())
        out << QString::fromStdString(c.Word) + (c.Mark == WordMark::None ? QString() : QStringLiteral(":") + MarkName(c.Mark));
    return out.join(' ');
}

QString Row(const Grid& g, int y)
{
    QString s;
    for (int x = 0; x < 3; ++x)
        s += g.Letters[x][y] == Blank ? QChar('.') : QChar(g.Letters[x][y]);
    return s;
}

} // namespace

class TestWordsDock : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    GridView* W = nullptr;
    WordsDock* dock() const { return Frame()->Words; }

private slots:
    void initTestCase()
    {
        QFile dic(dir_.filePath("dic.txt"));
        QVERIFY(dic.open(QIODevice::WriteOnly));
        dic.write("CAT / a pet\nORE / rock\nWED / married\nCOW / it moos\nARE / is\nTED / spread\nCUT / sliced\n");
        dic.close();
        fx::StartApp(dir_.filePath("dic.txt"));
        Frame()->resize(1200, 800);
    }
    void cleanupTestCase() { fx::StopApp(); }

    void init()
    {
        W = fx::NewGridWindow();
        QVERIFY(W);
        Draw(W, {"...", "...", "..."});
        W->document().markSaved();
    }
    void cleanup()
    {
        Frame()->Action("mode.paint")->trigger();
        W->document().markSaved();
        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void followsTheCursorAndMarksInTheBackground()
    {
        Frame()->Action("mode.letters")->trigger();
        W->SetCursor(1, 0, true);
        QTRY_COMPARE(dock()->slot()->Name(), std::string("1 Across"));
        QTRY_VERIFY(!dock()->busy());
        QCOMPARE(Listed(dock()), QStringLiteral("CAT:fills COW:fills ORE:dead WED:dead ARE:dead TED:dead CUT:dead"));
        QCOMPARE(dock()->countLine()->text(), QStringLiteral("7 words; 2 keep every crossing possible"));
        QCOMPARE(dock()->lettersLine()->text(), QStringLiteral("Letters: 1 C \u00b7 2 AO \u00b7 3 TW"));

        // The other direction, then a filter.
        W->SetCursor(1, 0, false);
        QTRY_COMPARE(dock()->slot()->Name(), std::string("2 Down"));
        dock()->filterField()->setText(QStringLiteral("c?t"));
        QCOMPARE(Listed(dock()).remove(QRegularExpression(":\\w+")), QStringLiteral("CAT CUT"));
        dock()->filterField()->clear();
    }

    void enterPlacesTheWordInOneStepAndMovesOn()
    {
        Frame()->Action("mode.letters")->trigger();
        W->SetCursor(0, 0, true);
        QTRY_VERIFY(!dock()->busy());
        dock()->findAction()->trigger();
        QTRY_VERIFY(dock()->filterField()->hasFocus());
        // Down to COW, Enter places it.
        QTest::keyClick(dock()->filterField(), Qt::Key_Down);
        QTest::keyClick(dock()->filterField(), Qt::Key_Return);
        QCOMPARE(Row(W->grid(), 0), QStringLiteral("COW"));
        QVERIFY(W->grid().IsFixed(2, 0));
        QCOMPARE(W->CursorX, 0);
        QCOMPARE(W->CursorY, 1);
        QCOMPARE(dock()->slot()->Name(), std::string("4 Across"));
        QTRY_VERIFY(!dock()->busy());
        QCOMPARE(Listed(dock()), QStringLiteral("ARE:fills CAT:dead ORE:dead WED:dead COW:dead TED:dead CUT:dead"));
        // One step back.
        W->document().undoStack()->undo();
        QCOMPARE(Row(W->grid(), 0), QStringLiteral("..."));
        // Escape goes back to the grid; the dock comes last in the Tab round.
        dock()->list()->setFocus();
        QTest::keyClick(dock()->list(), Qt::Key_Escape);
        QTRY_VERIFY(W->hasFocus());
        QTest::keyClick(W, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(dock()->list()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(dock()->filterField()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), W);
    }

    void followsTheEntryClickedInTheClueList()
    {
        // In Paint mode there is no cursor: the clue list's entry counts.
        const Entry down = W->document().entries()[1];
        QCOMPARE(down.Across, false);
        emit Frame()->Clues->entryClicked(down);
        QCOMPARE(dock()->slot()->Name(), std::string("1 Down"));
        QTRY_VERIFY(!dock()->busy());
        QCOMPARE(Listed(dock()), QStringLiteral("CAT:fills COW:fills ORE:dead WED:dead ARE:dead TED:dead CUT:dead"));
    }

    void deadCellsAreMarkedInEveryMode()
    {
        // No word starts with Q: the rest of its row and column are dead.
        Draw(W, {"Q..", "...", "..."});
        QTRY_VERIFY(W->DeadMarks[1][0] && W->DeadMarks[2][0] && W->DeadMarks[0][1] && W->DeadMarks[0][2]);
        QVERIFY(!W->DeadMarks[1][1]);
        Draw(W, {"C..", "...", "..."});
        QTRY_VERIFY(!W->DeadMarks[1][0]);
    }
};

QTEST_MAIN(TestWordsDock)
#include "test_words_dock.moc"
