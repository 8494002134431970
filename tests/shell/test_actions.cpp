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
    FormMain->MdiArea->setActiveSubWindow(W->SubWindow());
    QCoreApplication::processEvents();
}

QList<QAction*> MenuActions()
{
    QList<QAction*> all;
    for (QMenu* m : {FormMain->FileMenu, FormMain->EditMenu, FormMain->View1})
        all += m->actions();
    return all;
}

QList<QAction*> ToolbarActions()
{
    QList<QAction*> all;
    for (QToolBar* t : {FormMain->ToolBar1, FormMain->TBEdit, FormMain->TBVid, FormMain->TBSel})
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
            {FormMain->NewItem, {"Ctrl+N"}},        {FormMain->OpenItem, {"Ctrl+O"}},
            {FormMain->SaveItem, {"Ctrl+S"}},       {FormMain->SaveAsItem, {"Ctrl+Shift+S"}},
            {FormMain->ExitItem, {"Ctrl+Q"}},       {FormMain->Undo1, {"Ctrl+Z"}},
            {FormMain->Redo1, {"Ctrl+Shift+Z", "Ctrl+Y"}},
            {FormMain->Cut1, {"Ctrl+X"}},           {FormMain->Copy1, {"Ctrl+C"}},
            {FormMain->Paste1, {"Ctrl+V"}},         {FormMain->Clear1, {"Del"}},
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
        const QList<QAction*> fills = {FormMain->ToolButton3, FormMain->ToolButton5, FormMain->ToolButton6,
                                       FormMain->ButtonSmart};
        int shared = 0;
        for (QAction* a : ToolbarActions()) {
            if (a->isSeparator() || fills.contains(a) || a->text().isEmpty())
                continue;
            QVERIFY2(inMenus.contains(a), qPrintable(a->text()));
            ++shared;
        }
        QVERIFY(shared >= 19);
        QCOMPARE(FormMain->SaveItem, FormMain->ButtonSave);
        QCOMPARE(FormMain->Showlines2, FormMain->ButtonSetka);
        QCOMPARE(FormMain->Lettersmode1, FormMain->ButtonLetters);
        QVERIFY(!FormMain->ButtonLetters->icon().isNull());
        QCOMPARE(FormMain->ButtonLetters->toolTip(), QStringLiteral("Letters"));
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
        QTest::keySequence(FormMain, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(stack->index(), 1);
        QTest::keySequence(FormMain, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(stack->index(), 0);
        QTest::keySequence(FormMain, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(stack->index(), 1);
        QTest::keySequence(FormMain, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(stack->index(), 2);

        const int windows = static_cast<int>(FormMain->MdiArea->subWindowList().size());
        QTest::keySequence(FormMain, QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(FormMain->MdiArea->subWindowList().size(), windows + 1);

        const struct {
            QKeySequence key;
            QAction* action;
        } table[] = {
            {QKeySequence(Qt::CTRL | Qt::Key_V), FormMain->Paste1},
            {QKeySequence(Qt::CTRL | Qt::Key_X), FormMain->Cut1},
            {QKeySequence(Qt::CTRL | Qt::Key_C), FormMain->Copy1},
            {QKeySequence(Qt::Key_Delete), FormMain->Clear1},
        };
        FormMain->ActiveCros()->SelActive = true;
        FormMain->ActiveFormChange();
        for (const auto& row : table) {
            QSignalSpy spy(row.action, &QAction::triggered);
            QTest::keySequence(FormMain, row.key);
            QVERIFY2(spy.count() == 1, qPrintable(row.action->text()));
        }
    }

    // Undo and Redo act on the active window's stack and are enabled from it.
    void undoFollowsTheActiveWindow()
    {
        QVERIFY(!FormMain->Undo1->isEnabled() && !FormMain->Redo1->isEnabled());
        TFormCros* A = fx::NewGridWindow();
        fx::MakeModified(A);
        QVERIFY(FormMain->Undo1->isEnabled());
        TFormCros* B = fx::NewGridWindow();
        QCOMPARE(FormMain->UndoGroup->activeStack(), B->Document->undoStack());
        QVERIFY(!FormMain->Undo1->isEnabled());

        Activate(A);
        QVERIFY(FormMain->Undo1->isEnabled());
        FormMain->Undo1->trigger();
        QVERIFY(!A->Document->isModified());
        QVERIFY(!FormMain->Undo1->isEnabled());
        QVERIFY(FormMain->Redo1->isEnabled());
        Activate(B);
        QVERIFY(!FormMain->Redo1->isEnabled());

        A->SubWindow()->close();
        B->SubWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormMain->UndoGroup->activeStack());
        QVERIFY(!FormMain->Undo1->isEnabled() && !FormMain->Redo1->isEnabled());
    }

    // The View menu's items are the toolbar's: the three modes are one
    // exclusive group, and the checks follow the active window.
    void viewMenuShowsTheRealState()
    {
        TFormCros* A = fx::NewGridWindow();
        TFormCros* B = fx::NewGridWindow();
        const struct {
            QAction* trigger;
            TFormMain::EditMode mode;
        } modes[] = {
            {FormMain->Selectionmode1, TFormMain::EditMode::Selection},
            {FormMain->ButtonLetters, TFormMain::EditMode::Letters},
            {FormMain->Showlines1, TFormMain::EditMode::Paint},
            {FormMain->ButtonSel, TFormMain::EditMode::Selection},
            {FormMain->Lettersmode1, TFormMain::EditMode::Letters},
        };
        for (const auto& m : modes) {
            m.trigger->trigger();
            QVERIFY(m.trigger->isChecked());
            QVERIFY(FormMain->CurrentEditMode() == m.mode);
            int checked = 0;
            for (QAction* a : {FormMain->ButtonPaint, FormMain->ButtonSel, FormMain->ButtonLetters})
                checked += a->isChecked() ? 1 : 0;
            QCOMPARE(checked, 1);
            QCOMPARE(!FormMain->TBSel->isHidden(), m.mode == TFormMain::EditMode::Selection);
        }

        A->ShowLines = false;
        A->BlackSquares = true;
        Activate(A);
        QVERIFY(!FormMain->Showlines2->isChecked());
        QVERIFY(FormMain->BlackSquares1->isChecked());
        Activate(B);
        QVERIFY(FormMain->Showlines2->isChecked());
        QVERIFY(!FormMain->BlackSquares1->isChecked());
        FormMain->Showlines2->trigger();
        QVERIFY(!B->ShowLines);
        QVERIFY(!FormMain->ButtonSetka->isChecked());

        // The black squares' check shows the window's state after the click.
        FormMain->BlackSquares1->trigger();
        QCOMPARE(FormMain->BlackSquares1->isChecked(), B->BlackSquares);
    }

    void symmetryIsKeptInTheSettings()
    {
        QCOMPARE(FormMain->PaintSymmetry, int(Symmetry::None));
        QList<QAction*> items = FormMain->SymmetryGroup->actions();
        QCOMPARE(items.size(), 4);
        QVERIFY(items[0]->isChecked());
        QVERIFY(FormMain->SymmetryGroup->isExclusive());
        const QAction* menu = FormMain->View1->findChild<QMenu*>(QStringLiteral("SymmetryMenu"))->menuAction();
        QVERIFY(FormMain->View1->actions().contains(const_cast<QAction*>(menu)));

        items[2]->trigger();
        QCOMPARE(FormMain->PaintSymmetry, int(Symmetry::LeftRight));
        items[1]->trigger();
        QCOMPARE(FormMain->PaintSymmetry, int(Symmetry::Rotate180));
        QVERIFY(!items[2]->isChecked());

        fx::StopApp();
        fx::StartApp({}, true);
        QCOMPARE(FormMain->PaintSymmetry, int(Symmetry::Rotate180));
        QVERIFY(FormMain->SymmetryGroup->actions()[1]->isChecked());
        fx::StopApp();
        fx::StartApp();  // a first run
        QCOMPARE(FormMain->PaintSymmetry, int(Symmetry::None));
    }

    void commandsNeedAGridWindow()
    {
        const QList<QAction*> gridCommands = {
            FormMain->SaveItem, FormMain->SaveAsItem, FormMain->ButtonResize, FormMain->Paste1,
            FormMain->Fliphorizontal1, FormMain->Flipvertical1, FormMain->N901, FormMain->N90rotation1,
            FormMain->Mirror1, FormMain->BlackSquares1, FormMain->Cut1, FormMain->Copy1, FormMain->Clear1};
        for (QAction* a : gridCommands)
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        TFormCros* W = fx::NewGridWindow();
        for (QAction* a : gridCommands.mid(0, 10))
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        // Cut, Copy and Clear wait for a selection, which the document announces.
        QVERIFY(!FormMain->Cut1->isEnabled());
        emit W->Document->selectionChanged(true);
        for (QAction* a : {FormMain->Cut1, FormMain->Copy1, FormMain->Clear1})
            QVERIFY(a->isEnabled());
        emit W->Document->selectionChanged(false);
        QVERIFY(!FormMain->Clear1->isEnabled());
        for (QAction* a : {FormMain->NewItem, FormMain->OpenItem, FormMain->ExitItem})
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
        QVERIFY(FormMain->SizePanel->text().isEmpty());
        TFormCros* A = fx::NewGridWindow();
        QCOMPARE(FormMain->SizePanel->text(), QStringLiteral("17 x 17"));
        QCOMPARE(FormMain->WordsPanel->text(), QStringLiteral("Words: 0"));
        QCOMPARE(FormMain->BlockedPanel->text(), QStringLiteral("Blocked: 289"));
        fx::DrawRows(*A, {"##W####", "##A####", "HELLO.#", "##L####", "##S####"});
        emit A->Document->gridChanged();
        QCOMPARE(FormMain->WordsPanel->text(), QStringLiteral("Words: 2"));
        QCOMPARE(FormMain->BlockedPanel->text(), QStringLiteral("Blocked: %1").arg(289 - 10));

        TFormCros* B = fx::NewGridWindow();
        QCOMPARE(FormMain->WordsPanel->text(), QStringLiteral("Words: 0"));
        emit A->Document->gridChanged();  // not the active one: no effect
        QCOMPARE(FormMain->WordsPanel->text(), QStringLiteral("Words: 0"));
        Activate(A);
        QCOMPARE(FormMain->WordsPanel->text(), QStringLiteral("Words: 2"));

        QVERIFY(FormMain->LettersPanel->isHidden());
        FormMain->ButtonLetters->trigger();
        QVERIFY(!FormMain->LettersPanel->isHidden());
        QCOMPARE(FormMain->LettersPanel->text(), A->LettersStatus());
        FormMain->ButtonPaint->trigger();
        QVERIFY(FormMain->LettersPanel->isHidden());

        // An edit through the undo stack updates the counts, and so does its undo.
        Activate(B);
        for (int x : {3, 4}) {
            B->Letters[x][3] = Blank;
            B->Numbers[x][3] = NoNumber;
        }
        fx::MakeModified(B);  // (0, 0) becomes a letter cell too
        QCOMPARE(FormMain->BlockedPanel->text(), QStringLiteral("Blocked: 286"));
        QCOMPARE(FormMain->WordsPanel->text(), QStringLiteral("Words: 1"));
        FormMain->Undo1->trigger();
        QCOMPARE(FormMain->BlockedPanel->text(), QStringLiteral("Blocked: 287"));

        FormMain->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QVERIFY(FormMain->SizePanel->isHidden() && FormMain->WordsPanel->isHidden());
    }
};

QTEST_MAIN(TestActions)
#include "test_actions.moc"
