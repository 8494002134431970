// Working from the keyboard: the mode keys, File > Close and Close All,
// the Window menu and Ctrl+Tab, Tab between the grid and the clue list,
// F10, and Tab out of the Properties notes.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>

#include "clues/ClueDock.h"
#include "gridwindow/ToolManager.h"
#include "gridwindow/GridView.h"
#include "document/PropertiesDialog.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;
using platform::Answer;

namespace {

int Windows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(Frame()->MdiArea->subWindowList().size());
}

// The Window menu's items for the open grids, as the menu shows them.
QList<QAction*> GridItems()
{
    emit Frame()->WindowMenu->aboutToShow();
    QList<QAction*> items;
    for (QAction* a : Frame()->WindowMenu->actions())
        if (a->isCheckable())
            items << a;
    return items;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void init() { fx::StartApp(); }
    void cleanup() { fx::StopApp(); }

    void modeKeysSwitchTheMode()
    {
        GridView* W = fx::NewGridWindow();
        W->setFocus();
        const struct {
            Qt::Key key;
            EditMode mode;
            const char* id;
        } table[] = {{Qt::Key_F3, EditMode::Selection, "mode.selection"},
                     {Qt::Key_F4, EditMode::Letters, "mode.letters"},
                     {Qt::Key_F2, EditMode::Paint, "mode.paint"}};
        for (const auto& row : table) {
            QTest::keyClick(Frame(), row.key);
            QCOMPARE(Frame()->Tools->mode(), row.mode);
            QVERIFY(Frame()->Action(row.id)->isChecked());
        }
    }

    // Ctrl+W closes the active grid; Close All closes every one, asking
    // about changes, and a Cancel keeps that grid and the ones after it.
    void closeAndCloseAll()
    {
        QPointer<GridView> A = fx::NewGridWindow();
        fx::NewGridWindow();
        QCOMPARE(Windows(), 2);
        QVERIFY(Frame()->Action("file.close")->isEnabled());
        QSignalSpy spy(Frame()->Action("file.close"), &QAction::triggered);
        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::Key_W));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(Windows(), 1);
        QVERIFY(A);

        QPointer<GridView> B = fx::NewGridWindow();
        QPointer<GridView> C = fx::NewGridWindow();
        fx::MakeModified(B);
        fx::AnswerNext({Answer::Cancel});
        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
        QCOMPARE(Windows(), 2);
        QVERIFY(!A);
        QVERIFY(B && C);
        QCOMPARE(fx::Questions().size(), 1);

        Frame()->Action("file.closeAll")->trigger();  // Discard this time
        QCOMPARE(Windows(), 0);
        QVERIFY(!Frame()->Action("file.close")->isEnabled());
    }

    // The Window menu lists the open grids, the active one checked; an item
    // activates its grid, and Ctrl+Tab goes round them.
    void windowMenuAndCtrlTab()
    {
        GridView* A = fx::NewGridWindow();
        GridView* B = fx::NewGridWindow();
        QList<QAction*> items = GridItems();
        QCOMPARE(items.size(), 2);
        QVERIFY(items[0]->text().contains(A->windowTitle()));
        QVERIFY(!items[0]->isChecked());
        QVERIFY(items[1]->isChecked());
        items[0]->trigger();
        QCOMPARE(Frame()->ActiveView(), A);

        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
        QCOMPARE(Frame()->ActiveView(), B);
        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
        QCOMPARE(Frame()->ActiveView(), A);
        QVERIFY(GridItems()[0]->isChecked());

        for (const char* id : {"window.tile", "window.cascade"}) {
            Frame()->Action(id)->trigger();
            QCOMPARE(Windows(), 2);
        }

        // Ctrl+Shift+Tab goes back, as a keyboard sends it (Backtab), and
        // the menu names it as it is pressed.
        fx::NewGridWindow();
        QTest::keyClick(Frame(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Frame()->ActiveView(), B);
        QCOMPARE(Frame()->Action("window.previous")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    }

    // Tab goes from the grid to the Across list, the Down list and back.
    void tabGoesRoundTheGridAndTheClueList()
    {
        GridView* W = fx::NewGridWindow();
        QApplication::setActiveWindow(Frame());
        W->setFocus();
        QCOMPARE(QApplication::focusWidget(), W);
        QWidget* across = Frame()->Clues->acrossList();
        QWidget* down = Frame()->Clues->downList();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(across->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(down->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), W);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(down->hasFocus());
    }

    void f10OpensTheMenuBar()
    {
        QTest::keyClick(Frame(), Qt::Key_F10);
        QCOMPARE(Frame()->menuBar()->activeAction(), Frame()->FileMenu->menuAction());
    }

    void tabLeavesThePropertiesNotes()
    {
        PropertiesDialog dialog(PuzzleInfo{"T", "A", "C", "line one"});
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        auto* notes = dialog.findChild<QPlainTextEdit*>();
        notes->setFocus();
        QTest::keyClick(notes, Qt::Key_Tab);
        QVERIFY(!notes->hasFocus());
        QCOMPARE(notes->toPlainText(), QStringLiteral("line one"));
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
