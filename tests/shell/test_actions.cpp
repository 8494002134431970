// One action per command: menus and toolbars share it, the keys work, the
// View menu shows the real state, undo follows the active grid window, and
// the status bar counts the active grid.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <QtTest>

#include "document/GridDocument.h"
#include "grid/Symmetry.h"
#include "gridwindow/UnitCros.h"
#include "shell/UnitMain.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

namespace {

void Activate(TFormCros* W)
{
    Frame()->MdiArea->setActiveSubWindow(W->SubWindow());
    QCoreApplication::processEvents();
}

QList<QAction*> MenuActions()
{
    QList<QAction*> all;
    for (QMenu* m : {Frame()->FileMenu, Frame()->EditMenu, Frame()->View1})
        all += m->actions();
    return all;
}

QList<QAction*> ToolbarActions()
{
    QList<QAction*> all;
    for (QToolBar* t : {Frame()->ToolBar1, Frame()->TBEdit, Frame()->TBVid, Frame()->TBSel})
        all += t->actions();
    return all;
}

} // namespace

class TestActions : public QObject {
    Q_OBJECT

private slots:
    void init() { fx::StartApp(); }
    void cleanup() { fx::StopApp(); }

    void standardShortcutsAreShownInTheMenus()
    {
        const struct {
            QAction* action;
            QStringList keys;
        } table[] = {
            {Frame()->NewItem, {"Ctrl+N"}},        {Frame()->OpenItem, {"Ctrl+O"}},
            {Frame()->SaveItem, {"Ctrl+S"}},       {Frame()->SaveAsItem, {"Ctrl+Shift+S"}},
            {Frame()->ExitItem, {"Ctrl+Q"}},       {Frame()->Undo1, {"Ctrl+Z"}},
            {Frame()->Redo1, {"Ctrl+Shift+Z", "Ctrl+Y"}},
            {Frame()->Cut1, {"Ctrl+X"}},           {Frame()->Copy1, {"Ctrl+C"}},
            {Frame()->Paste1, {"Ctrl+V"}},         {Frame()->Clear1, {"Del"}},
        };
        const QList<QAction*> inMenus = MenuActions();
        for (const auto& row : table) {
            QStringList keys;
            for (const QKeySequence& k : row.action->shortcuts())
                keys << k.toString(QKeySequence::PortableText);
            QCOMPARE(keys, row.keys);
            QVERIFY2(inMenus.contains(row.action), qPrintable(row.action->text()));
        }
    }

    // Every toolbar command but the fill methods is the very action of a
    // menu item, so the two cannot disagree.
    void toolbarButtonsAreMenuItems()
    {
        const QList<QAction*> inMenus = MenuActions();
        const QList<QAction*> fills = {Frame()->ToolButton3, Frame()->ToolButton5, Frame()->ToolButton6,
                                       Frame()->ButtonSmart};
        int shared = 0;
        for (QAction* a : ToolbarActions()) {
            if (a->isSeparator() || fills.contains(a) || a->text().isEmpty())
                continue;
            QVERIFY2(inMenus.contains(a), qPrintable(a->text()));
            ++shared;
        }
        QVERIFY(shared >= 19);
        QCOMPARE(Frame()->SaveItem, Frame()->ButtonSave);
        QCOMPARE(Frame()->Showlines2, Frame()->ButtonSetka);
        QCOMPARE(Frame()->Lettersmode1, Frame()->ButtonLetters);
        QVERIFY(!Frame()->ButtonLetters->icon().isNull());
        QCOMPARE(Frame()->ButtonLetters->toolTip(), QStringLiteral("Letters"));
    }

    // The keys reach their commands while a grid window has the focus.
    void keysRunTheirCommands()
    {
        TFormCros* W = fx::NewGridWindow();
        W->setFocus();
        QUndoStack* stack = W->Document->undoStack();
        fx::MakeModified(W);
        fx::MakeModified(W);
        QCOMPARE(stack->index(), 2);
        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(stack->index(), 1);
        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(stack->index(), 0);
        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(stack->index(), 1);
        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(stack->index(), 2);

        const int windows = static_cast<int>(Frame()->MdiArea->subWindowList().size());
        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(Frame()->MdiArea->subWindowList().size(), windows + 1);

        const struct {
            QKeySequence key;
            QAction* action;
        } table[] = {
            {QKeySequence(Qt::CTRL | Qt::Key_V), Frame()->Paste1},
            {QKeySequence(Qt::CTRL | Qt::Key_X), Frame()->Cut1},
            {QKeySequence(Qt::CTRL | Qt::Key_C), Frame()->Copy1},
            {QKeySequence(Qt::Key_Delete), Frame()->Clear1},
        };
        Frame()->ActiveCros()->SelActive = true;
        Frame()->ActiveFormChange();
        for (const auto& row : table) {
            QSignalSpy spy(row.action, &QAction::triggered);
            QTest::keySequence(Frame(), row.key);
            QVERIFY2(spy.count() == 1, qPrintable(row.action->text()));
        }
    }

    // Undo and Redo act on the active window's stack and are enabled from it.
    void undoFollowsTheActiveWindow()
    {
        QVERIFY(!Frame()->Undo1->isEnabled() && !Frame()->Redo1->isEnabled());
        TFormCros* A = fx::NewGridWindow();
        fx::MakeModified(A);
        QVERIFY(Frame()->Undo1->isEnabled());
        TFormCros* B = fx::NewGridWindow();
        QCOMPARE(Frame()->UndoGroup->activeStack(), B->Document->undoStack());
        QVERIFY(!Frame()->Undo1->isEnabled());

        Activate(A);
        QVERIFY(Frame()->Undo1->isEnabled());
        Frame()->Undo1->trigger();
        QVERIFY(!A->Document->isModified());
        QVERIFY(!Frame()->Undo1->isEnabled());
        QVERIFY(Frame()->Redo1->isEnabled());
        Activate(B);
        QVERIFY(!Frame()->Redo1->isEnabled());

        A->SubWindow()->close();
        B->SubWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Frame()->UndoGroup->activeStack());
        QVERIFY(!Frame()->Undo1->isEnabled() && !Frame()->Redo1->isEnabled());
    }

    // The View menu's items are the toolbar's: the three modes are one
    // exclusive group, and the checks follow the active window.
    void viewMenuShowsTheRealState()
    {
        TFormCros* A = fx::NewGridWindow();
        TFormCros* B = fx::NewGridWindow();
        const struct {
            QAction* trigger;
            EditMode mode;
        } modes[] = {
            {Frame()->Selectionmode1, EditMode::Selection},
            {Frame()->ButtonLetters, EditMode::Letters},
            {Frame()->Showlines1, EditMode::Paint},
            {Frame()->ButtonSel, EditMode::Selection},
            {Frame()->Lettersmode1, EditMode::Letters},
        };
        for (const auto& m : modes) {
            m.trigger->trigger();
            QVERIFY(m.trigger->isChecked());
            QVERIFY(Frame()->CurrentEditMode() == m.mode);
            int checked = 0;
            for (QAction* a : {Frame()->ButtonPaint, Frame()->ButtonSel, Frame()->ButtonLetters})
                checked += a->isChecked() ? 1 : 0;
            QCOMPARE(checked, 1);
            QCOMPARE(!Frame()->TBSel->isHidden(), m.mode == EditMode::Selection);
        }

        A->ShowLines = false;
        A->BlackSquares = true;
        Activate(A);
        QVERIFY(!Frame()->Showlines2->isChecked());
        QVERIFY(Frame()->BlackSquares1->isChecked());
        Activate(B);
        QVERIFY(Frame()->Showlines2->isChecked());
        QVERIFY(!Frame()->BlackSquares1->isChecked());
        Frame()->Showlines2->trigger();
        QVERIFY(!B->ShowLines);
        QVERIFY(!Frame()->ButtonSetka->isChecked());

        // The black squares' check shows the window's state after the click.
        Frame()->BlackSquares1->trigger();
        QCOMPARE(Frame()->BlackSquares1->isChecked(), B->BlackSquares);
    }

    void symmetryIsKeptInTheSettings()
    {
        QCOMPARE(Frame()->PaintSymmetry(), int(Symmetry::None));
        QList<QAction*> items = Frame()->SymmetryGroup->actions();
        QCOMPARE(items.size(), 4);
        QVERIFY(items[0]->isChecked());
        QVERIFY(Frame()->SymmetryGroup->isExclusive());
        const QAction* menu = Frame()->View1->findChild<QMenu*>(QStringLiteral("SymmetryMenu"))->menuAction();
        QVERIFY(Frame()->View1->actions().contains(const_cast<QAction*>(menu)));

        items[2]->trigger();
        QCOMPARE(Frame()->PaintSymmetry(), int(Symmetry::LeftRight));
        items[1]->trigger();
        QCOMPARE(Frame()->PaintSymmetry(), int(Symmetry::Rotate180));
        QVERIFY(!items[2]->isChecked());

        fx::StopApp();
        fx::StartApp({}, true);
        QCOMPARE(Frame()->PaintSymmetry(), int(Symmetry::Rotate180));
        QVERIFY(Frame()->SymmetryGroup->actions()[1]->isChecked());
        fx::StopApp();
        fx::StartApp();  // a first run
        QCOMPARE(Frame()->PaintSymmetry(), int(Symmetry::None));
    }

    void commandsNeedAGridWindow()
    {
        const QList<QAction*> gridCommands = {
            Frame()->SaveItem, Frame()->SaveAsItem, Frame()->ButtonResize, Frame()->Paste1,
            Frame()->Fliphorizontal1, Frame()->Flipvertical1, Frame()->N901, Frame()->N90rotation1,
            Frame()->Mirror1, Frame()->BlackSquares1, Frame()->Cut1, Frame()->Copy1, Frame()->Clear1};
        for (QAction* a : gridCommands)
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        TFormCros* W = fx::NewGridWindow();
        for (QAction* a : gridCommands.mid(0, 10))
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        // Cut, Copy and Clear wait for a selection, which the document announces.
        QVERIFY(!Frame()->Cut1->isEnabled());
        emit W->Document->selectionChanged(true);
        for (QAction* a : {Frame()->Cut1, Frame()->Copy1, Frame()->Clear1})
            QVERIFY(a->isEnabled());
        emit W->Document->selectionChanged(false);
        QVERIFY(!Frame()->Clear1->isEnabled());
        for (QAction* a : {Frame()->NewItem, Frame()->OpenItem, Frame()->ExitItem})
            QVERIFY(a->isEnabled());
    }

    void countsOfTheGrid_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("blocked");
        // 7 x 5 grids: cells beyond the rows' text stay as drawn ('#').
        QTest::newRow("all blocked") << QStringList{"#######", "#######", "#######", "#######", "#######"} << 0 << 35;
        QTest::newRow("a cross") << QStringList{"##W####", "##A####", "HELLO.#", "##L####", "##S####"} << 2 << 25;
        QTest::newRow("single cells are no words") << QStringList{"A#B####", "#######", "C######", "#######", "#######"} << 0 << 32;
        QTest::newRow("edge to edge") << QStringList{".......", ".#####.", ".......", "#######", "#######"} << 4 << 19;
    }

    void countsOfTheGrid()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, words);
        QFETCH(int, blocked);
        Grid g;
        g.ColCount = 7;
        g.RowCount = 5;
        fx::DrawRows(g, rows);
        const GridCounts c = CountGrid(g);
        QCOMPARE(c.Words, words);
        QCOMPARE(c.Blocked, blocked);
    }

    // The status bar shows the active grid, and its changes as the
    // document announces them; the Letters panel only in Letters mode.
    void statusBarFollowsTheActiveGrid()
    {
        QVERIFY(Frame()->SizePanel->text().isEmpty());
        TFormCros* A = fx::NewGridWindow();
        QCOMPARE(Frame()->SizePanel->text(), QStringLiteral("17 x 17"));
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 0"));
        QCOMPARE(Frame()->BlockedPanel->text(), QStringLiteral("Blocked: 289"));
        fx::DrawRows(*A, {"##W####", "##A####", "HELLO.#", "##L####", "##S####"});
        emit A->Document->gridChanged();
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 2"));
        QCOMPARE(Frame()->BlockedPanel->text(), QStringLiteral("Blocked: %1").arg(289 - 10));

        TFormCros* B = fx::NewGridWindow();
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 0"));
        emit A->Document->gridChanged();  // not the active one: no effect
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 0"));
        Activate(A);
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 2"));

        QVERIFY(Frame()->LettersPanel->isHidden());
        Frame()->ButtonLetters->trigger();
        QVERIFY(!Frame()->LettersPanel->isHidden());
        QCOMPARE(Frame()->LettersPanel->text(), A->LettersStatus());
        Frame()->ButtonPaint->trigger();
        QVERIFY(Frame()->LettersPanel->isHidden());

        // An edit through the undo stack updates the counts, and so does its undo.
        Activate(B);
        for (int x : {3, 4}) {
            B->Letters[x][3] = Blank;
            B->Numbers[x][3] = NoNumber;
        }
        fx::MakeModified(B);  // (0, 0) becomes a letter cell too
        QCOMPARE(Frame()->BlockedPanel->text(), QStringLiteral("Blocked: 286"));
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 1"));
        Frame()->Undo1->trigger();
        QCOMPARE(Frame()->BlockedPanel->text(), QStringLiteral("Blocked: 287"));

        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QVERIFY(Frame()->SizePanel->isHidden() && Frame()->WordsPanel->isHidden());
    }
};

QTEST_MAIN(TestActions)
#include "test_actions.moc"
