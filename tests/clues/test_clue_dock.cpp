// The clue list and the puzzle's properties: clues follow their entries,
// edits are undo steps, the file keeps both, a fill gives definitions, and
// the list and the grid select each other.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include "clues/ClueDock.h"
#include "document/ClueCommands.h"
#include "document/UndoCommands.h"
#include "document/GridDocument.h"
#include "document/GridState.h"
#include "gridwindow/GridView.h"
#include "platform/FileDialog.h"
#include "publish/PublishCommands.h"
#include "document/PropertiesDialog.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

namespace {

// The rows padded with blocks to the window's size, so every entry is one
// of those drawn.
void Draw(GridView* W, QStringList rows)
{
    // Rows missing at the bottom become empty strings here and are turned into full rows of blocks
    // by the loop below.
    while (rows.size() < W->grid().RowCount)
        rows << QString();
    // leftJustified pads but does not cut, so a row must not be wider than the grid. With 10
    // columns, "CAT" would become "CAT#######".
    for (QString& r : rows)
        r = r.leftJustified(W->grid().ColCount, '#');
    fx::DrawRows(*W, rows);
    // The tests read entries() and the dock's lists straight after Draw, so the notification comes
    // last, once the letters are in place.
    W->document().notify();
}

// Looks an entry up by its first cell, counted from 0, and its direction. Both are needed: in
// Ring, CAT and COW start at (0, 0) and differ only in across. The pointer leads into what
// entries() returns, so look the entry up again after each change to the grid instead of keeping
// it.
const Entry* Find(GridView* W, int x, int y, bool across)
{
    for (const Entry& e : W->document().entries())
        if (e.X == x && e.Y == y && e.Across == across)
            return &e;
    // Most callers dereference the result at once, so they must ask for an entry that the drawn
    // grid really has.
    return nullptr;
}

// Matches the whole text of the number column. A row labelled "1,3" or "1*" is therefore not found
// as number 1, and the test of linked clues takes its rows by index instead.
QTreeWidgetItem* Row(QTreeWidget* list, int number)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(ClueDock::NumberColumn) == QString::number(number))
            return list->topLevelItem(i);
    return nullptr;
}

void Click(QTreeWidget* list, QTreeWidgetItem* item)
{
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the tree widget itself.
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// 1 CAT across, 1 COW and 2 TOE down, 3 WEE across.
const QStringList Ring = {"CAT", "O#O", "WEE"};

} // namespace

// Qt Test calls initTestCase and cleanupTestCase once, and init and cleanup around each test slot.
// The application and its frame are therefore shared by all the tests, while each test gets a new
// grid window holding Ring.
class TestClueDock : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Set by init and valid for one test only, since cleanup closes its window.
    GridView* W = nullptr;
    // The frame's one dock follows the active window. Once a test opens a file, the dock lists the
    // entries of the new view and no longer those of W.
    ClueDock* dock() const { return Frame()->Clues; }

private slots:
    void initTestCase()
    {
        QFile dic(dir_.filePath("dic.txt"));
        QVERIFY(dic.open(QIODevice::WriteOnly));
        dic.write("CAT / a pet\nCOW / it moos\nTOE / on a foot\nWEE / small\nODE / a poem\n");
        // Closing flushes the words to disk before StartApp is given the path.
        dic.close();
        fx::StartApp(dir_.filePath("dic.txt"));
        Frame()->resize(1000, 700);
    }
    void cleanupTestCase() { fx::StopApp(); }

    void init()
    {
        W = fx::NewGridWindow();
        QVERIFY(W);
        Draw(W, Ring);
        // Tests check isModified() from here on, so the drawing of Ring must not count as an
        // unsaved change.
        W->document().markSaved();
        QCOMPARE(dock()->window(), W);
    }
    void cleanup()
    {
        // The hook outlives the test that set it; left in place, it would answer the next test's
        // file dialogs with an old path.
        FileDialog::SetHook({});
        // The mode belongs to the shared frame, so a test that ends in selection or letters mode
        // would pass it on to the next one.
        Frame()->Action("mode.paint")->trigger();
        // Only W is marked here. A test that leaves another view modified has to mark that one
        // itself.
        W->document().markSaved();
        Frame()->MdiArea->closeAllSubWindows();
        // processEvents does not deliver deferred deletions when no event loop is running, so they
        // are sent explicitly to destroy closed windows before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void listShowsEntries()
    {
        Draw(W, {"CA.", "O#O", "WEE"});
        // Single cells make no entry: the O's of the middle row are not across words, which leaves
        // two entries in each direction.
        QCOMPARE(dock()->acrossList()->topLevelItemCount(), 2);
        QCOMPARE(dock()->downList()->topLevelItemCount(), 2);
        QTreeWidgetItem* cat = dock()->acrossList()->topLevelItem(0);
        QCOMPARE(cat->text(ClueDock::NumberColumn), QStringLiteral("1"));
        // The dot in "CA." is an empty cell, listed as a question mark. TOE starts in the same
        // cell, hence "?OE" below.
        QCOMPARE(cat->text(ClueDock::AnswerColumn), QStringLiteral("CA?"));
        QCOMPARE(cat->text(ClueDock::LengthColumn), QStringLiteral("3"));
        QCOMPARE(dock()->downList()->topLevelItem(1)->text(ClueDock::AnswerColumn), QStringLiteral("?OE"));
    }

    void clueFollowsItsEntry()
    {
        W->document().setClue(*Find(W, 0, 2, true), "small");
        // A new word before it renumbers WEE; its cells and answer stay.
        Draw(W, {"CAT#DOG", "O#O", "WEE"});
        const Entry* wee = Find(W, 0, 2, true);
        QVERIFY(wee);
        // Numbers run along the rows: CAT and COW share 1, TOE has 2, DOG takes 3, and WEE moves
        // from 3 to 4.
        QCOMPARE(wee->Number, 4);
        QCOMPARE(wee->Clue, std::string("small"));
        QCOMPARE(Row(dock()->acrossList(), 4)->text(ClueDock::ClueColumn), QStringLiteral("small"));
        // Another answer is another entry; the old one comes back with its clue.
        Draw(W, {"CAT#DOG", "O#O", "WED"});
        QCOMPARE(Find(W, 0, 2, true)->Clue, std::string());
        Draw(W, {"CAT#DOG", "O#O", "WEE"});
        QCOMPARE(Find(W, 0, 2, true)->Clue, std::string("small"));
        // A block that shortens it makes another entry, without the clue.
        Draw(W, {"CAT#DOG", "O#O", "WE#"});
        QCOMPARE(Find(W, 0, 2, true)->Length, 2);
        QCOMPARE(Find(W, 0, 2, true)->Clue, std::string());
    }

    void clueEditIsUndoableAndModifies()
    {
        QVERIFY(!W->document().isModified());
        QTreeWidgetItem* cat = Row(dock()->acrossList(), 1);
        // QTreeWidget reports setText through itemChanged just as it does a typed edit, so this
        // takes the user's path into the document.
        cat->setText(ClueDock::ClueColumn, QStringLiteral("Purrer"));
        QCOMPARE(Find(W, 0, 0, true)->Clue, std::string("Purrer"));
        QVERIFY(W->document().isModified());
        QCOMPARE(W->document().undoStack()->count(), 1);

        W->document().undoStack()->undo();
        QCOMPARE(Find(W, 0, 0, true)->Clue, std::string());
        QCOMPARE(Row(dock()->acrossList(), 1)->text(ClueDock::ClueColumn), QString());
        // The modified state follows the undo position: undoing back to the saved point clears it,
        // and the redo sets it again.
        QVERIFY(!W->document().isModified());
        W->document().undoStack()->redo();
        QCOMPARE(Row(dock()->acrossList(), 1)->text(ClueDock::ClueColumn), QStringLiteral("Purrer"));
        QVERIFY(W->document().isModified());

        // Only the clue column is the user's: an answer typed over is put back.
        Row(dock()->acrossList(), 1)->setText(ClueDock::AnswerColumn, QStringLiteral("DOG"));
        QCOMPARE(Row(dock()->acrossList(), 1)->text(ClueDock::AnswerColumn), QStringLiteral("CAT"));
        // Putting the answer back adds no undo step, so the count is still that of the one clue
        // edit.
        QCOMPARE(W->document().undoStack()->count(), 1);
    }

    void propertiesFromTheMenuAreUndoable()
    {
        // The trigger below does not return while the dialog is open, so the timer is set first
        // and fires inside the dialog's own event loop. A failing QVERIFY in the lambda leaves
        // only the lambda, not the test.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<PropertiesDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->title()->setText(QStringLiteral("Pets"));
            d->author()->setText(QStringLiteral("Zoë"));
            d->notes()->setPlainText(QStringLiteral("two\nlines"));
            d->accept();
        });
        Frame()->Action("file.properties")->trigger();
        // Text is held as UTF-8, so the ë is the two bytes C3 AB. The third field was not touched
        // and stays empty.
        QCOMPARE(W->document().info(), (PuzzleInfo{"Pets", "Zo\xc3\xab", "", "two\nlines"}));
        QVERIFY(W->document().isModified());
        W->document().undoStack()->undo();
        // A single undo clears title, author and notes together, as the accepted dialog is one
        // step.
        QCOMPARE(W->document().info(), PuzzleInfo{});
        QVERIFY(!W->document().isModified());
    }

    void propertiesAndCluesRoundTrip()
    {
        const PuzzleInfo info{"Pets", "Zo\xc3\xab", "(c) me", "two\nlines"};
        W->document().push(new PropertiesCommand(&W->document(), info));
        W->document().push(new ClueEditCommand(&W->document(), *Find(W, 0, 0, true), "Purrer"));
        W->document().push(new ClueEditCommand(&W->document(), *Find(W, 2, 0, false), "Digit"));
        const QString path = dir_.filePath("pets.qzl");
        // The same hook answers the save and the open that follows, so both use one path. The path
        // is captured by value because the hook is kept until cleanup, after this function's
        // locals are gone.
        FileDialog::SetHook([path](const FileDialog&) { return std::optional<QString>(path); });
        Frame()->Action("file.save")->trigger();
        QVERIFY(!W->document().isModified());

        Frame()->Action("file.open")->trigger();
        GridView* R = Frame()->ActiveView();
        // Opening adds a second view and leaves W in place; the checks below would prove nothing
        // if they read W.
        QVERIFY(R && R != W);
        QCOMPARE(dock()->window(), R);
        QCOMPARE(R->document().info(), info);
        QCOMPARE(Find(R, 0, 0, true)->Clue, std::string("Purrer"));
        QCOMPARE(Find(R, 2, 0, false)->Clue, std::string("Digit"));
        // WEE has a definition in the dictionary, yet saving and loading must not turn it into a
        // clue.
        QCOMPARE(Find(R, 0, 2, true)->Clue, std::string());
        QVERIFY(!R->document().isModified());
        QCOMPARE(Row(dock()->downList(), 2)->text(ClueDock::ClueColumn), QStringLiteral("Digit"));
    }

    void fillGivesDefinitionsToEmptyClues()
    {
        Draw(W, {"CAT", ".#.", "..."});
        W->document().setClue(*Find(W, 0, 0, true), "Purrer");
        // This state must be captured before the next Draw, which plays the part of the fill. The
        // command gets the letters before and after, along with the definitions.
        const GridState before = GridState::Capture(W->grid());
        Draw(W, {"CAT", "O#O", "WEE"});
        W->document().push(new FillRunCommand(&W->document(), before, GridState::Capture(W->grid()), fx::FrameDefinitions()));
        W->document().notify();
        QCOMPARE(Find(W, 0, 0, true)->Clue, std::string("Purrer"));  // the user's stays
        QCOMPARE(Find(W, 0, 0, false)->Clue, std::string("it moos"));
        QCOMPARE(Find(W, 2, 0, false)->Clue, std::string("on a foot"));
        QCOMPARE(Find(W, 0, 2, true)->Clue, std::string("small"));
        // Undone and redone, the fill's words find their clues again.
        W->document().undoStack()->undo();
        QCOMPARE(Find(W, 0, 2, true)->Answer, std::string("???"));
        QCOMPARE(Find(W, 0, 2, true)->Clue, std::string());
        W->document().undoStack()->redo();
        QCOMPARE(Find(W, 0, 2, true)->Clue, std::string("small"));
        QCOMPARE(Row(dock()->acrossList(), 3)->text(ClueDock::ClueColumn), QStringLiteral("small"));
    }

    // Clues from definitions are drafts until edited: set apart in the
    // list, counted for Export and Print, kept as such by the file.
    void draftsShowUntilEditedAndSurviveTheFile()
    {
        Draw(W, {"...", ".#.", "..."});
        const GridState before = GridState::Capture(W->grid());
        Draw(W, {"CAT", "O#O", "WEE"});
        W->document().push(new FillRunCommand(&W->document(), before, GridState::Capture(W->grid()), fx::FrameDefinitions()));
        W->document().notify();
        // None of the four entries had a clue before, and each answer has a definition, so all
        // four become drafts.
        QCOMPARE(W->document().draftCount(), 4);
        QCOMPARE(DraftClueNote(W->document().entries()), QStringLiteral("4 clues are still drafts made from definitions."));
        QTreeWidgetItem* cow = Row(dock()->downList(), 1);
        QVERIFY(cow->font(ClueDock::ClueColumn).italic());

        cow->setText(ClueDock::ClueColumn, QStringLiteral("Moo maker"));
        // Editing the text clears the draft flag, taking the count from 4 to 3. Undo has to
        // restore both the flag and the old wording.
        QVERIFY(!Find(W, 0, 0, false)->Draft);
        QVERIFY(!Row(dock()->downList(), 1)->font(ClueDock::ClueColumn).italic());
        QCOMPARE(W->document().draftCount(), 3);
        W->document().undoStack()->undo();
        QVERIFY(Find(W, 0, 0, false)->Draft);
        QCOMPARE(Find(W, 0, 0, false)->Clue, std::string("it moos"));
        // Redone so that the file is saved with one edited clue and three drafts, which are told
        // apart after loading.
        W->document().undoStack()->redo();

        const QString path = dir_.filePath("drafts.qzl");
        FileDialog::SetHook([path](const FileDialog&) { return std::optional<QString>(path); });
        Frame()->Action("file.save")->trigger();
        Frame()->Action("file.open")->trigger();
        GridView* R = Frame()->ActiveView();
        QVERIFY(R && R != W);
        QCOMPARE(R->document().draftCount(), 3);
        QVERIFY(!Find(R, 0, 0, false)->Draft);
        QVERIFY(Find(R, 0, 2, true)->Draft);
        QVERIFY(!R->document().isModified());
        // With no entries there are no drafts, and the note is empty instead of speaking of 0
        // clues.
        QCOMPARE(DraftClueNote({}), QString());
    }

    // A puzzle's labels and linked clues: shown for the number, the other
    // entry pointing to the clue; a fill gives it no draft of a definition,
    // a clue of its own ends the link, and undo brings it back.
    void labelsAndLinkedClues()
    {
        const QString path = dir_.filePath("linked.ipuz");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The same letters as Ring. The across clue labelled "1,3" covers CAT and WEE, and the
        // down clue for COW carries the label "1*".
        f.write("{\"version\": \"http://ipuz.org/v2\", \"kind\": [\"http://ipuz.org/crossword#1\"],"
                " \"dimensions\": {\"width\": 3, \"height\": 3},"
                " \"puzzle\": [[1, 0, 2], [0, \"#\", 0], [3, 0, 0]],"
                " \"solution\": [[\"C\", \"A\", \"T\"], [\"O\", \"#\", \"O\"], [\"W\", \"E\", \"E\"]],"
                " \"clues\": {\"Across\": [[\"1,3\", \"Pet, then small\"]],"
                " \"Down\": [[\"1*\", \"It moos\"], [2, \"On a foot\"]]}}");
        f.close();
        FileDialog::SetHook([path](const FileDialog&) { return std::optional<QString>(path); });
        Frame()->Action("file.open")->trigger();
        GridView* R = Frame()->ActiveView();
        QVERIFY(R && R != W);
        QTreeWidget* across = dock()->acrossList();
        QCOMPARE(across->topLevelItem(0)->text(ClueDock::NumberColumn), QStringLiteral("1,3"));
        // The pointer text exists only in the list; the entry's own Clue stays empty, as checked
        // after the fill. Like a draft, it is shown in italics.
        QCOMPARE(across->topLevelItem(1)->text(ClueDock::ClueColumn), QStringLiteral("See 1 Across"));
        QVERIFY(across->topLevelItem(1)->font(ClueDock::ClueColumn).italic());
        QCOMPARE(dock()->downList()->topLevelItem(0)->text(ClueDock::NumberColumn), QStringLiteral("1*"));

        // A fill that kept every letter (around theme entries, say).
        R->document().push(new FillRunCommand(&R->document(), GridState::Capture(R->grid()), GridState::Capture(R->grid()),
                                              fx::FrameDefinitions()));
        R->document().notify();
        QCOMPARE(Find(R, 0, 2, true)->Clue, std::string());
        QCOMPARE(across->topLevelItem(1)->text(ClueDock::ClueColumn), QStringLiteral("See 1 Across"));

        across->topLevelItem(1)->setText(ClueDock::ClueColumn, QStringLiteral("Small"));
        // Giving WEE its own clue also changes the other row: CAT's label shrinks from "1,3" to
        // "1" until the undo.
        QCOMPARE(across->topLevelItem(0)->text(ClueDock::NumberColumn), QStringLiteral("1"));
        QVERIFY(!Find(R, 0, 2, true)->LinkedTo);
        R->document().undoStack()->undo();
        QCOMPARE(across->topLevelItem(0)->text(ClueDock::NumberColumn), QStringLiteral("1,3"));
        // The redo step still pending does not matter here; R is marked because cleanup marks only
        // W before closing the windows.
        R->document().markSaved();
    }

    void clickSelectsWordAndCursorSelectsEntry()
    {
        Frame()->Action("mode.selection")->trigger();
        Click(dock()->downList(), Row(dock()->downList(), 2));
        QVERIFY(W->grid().SelActive);
        // The bounds are inclusive and count from 0: TOE fills column 2 from row 0 to row 2.
        QCOMPARE(W->grid().SelMinX(), 2);
        QCOMPARE(W->grid().SelMaxX(), 2);
        QCOMPARE(W->grid().SelMinY(), 0);
        QCOMPARE(W->grid().SelMaxY(), 2);
        // Another entry moves the selection.
        Click(dock()->acrossList(), Row(dock()->acrossList(), 3));
        QCOMPARE(W->grid().SelMinX(), 0);
        QCOMPARE(W->grid().SelMaxX(), 2);
        QCOMPARE(W->grid().SelMinY(), 2);
        QCOMPARE(W->grid().SelMaxY(), 2);
        // Only the entry clicked last is highlighted, Across or Down.
        QVERIFY(dock()->downList()->selectedItems().isEmpty());
        Click(dock()->downList(), Row(dock()->downList(), 2));
        QVERIFY(dock()->acrossList()->selectedItems().isEmpty());
        QCOMPARE(dock()->downList()->selectedItems().size(), 1);

        // In letters mode a click places the cursor instead of a selection: on the entry's first
        // cell and in its direction, here down for COW.
        Frame()->Action("mode.letters")->trigger();
        Click(dock()->downList(), Row(dock()->downList(), 1));
        QVERIFY(W->CursorOn);
        QCOMPARE(W->CursorX, 0);
        QCOMPARE(W->CursorY, 0);
        QVERIFY(!W->CursorAcross);

        // This is the middle cell of TOE, so the dock has to find the entry that contains the
        // cursor, not just one that starts there.
        W->SetCursor(2, 1, false);
        QCOMPARE(dock()->downList()->currentItem(), Row(dock()->downList(), 2));
        W->SetCursor(1, 2, true);
        QCOMPARE(dock()->acrossList()->currentItem(), Row(dock()->acrossList(), 3));
    }
};

// Supplies main with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestClueDock)
#include "test_clue_dock.moc"
