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
    while (rows.size() < W->RowCount)
        rows << QString();
    for (QString& r : rows)
        r = r.leftJustified(W->ColCount, '#');
    fx::DrawRows(*W, rows);
    W->Document->notify();
}

const Entry* Find(GridView* W, int x, int y, bool across)
{
    for (const Entry& e : W->Document->entries())
        if (e.X == x && e.Y == y && e.Across == across)
            return &e;
    return nullptr;
}

QTreeWidgetItem* Row(QTreeWidget* list, int number)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(ClueDock::NumberColumn) == QString::number(number))
            return list->topLevelItem(i);
    return nullptr;
}

void Click(QTreeWidget* list, QTreeWidgetItem* item)
{
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// 1 CAT across, 1 COW and 2 TOE down, 3 WEE across.
const QStringList Ring = {"CAT", "O#O", "WEE"};

} // namespace

class TestClueDock : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    GridView* W = nullptr;
    ClueDock* dock() const { return Frame()->Clues; }

private slots:
    void initTestCase()
    {
        QFile dic(dir_.filePath("dic.txt"));
        QVERIFY(dic.open(QIODevice::WriteOnly));
        dic.write("CAT / a pet\nCOW / it moos\nTOE / on a foot\nWEE / small\nODE / a poem\n");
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
        W->Document->markSaved();
        QCOMPARE(dock()->window(), W);
    }
    void cleanup()
    {
        FileDialog::SetHook({});
        Frame()->Action("mode.paint")->trigger();
        W->Document->markSaved();
        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void listShowsEntries()
    {
        Draw(W, {"CA.", "O#O", "WEE"});
        QCOMPARE(dock()->acrossList()->topLevelItemCount(), 2);
        QCOMPARE(dock()->downList()->topLevelItemCount(), 2);
        QTreeWidgetItem* cat = dock()->acrossList()->topLevelItem(0);
        QCOMPARE(cat->text(ClueDock::NumberColumn), QStringLiteral("1"));
        QCOMPARE(cat->text(ClueDock::AnswerColumn), QStringLiteral("CA?"));
        QCOMPARE(cat->text(ClueDock::LengthColumn), QStringLiteral("3"));
        QCOMPARE(dock()->downList()->topLevelItem(1)->text(ClueDock::AnswerColumn), QStringLiteral("?OE"));
    }

    void clueFollowsItsEntry()
    {
        W->Document->setClue(*Find(W, 0, 2, true), "small");
        // A new word before it renumbers WEE; its cells and answer stay.
        Draw(W, {"CAT#DOG", "O#O", "WEE"});
        const Entry* wee = Find(W, 0, 2, true);
        QVERIFY(wee);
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
        QVERIFY(!W->Document->isModified());
        QTreeWidgetItem* cat = Row(dock()->acrossList(), 1);
        cat->setText(ClueDock::ClueColumn, QStringLiteral("Purrer"));
        QCOMPARE(Find(W, 0, 0, true)->Clue, std::string("Purrer"));
        QVERIFY(W->Document->isModified());
        QCOMPARE(W->Document->undoStack()->count(), 1);

        W->Document->undoStack()->undo();
        QCOMPARE(Find(W, 0, 0, true)->Clue, std::string());
        QCOMPARE(Row(dock()->acrossList(), 1)->text(ClueDock::ClueColumn), QString());
        QVERIFY(!W->Document->isModified());
        W->Document->undoStack()->redo();
        QCOMPARE(Row(dock()->acrossList(), 1)->text(ClueDock::ClueColumn), QStringLiteral("Purrer"));
        QVERIFY(W->Document->isModified());

        // Only the clue column is the user's: an answer typed over is put back.
        Row(dock()->acrossList(), 1)->setText(ClueDock::AnswerColumn, QStringLiteral("DOG"));
        QCOMPARE(Row(dock()->acrossList(), 1)->text(ClueDock::AnswerColumn), QStringLiteral("CAT"));
        QCOMPARE(W->Document->undoStack()->count(), 1);
    }

    void propertiesFromTheMenuAreUndoable()
    {
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<PropertiesDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->title()->setText(QStringLiteral("Pets"));
            d->author()->setText(QStringLiteral("Zoë"));
            d->notes()->setPlainText(QStringLiteral("two\nlines"));
            d->accept();
        });
        Frame()->Action("file.properties")->trigger();
        QCOMPARE(W->Document->info(), (PuzzleInfo{"Pets", "Zo\xc3\xab", "", "two\nlines"}));
        QVERIFY(W->Document->isModified());
        W->Document->undoStack()->undo();
        QCOMPARE(W->Document->info(), PuzzleInfo{});
        QVERIFY(!W->Document->isModified());
    }

    void propertiesAndCluesRoundTrip()
    {
        const PuzzleInfo info{"Pets", "Zo\xc3\xab", "(c) me", "two\nlines"};
        W->Document->push(new PropertiesCommand(W->Document, info));
        W->Document->push(new ClueEditCommand(W->Document, *Find(W, 0, 0, true), "Purrer"));
        W->Document->push(new ClueEditCommand(W->Document, *Find(W, 2, 0, false), "Digit"));
        const QString path = dir_.filePath("pets.qzl");
        FileDialog::SetHook([path](const FileDialog&) { return std::optional<QString>(path); });
        Frame()->Action("file.save")->trigger();
        QVERIFY(!W->Document->isModified());

        Frame()->Action("file.open")->trigger();
        GridView* R = Frame()->ActiveCros();
        QVERIFY(R && R != W);
        QCOMPARE(dock()->window(), R);
        QCOMPARE(R->Document->info(), info);
        QCOMPARE(Find(R, 0, 0, true)->Clue, std::string("Purrer"));
        QCOMPARE(Find(R, 2, 0, false)->Clue, std::string("Digit"));
        QCOMPARE(Find(R, 0, 2, true)->Clue, std::string());
        QVERIFY(!R->Document->isModified());
        QCOMPARE(Row(dock()->downList(), 2)->text(ClueDock::ClueColumn), QStringLiteral("Digit"));
    }

    void fillGivesDefinitionsToEmptyClues()
    {
        Draw(W, {"CAT", ".#.", "..."});
        W->Document->setClue(*Find(W, 0, 0, true), "Purrer");
        const GridState before = GridState::Capture(*W);
        Draw(W, {"CAT", "O#O", "WEE"});
        W->Document->push(new FillRunCommand(W->Document, before, GridState::Capture(*W), fx::FrameDefinitions()));
        W->Document->notify();
        QCOMPARE(Find(W, 0, 0, true)->Clue, std::string("Purrer"));  // the user's stays
        QCOMPARE(Find(W, 0, 0, false)->Clue, std::string("it moos"));
        QCOMPARE(Find(W, 2, 0, false)->Clue, std::string("on a foot"));
        QCOMPARE(Find(W, 0, 2, true)->Clue, std::string("small"));
        // Undone and redone, the fill's words find their clues again.
        W->Document->undoStack()->undo();
        QCOMPARE(Find(W, 0, 2, true)->Answer, std::string("???"));
        QCOMPARE(Find(W, 0, 2, true)->Clue, std::string());
        W->Document->undoStack()->redo();
        QCOMPARE(Find(W, 0, 2, true)->Clue, std::string("small"));
        QCOMPARE(Row(dock()->acrossList(), 3)->text(ClueDock::ClueColumn), QStringLiteral("small"));
    }

    // Clues from definitions are drafts until edited: set apart in the
    // list, counted for Export and Print, kept as such by the file.
    void draftsShowUntilEditedAndSurviveTheFile()
    {
        Draw(W, {"...", ".#.", "..."});
        const GridState before = GridState::Capture(*W);
        Draw(W, {"CAT", "O#O", "WEE"});
        W->Document->push(new FillRunCommand(W->Document, before, GridState::Capture(*W), fx::FrameDefinitions()));
        W->Document->notify();
        QCOMPARE(W->Document->draftCount(), 4);
        QCOMPARE(DraftClueNote(W->Document->entries()), QStringLiteral("4 clues are still drafts made from definitions."));
        QTreeWidgetItem* cow = Row(dock()->downList(), 1);
        QVERIFY(cow->font(ClueDock::ClueColumn).italic());

        cow->setText(ClueDock::ClueColumn, QStringLiteral("Moo maker"));
        QVERIFY(!Find(W, 0, 0, false)->Draft);
        QVERIFY(!Row(dock()->downList(), 1)->font(ClueDock::ClueColumn).italic());
        QCOMPARE(W->Document->draftCount(), 3);
        W->Document->undoStack()->undo();
        QVERIFY(Find(W, 0, 0, false)->Draft);
        QCOMPARE(Find(W, 0, 0, false)->Clue, std::string("it moos"));
        W->Document->undoStack()->redo();

        const QString path = dir_.filePath("drafts.qzl");
        FileDialog::SetHook([path](const FileDialog&) { return std::optional<QString>(path); });
        Frame()->Action("file.save")->trigger();
        Frame()->Action("file.open")->trigger();
        GridView* R = Frame()->ActiveCros();
        QVERIFY(R && R != W);
        QCOMPARE(R->Document->draftCount(), 3);
        QVERIFY(!Find(R, 0, 0, false)->Draft);
        QVERIFY(Find(R, 0, 2, true)->Draft);
        QVERIFY(!R->Document->isModified());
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
        f.write("{\"version\": \"http://ipuz.org/v2\", \"kind\": [\"http://ipuz.org/crossword#1\"],"
                " \"dimensions\": {\"width\": 3, \"height\": 3},"
                " \"puzzle\": [[1, 0, 2], [0, \"#\", 0], [3, 0, 0]],"
                " \"solution\": [[\"C\", \"A\", \"T\"], [\"O\", \"#\", \"O\"], [\"W\", \"E\", \"E\"]],"
                " \"clues\": {\"Across\": [[\"1,3\", \"Pet, then small\"]],"
                " \"Down\": [[\"1*\", \"It moos\"], [2, \"On a foot\"]]}}");
        f.close();
        FileDialog::SetHook([path](const FileDialog&) { return std::optional<QString>(path); });
        Frame()->Action("file.open")->trigger();
        GridView* R = Frame()->ActiveCros();
        QVERIFY(R && R != W);
        QTreeWidget* across = dock()->acrossList();
        QCOMPARE(across->topLevelItem(0)->text(ClueDock::NumberColumn), QStringLiteral("1,3"));
        QCOMPARE(across->topLevelItem(1)->text(ClueDock::ClueColumn), QStringLiteral("See 1 Across"));
        QVERIFY(across->topLevelItem(1)->font(ClueDock::ClueColumn).italic());
        QCOMPARE(dock()->downList()->topLevelItem(0)->text(ClueDock::NumberColumn), QStringLiteral("1*"));

        // A fill that kept every letter (around theme entries, say).
        R->Document->push(new FillRunCommand(R->Document, GridState::Capture(*R), GridState::Capture(*R), fx::FrameDefinitions()));
        R->Document->notify();
        QCOMPARE(Find(R, 0, 2, true)->Clue, std::string());
        QCOMPARE(across->topLevelItem(1)->text(ClueDock::ClueColumn), QStringLiteral("See 1 Across"));

        across->topLevelItem(1)->setText(ClueDock::ClueColumn, QStringLiteral("Small"));
        QCOMPARE(across->topLevelItem(0)->text(ClueDock::NumberColumn), QStringLiteral("1"));
        QVERIFY(!Find(R, 0, 2, true)->LinkedTo);
        R->Document->undoStack()->undo();
        QCOMPARE(across->topLevelItem(0)->text(ClueDock::NumberColumn), QStringLiteral("1,3"));
        R->Document->markSaved();
    }

    void clickSelectsWordAndCursorSelectsEntry()
    {
        Frame()->Action("mode.selection")->trigger();
        Click(dock()->downList(), Row(dock()->downList(), 2));
        QVERIFY(W->SelActive);
        QCOMPARE(W->SelMinX(), 2);
        QCOMPARE(W->SelMaxX(), 2);
        QCOMPARE(W->SelMinY(), 0);
        QCOMPARE(W->SelMaxY(), 2);
        // Another entry moves the selection.
        Click(dock()->acrossList(), Row(dock()->acrossList(), 3));
        QCOMPARE(W->SelMinX(), 0);
        QCOMPARE(W->SelMaxX(), 2);
        QCOMPARE(W->SelMinY(), 2);
        QCOMPARE(W->SelMaxY(), 2);
        // Only the entry clicked last is highlighted, Across or Down.
        QVERIFY(dock()->downList()->selectedItems().isEmpty());
        Click(dock()->downList(), Row(dock()->downList(), 2));
        QVERIFY(dock()->acrossList()->selectedItems().isEmpty());
        QCOMPARE(dock()->downList()->selectedItems().size(), 1);

        Frame()->Action("mode.letters")->trigger();
        Click(dock()->downList(), Row(dock()->downList(), 1));
        QVERIFY(W->CursorOn);
        QCOMPARE(W->CursorX, 0);
        QCOMPARE(W->CursorY, 0);
        QVERIFY(!W->CursorAcross);

        W->SetCursor(2, 1, false);
        QCOMPARE(dock()->downList()->currentItem(), Row(dock()->downList(), 2));
        W->SetCursor(1, 2, true);
        QCOMPARE(dock()->acrossList()->currentItem(), Row(dock()->acrossList(), 3));
    }
};

QTEST_MAIN(TestClueDock)
#include "test_clue_dock.moc"
