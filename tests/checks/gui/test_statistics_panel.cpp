// View > Statistics: the panel follows the active grid and its edits.
#include <QAction>
#include <QMdiArea>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include "checks/gui/StatisticsPanel.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
using quill::testing::FrameWords;
namespace fx = quill::testing;

namespace {

// The value shown for an item, and the number of cells or words listed under it.
QString Value(const StatisticsPanel* p, const QString& item)
{
    const auto found = p->List->findItems(item, Qt::MatchStartsWith, 0);
    return found.isEmpty() ? QString() : found.first()->text(1);
}

} // namespace

class TestStatisticsPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fx::StartApp(); }
    void cleanupTestCase() { fx::StopApp(); }

    void followsTheGridAndItsEdits()
    {
        auto* panel = fx::Frame()->findChild<StatisticsPanel*>();
        QVERIFY(panel);
        QVERIFY(!panel->isVisible());
        QAction* toggle = panel->toggleViewAction();
        QCOMPARE(toggle->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
        toggle->trigger();
        QVERIFY(panel->isVisible());

        GridView* W = fx::NewGridWindow();
        QCoreApplication::processEvents();
        QCOMPARE(Value(panel, "Size"), QStringLiteral("17 x 17"));
        QCOMPARE(Value(panel, "Words"), QStringLiteral("0"));

        // A two-letter word in the corner: short, cut off from nothing,
        // and no half turn matches it.
        fx::DrawRows(*W, {"AB"});
        W->document().notify();
        QCoreApplication::processEvents();
        QCOMPARE(Value(panel, "Words"), QStringLiteral("1"));
        QCOMPARE(Value(panel, "Blocks"), QStringLiteral("287 (99%)"));
        QCOMPARE(Value(panel, "Words under 3 letters"), QStringLiteral("1"));
        QCOMPARE(Value(panel, "Unchecked cells"), QStringLiteral("2"));
        QCOMPARE(Value(panel, "Cells cut off"), QStringLiteral("none"));
        QCOMPARE(Value(panel, "Symmetry"), QStringLiteral("2"));
        const auto shortItem = panel->List->findItems(QStringLiteral("Words under 3 letters"), Qt::MatchExactly, 0);
        QCOMPARE(shortItem.first()->child(0)->text(0), QStringLiteral("1 Across (2)"));

        // Given letters: an entry the lists lack is named, and a two-letter
        // one the lists hold as well; with no lists, nothing is checked.
        fx::DrawRows(*W, {"QX#IS"});
        for (int x = 0; x < 5; ++x)
            W->grid().Fixed[x][0] = true;
        W->document().notify();
        QCoreApplication::processEvents();
        QCOMPARE(Value(panel, "Not in the word lists"), QStringLiteral("no word lists loaded"));
        FrameWords().LoadFromBytes("IS / form of be\n");
        W->document().notify();
        QCoreApplication::processEvents();
        QCOMPARE(Value(panel, "Not in the word lists"), QStringLiteral("2"));
        const auto given = panel->List->findItems(QStringLiteral("Not in the word lists"), Qt::MatchExactly, 0);
        QCOMPARE(given.first()->child(0)->text(0), QStringLiteral("QX (1 Across)"));
        QCOMPARE(given.first()->child(1)->text(0), QStringLiteral("IS (2 Across), two letters only"));

        FrameWords().Clear();

        // Another window: the panel shows it.
        fx::NewGridWindow();
        QCoreApplication::processEvents();
        QCOMPARE(Value(panel, "Words"), QStringLiteral("0"));
        fx::Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QVERIFY(panel->List->topLevelItemCount() == 0);
    }
};

QTEST_MAIN(TestStatisticsPanel)
#include "test_statistics_panel.moc"
