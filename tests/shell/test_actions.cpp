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
#include <QSet>
#include <QHash>
#include <QtTest>

#include "document/GridDocument.h"
#include "grid/Symmetry.h"
#include "platform/ActionManager.h"
#include "gridwindow/GridView.h"
#include "edit/EditCommands.h"
#include "gridwindow/ViewCommands.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

namespace {

// Switches the active grid window as a user's click would. Tests call it before they read actions
// or panels, which are expected to describe the window that is active at that moment.
void Activate(GridView* W)
{
    Frame()->MdiArea->setActiveSubWindow(W->SubWindow());
    // Events queued by the switch are handled here, so the caller sees the state after it and not
    // halfway through.
    QCoreApplication::processEvents();
}

// Every action of the menu bar's menus, submenus included.
QList<QAction*> MenuActions()
{
    // Walks the menus breadth first: menus is a queue that starts with the bar's own menus, and
    // each submenu found joins its end. Separators and the actions that open submenus land in the
    // result too.
    QList<QAction*> all;
    QList<QMenu*> menus;
    for (QAction* a : Frame()->menuBar()->actions())
        if (a->menu())
            menus << a->menu();
    while (!menus.isEmpty()) {
        QMenu* m = menus.takeFirst();
        // Announces the menu without opening it, so that items filled in or updated on showing are
        // in place before actions() is read below.
        emit m->aboutToShow();
        for (QAction* a : m->actions()) {
            all << a;
            if (a->menu())
                menus << a->menu();
        }
    }
    return all;
}

// The access key of a menu text: the letter after a single '&'.
QChar AccessKey(const QString& text)
{
    // The bound leaves out the last character: a '&' there has no letter after it and so gives no
    // key.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // A doubled '&' is a literal ampersand in Qt menu texts. Both characters are skipped: in
        // "A && &B" the pair at 2 and 3 is passed over, the '&' at 5 counts, and the result is
        // 'B'.
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Upper case makes "&s" and "&S" the same key, so the callers' sets find them as
        // duplicates.
        return text[i + 1].toUpper();
    }
    // A null QChar means that the text has no access key; callers test it with isNull().
    return {};
}

// Collects the actions of the four bars in the order they are shown, separators and actions
// without text included; the caller filters those out.
QList<QAction*> ToolbarActions()
{
    QList<QAction*> all;
    for (QToolBar* t : {Frame()->StandardBar, Frame()->ToolsBar, Frame()->ViewBar, Frame()->SelectionBar})
        all += t->actions();
    return all;
}

} // namespace

// QtTest calls init() before and cleanup() after each test function and each data row, so every
// test begins with a newly started application and no state carries over from the one before.
class TestActions : public QObject {
    Q_OBJECT

private slots:
    void init() { fx::StartApp(); }
    void cleanup() { fx::StopApp(); }

    // Each menu and each item of a menu can be reached by its access key,
    // and no two items of one menu share a key, nor two menus of the bar.
    void everyMenuAndItemHasItsOwnAccessKey()
    {
        fx::NewGridWindow();
        QSet<QChar> bar;
        for (QAction* m : Frame()->menuBar()->actions()) {
            const QChar key = AccessKey(m->text());
            QVERIFY2(!key.isNull(), qPrintable(m->text()));
            QVERIFY2(!bar.contains(key), qPrintable(m->text()));
            bar << key;
            // One queue per menu of the bar, so the whole tree below that menu is checked,
            // submenus included.
            QList<QMenu*> menus = {m->menu()};
            while (!menus.isEmpty()) {
                QMenu* menu = menus.takeFirst();
                emit menu->aboutToShow();
                // A new set for each menu: a submenu may use a key again that its parent has,
                // since only the items of one open menu compete for it.
                QSet<QChar> keys;
                for (QAction* a : menu->actions()) {
                    // Separators have no text and hidden items cannot be chosen. Disabled items
                    // are still checked, because they may become enabled later.
                    if (a->isSeparator() || !a->isVisible())
                        continue;
                    const QChar k = AccessKey(a->text());
                    QVERIFY2(!k.isNull(), qPrintable(menu->title() + " > " + a->text()));
                    QVERIFY2(!keys.contains(k), qPrintable(menu->title() + " > " + a->text()));
                    keys << k;
                    if (a->menu())
                        menus << a->menu();
                }
            }
        }
    }

    // A shortcut belongs to one command only, and every command with one
    // is in a menu, where the key is shown.
    void shortcutsAreUniqueAndShownInTheMenus()
    {
        const QList<QAction*> inMenus = MenuActions();
        // Maps each key to the id of the command that has it, so that a failure can name both
        // commands.
        QHash<QString, QString> owner;
        for (const QString& id : ActionManager::ids()) {
            QAction* a = ActionManager::action(id);
            for (const QKeySequence& k : a->shortcuts()) {
                // The portable form does not depend on platform or language, so equal keys always
                // give equal strings.
                const QString key = k.toString(QKeySequence::PortableText);
                QVERIFY2(!owner.contains(key), qPrintable(key + ": " + owner.value(key) + " and " + id));
                owner.insert(key, id);
            }
            if (!a->shortcuts().isEmpty())
                QVERIFY2(inMenus.contains(a), qPrintable(id));
        }
        // The commands a constructor reaches for by key.
        for (const char* id : {"file.new", "file.open", "file.save", "file.close", "edit.undo", "edit.redo",
                               "edit.cut", "edit.copy", "edit.paste", "mode.paint", "mode.selection",
                               "mode.letters", "fill.easy", "fill.normal", "fill.hard", "fill.smart",
                               "fill.smartSelection", "window.next"})
            QVERIFY2(!Frame()->Action(id)->shortcut().isEmpty(), id);
    }

    // Every toolbar command but the fill methods is the very action of a
    // menu item, so the two cannot disagree; every button shows a picture
    // and a tool-tip.
    void toolbarButtonsAreMenuItems()
    {
        const QList<QAction*> inMenus = MenuActions();
        // Counts the buttons really checked. Without the lower bound after the loop the test would
        // also pass with empty toolbars.
        int shared = 0;
        for (QAction* a : ToolbarActions()) {
            // Separators and actions without text, as a widget placed in a toolbar has, are not
            // command buttons.
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            // Compares pointers: a second action with the same text would not be found, even if it
            // did the same thing.
            QVERIFY2(inMenus.contains(a), qPrintable(a->text()));
            QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
            // A '&' marks an access key only in menu and button texts; in a tool-tip it would be
            // shown as it is.
            QVERIFY2(!a->toolTip().isEmpty() && !a->toolTip().contains(QLatin1Char('&')), qPrintable(a->text()));
            ++shared;
        }
        QVERIFY(shared >= 23);
    }

    // The toolbars say in English what they hold, each its own name, for
    // the toolbar menu and screen readers.
    void toolbarsHaveEnglishNames()
    {
        QSet<QString> names;
        for (QToolBar* t : Frame()->CB->findChildren<QToolBar*>()) {
            const QString title = t->windowTitle();
            QVERIFY2(!title.isEmpty() && !names.contains(title), qPrintable(title));
            for (const QChar c : title)
                QVERIFY2(c.unicode() < 128, qPrintable(title));
            QVERIFY(!t->objectName().isEmpty());
            names << title;
        }
        // The exact number makes a newly added or lost toolbar fail here, so this line has to
        // change along with the set of bars.
        QCOMPARE(names.size(), 4);
    }

    // The keys reach their commands while a grid window has the focus.
    void keysRunTheirCommands()
    {
        GridView* W = fx::NewGridWindow();
        W->setFocus();
        QUndoStack* stack = W->document().undoStack();
        // Two edits make two undo steps. The index then goes 2, 1, 0 by Ctrl+Z and back to 1 and 2
        // by the two redo keys, Ctrl+Y and Ctrl+Shift+Z, which must both work.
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

        // Counted just before the key is sent, so the check depends only on the one window that
        // Ctrl+N adds.
        const int windows = static_cast<int>(Frame()->MdiArea->subWindowList().size());
        QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(Frame()->MdiArea->subWindowList().size(), windows + 1);

        const struct {
            QKeySequence key;
            QAction* action;
        } table[] = {
            {QKeySequence(Qt::CTRL | Qt::Key_V), Frame()->Action("edit.paste")},
            {QKeySequence(Qt::CTRL | Qt::Key_X), Frame()->Action("edit.cut")},
            {QKeySequence(Qt::CTRL | Qt::Key_C), Frame()->Action("edit.copy")},
            {QKeySequence(Qt::Key_Delete), Frame()->Action("edit.clear")},
        };
        // Ctrl+N has made a new window active, so the selection is set there and not in W. Cut,
        // Copy and Clear are disabled without a selection, and the key of a disabled action does
        // not trigger it.
        Frame()->ActiveView()->grid().SelActive = true;
        // The field was written directly; the document has to announce it before the actions can
        // become enabled.
        Frame()->ActiveView()->document().notify();
        for (const auto& row : table) {
            // A new spy for each row starts at zero. Exactly one signal is wanted: a key shared by
            // two enabled actions is ambiguous to Qt and triggers neither.
            QSignalSpy spy(row.action, &QAction::triggered);
            QTest::keySequence(Frame(), row.key);
            QVERIFY2(spy.count() == 1, qPrintable(row.action->text()));
        }
    }

    // Undo and Redo act on the active window's stack and are enabled from it.
    void undoFollowsTheActiveWindow()
    {
        // Without a window there is no active stack, so both commands start disabled.
        QVERIFY(!Frame()->Action("edit.undo")->isEnabled() && !Frame()->Action("edit.redo")->isEnabled());
        GridView* A = fx::NewGridWindow();
        fx::MakeModified(A);
        QVERIFY(Frame()->Action("edit.undo")->isEnabled());
        // The new window becomes active with an empty stack, so Undo must go off although A still
        // has a step to undo.
        GridView* B = fx::NewGridWindow();
        QCOMPARE(Frame()->Edit->undoGroup()->activeStack(), B->document().undoStack());
        QVERIFY(!Frame()->Action("edit.undo")->isEnabled());

        Activate(A);
        QVERIFY(Frame()->Action("edit.undo")->isEnabled());
        Frame()->Action("edit.undo")->trigger();
        // A had one step only, so undoing it brings the document back to its unmodified state and
        // leaves just Redo.
        QVERIFY(!A->document().isModified());
        QVERIFY(!Frame()->Action("edit.undo")->isEnabled());
        QVERIFY(Frame()->Action("edit.redo")->isEnabled());
        Activate(B);
        QVERIFY(!Frame()->Action("edit.redo")->isEnabled());

        A->SubWindow()->close();
        B->SubWindow()->close();
        // A deletion requested with deleteLater() waits as a posted event that processEvents() may
        // leave pending. Sending it here lets closed windows and their stacks go before the group
        // is checked; a destroyed stack leaves its group.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Frame()->Edit->undoGroup()->activeStack());
        QVERIFY(!Frame()->Action("edit.undo")->isEnabled() && !Frame()->Action("edit.redo")->isEnabled());
    }

    // The View menu's items are the toolbar's: the three modes are one
    // exclusive group, and the checks follow the active window.
    void viewMenuShowsTheRealState()
    {
        GridView* A = fx::NewGridWindow();
        GridView* B = fx::NewGridWindow();
        // The order matters: Selection and Letters come round again after Paint, so each mode is
        // left as well as entered, and the selection bar has to appear, vanish and appear again.
        const struct {
            QAction* trigger;
            EditMode mode;
        } modes[] = {
            {Frame()->Action("mode.selection"), EditMode::Selection},
            {Frame()->Action("mode.letters"), EditMode::Letters},
            {Frame()->Action("mode.paint"), EditMode::Paint},
            {Frame()->Action("mode.selection"), EditMode::Selection},
            {Frame()->Action("mode.letters"), EditMode::Letters},
        };
        for (const auto& m : modes) {
            m.trigger->trigger();
            QVERIFY(m.trigger->isChecked());
            QVERIFY(Frame()->Tools->mode() == m.mode);
            // Counts the checked modes, so a mode that stays checked beside the new one is caught.
            int checked = 0;
            for (QAction* a : {Frame()->Action("mode.paint"), Frame()->Action("mode.selection"), Frame()->Action("mode.letters")})
                checked += a->isChecked() ? 1 : 0;
            QCOMPARE(checked, 1);
            // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also
            // depend on the main window being shown.
            QCOMPARE(!Frame()->SelectionBar->isHidden(), m.mode == EditMode::Selection);
        }

        // B is active here, having been created last. A's state is changed without any
        // announcement, so the checks can be right only if they are read again when A is
        // activated.
        A->ShowLines = false;
        A->grid().BlackSquares = true;
        Activate(A);
        QVERIFY(!Frame()->Action("view.lines")->isChecked());
        QVERIFY(Frame()->Action("view.blackSquares")->isChecked());
        Activate(B);
        QVERIFY(Frame()->Action("view.lines")->isChecked());
        QVERIFY(!Frame()->Action("view.blackSquares")->isChecked());
        Frame()->Action("view.lines")->trigger();
        QVERIFY(!B->ShowLines);
        QVERIFY(!Frame()->Action("view.lines")->isChecked());

        // The black squares' check shows the window's state after the click.
        Frame()->Action("view.blackSquares")->trigger();
        // Compared with the grid's state and not with a fixed value: the check must agree with the
        // grid whatever the click has led to.
        QCOMPARE(Frame()->Action("view.blackSquares")->isChecked(), B->grid().BlackSquares);
    }

    // The group's actions are addressed by position: 0 is None, 1 Rotate180 and 2 LeftRight. A
    // change of their order in the menu has to be followed here.
    void symmetryIsKeptInTheSettings()
    {
        QCOMPARE(int(Frame()->Tools->symmetry()), int(Symmetry::None));
        QList<QAction*> items = Frame()->View->symmetryGroup()->actions();
        QCOMPARE(items.size(), 4);
        QVERIFY(items[0]->isChecked());
        QVERIFY(Frame()->View->symmetryGroup()->isExclusive());
        const QAction* menu = Frame()->ViewMenu->findChild<QMenu*>(QStringLiteral("SymmetryMenu"))->menuAction();
        QVERIFY(Frame()->ViewMenu->actions().contains(const_cast<QAction*>(menu)));

        items[2]->trigger();
        QCOMPARE(int(Frame()->Tools->symmetry()), int(Symmetry::LeftRight));
        items[1]->trigger();
        QCOMPARE(int(Frame()->Tools->symmetry()), int(Symmetry::Rotate180));
        QVERIFY(!items[2]->isChecked());

        // The action list above belongs to the application stopped here, so the group is asked for
        // its actions again after the restart.
        fx::StopApp();
        // With true the start keeps the stored settings, so the symmetry chosen before the stop
        // must come back, both in the tools and as the checked item.
        fx::StartApp({}, true);
        QCOMPARE(int(Frame()->Tools->symmetry()), int(Symmetry::Rotate180));
        QVERIFY(Frame()->View->symmetryGroup()->actions()[1]->isChecked());
        fx::StopApp();
        fx::StartApp();  // a first run
        QCOMPARE(int(Frame()->Tools->symmetry()), int(Symmetry::None));
    }

    void commandsNeedAGridWindow()
    {
        // The order is used below: the first ten need only a grid window, the last three a
        // selection as well. A new command of the first kind goes before edit.cut, and the 10 in
        // mid() grows with it.
        const QList<QAction*> gridCommands = {
            Frame()->Action("file.save"), Frame()->Action("file.saveAs"), Frame()->Action("edit.resize"), Frame()->Action("edit.paste"),
            Frame()->Action("edit.flipHorizontal"), Frame()->Action("edit.flipVertical"), Frame()->Action("edit.rotateRight"), Frame()->Action("edit.rotateLeft"),
            Frame()->Action("edit.mirror"), Frame()->Action("view.blackSquares"), Frame()->Action("edit.cut"), Frame()->Action("edit.copy"), Frame()->Action("edit.clear")};
        for (QAction* a : gridCommands)
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        GridView* W = fx::NewGridWindow();
        for (QAction* a : gridCommands.mid(0, 10))
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        // Cut, Copy and Clear wait for a selection, which the document announces.
        QVERIFY(!Frame()->Action("edit.cut")->isEnabled());
        // Only the signal is sent, with no cell selected, so this tests how the actions follow the
        // announcement and not how a selection is made.
        emit W->document().selectionChanged(true);
        for (QAction* a : {Frame()->Action("edit.cut"), Frame()->Action("edit.copy"), Frame()->Action("edit.clear")})
            QVERIFY(a->isEnabled());
        emit W->document().selectionChanged(false);
        QVERIFY(!Frame()->Action("edit.clear")->isEnabled());
        for (QAction* a : {Frame()->Action("file.new"), Frame()->Action("file.open"), Frame()->Action("file.exit")})
            QVERIFY(a->isEnabled());
    }

    void countsOfTheGrid_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("blocked");
        // 7 x 5 grids: cells beyond the rows' text stay as drawn ('#').
        QTest::newRow("all blocked") << QStringList{"#######", "#######", "#######", "#######", "#######"} << 0 << 35;
        // Ten cells are open, 35 - 10 = 25. The words are WALLS down and the six cells of "HELLO."
        // across; the empty cell at the end belongs to the run.
        QTest::newRow("a cross") << QStringList{"##W####", "##A####", "HELLO.#", "##L####", "##S####"} << 2 << 25;
        // No two open cells touch along a row or column, so there are three open cells, 35 - 3 =
        // 32, and no word.
        QTest::newRow("single cells are no words") << QStringList{"A#B####", "#######", "C######", "#######", "#######"} << 0 << 32;
        // Empty cells form words too: two rows of seven and, at the sides, two columns of three.
        // Open are 7 + 2 + 7 = 16 cells, which leaves 19 blocked. Runs that end at the grid's edge
        // must be counted.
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
        GridView* A = fx::NewGridWindow();
        QCOMPARE(Frame()->SizePanel->text(), QStringLiteral("17 x 17"));
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 0"));
        // A new grid is blocked throughout: 17 x 17 = 289.
        QCOMPARE(Frame()->BlockedPanel->text(), QStringLiteral("Blocked: 289"));
        // The same cross as in the counting test, drawn in a corner of the larger grid; its ten
        // open cells are the 10 subtracted below.
        fx::DrawRows(*A, {"##W####", "##A####", "HELLO.#", "##L####", "##S####"});
        emit A->document().gridChanged();
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 2"));
        QCOMPARE(Frame()->BlockedPanel->text(), QStringLiteral("Blocked: %1").arg(289 - 10));

        GridView* B = fx::NewGridWindow();
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 0"));
        emit A->document().gridChanged();  // not the active one: no effect
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 0"));
        Activate(A);
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 2"));

        QVERIFY(Frame()->LettersPanel->isHidden());
        Frame()->Action("mode.letters")->trigger();
        QVERIFY(!Frame()->LettersPanel->isHidden());
        QCOMPARE(Frame()->LettersPanel->text(), A->LettersStatus());
        Frame()->Action("mode.paint")->trigger();
        QVERIFY(Frame()->LettersPanel->isHidden());

        // An edit through the undo stack updates the counts, and so does its undo.
        Activate(B);
        // Opens two neighbouring cells of row 3, a word of two cells, directly and outside the
        // undo stack. The panels are read only after the edit that follows.
        for (int x : {3, 4}) {
            B->grid().Letters[x][3] = Blank;
            B->grid().Numbers[x][3] = NoNumber;
        }
        fx::MakeModified(B);  // (0, 0) becomes a letter cell too
        // 289 less the two cells opened directly and the one from the edit. Cell (0, 0) stands
        // alone, so there is still just one word.
        QCOMPARE(Frame()->BlockedPanel->text(), QStringLiteral("Blocked: 286"));
        QCOMPARE(Frame()->WordsPanel->text(), QStringLiteral("Words: 1"));
        Frame()->Action("edit.undo")->trigger();
        // Undo blocks (0, 0) again but leaves the two cells that never went through the stack: 289
        // - 2 = 287.
        QCOMPARE(Frame()->BlockedPanel->text(), QStringLiteral("Blocked: 287"));

        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QVERIFY(Frame()->SizePanel->isHidden() && Frame()->WordsPanel->isHidden());
    }
};

// Supplies main() with the QApplication that all the tests share. The include after it is needed
// because a Q_OBJECT class declared in a .cpp file has its moc code compiled in with that file.
QTEST_MAIN(TestActions)
#include "test_actions.moc"
