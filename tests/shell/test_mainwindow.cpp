// The main window: captions, command state against the active grid window,
// closing during a fill, and the dictionary check at start-up.
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "filler/FillState.h"
#include "filler/gui/FillCommand.h"
#include "gridwindow/GridView.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
using quill::testing::FrameWords;
using quill::testing::Messages;
using quill::testing::StartApp;
using quill::testing::StopApp;

namespace {
// isHidden tells only of the widget's own state. isVisible would also be false when a parent is
// hidden, and so would mix the frame's state into the check of a toolbar.
bool shown(const QWidget* w)
{
    return !w->isHidden();
}

// processEvents delivers what the switch has queued, so the caller checks a settled frame.
void activate(GridView* w)
{
    Frame()->MdiArea->setActiveSubWindow(w->SubWindow());
    QCoreApplication::processEvents();
}
} // namespace

// Tests start the application themselves, since some need a dictionary file written first, and
// cleanup() stops it even when a check has failed half-way.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { StopApp(); }

    // Before any grid is open only the commands that make or open one,
    // and the settings of the next, can be used; the grid's toolbars wait.
    void withoutAGridOnlyNewAndOpenAct()
    {
        StartApp();
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("Quillory 2.1"));
        for (const char* id : {"file.new", "file.open", "mode.paint", "mode.selection", "mode.letters"})
            QVERIFY2(Frame()->Action(id)->isEnabled(), id);
        for (const char* id : {"file.save", "file.saveAs", "file.close", "file.properties", "file.export",
                               "edit.resize", "edit.undo", "edit.redo", "edit.clear", "edit.cut", "edit.copy",
                               "edit.paste", "edit.flipHorizontal", "edit.rotateRight", "edit.mirror",
                               "fill.smartSelection"})
            QVERIFY2(!Frame()->Action(id)->isEnabled(), id);
        QVERIFY(Frame()->Action("mode.paint")->isChecked());
        QVERIFY(shown(Frame()->StandardBar));
        QVERIFY(!shown(Frame()->ToolsBar));
        QVERIFY(!shown(Frame()->ViewBar));
        QVERIFY(!shown(Frame()->SelectionBar));
    }

    // Hints show as tool-tips only: the status bar keeps showing the grid.
    void hintsLeaveTheStatusBarAlone()
    {
        StartApp();
        Frame()->NewView();
        QStringList panels;
        for (QLabel* panel : Frame()->SB->findChildren<QLabel*>())
            panels << panel->text();
        int hovered = 0;
        for (QToolBar* bar : {Frame()->StandardBar, Frame()->ToolsBar, Frame()->ViewBar, Frame()->SelectionBar})
            for (QAction* a : bar->actions())
                if (QWidget* w = bar->widgetForAction(a)) {
                    // No real pointer is needed: on an enter event a QWidget with a status tip
                    // sends it on to the status bar, where it would cover the panels. The
                    // temporary message must therefore stay empty after each button.
                    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                    QCoreApplication::sendEvent(w, &enter);
                    QVERIFY2(Frame()->SB->currentMessage().isEmpty(), qPrintable(a->toolTip()));
                    ++hovered;
                }
        // Guards against an empty pass: if the toolbars gave no buttons, the loops above would
        // check nothing.
        QVERIFY(hovered >= 20);
        QStringList after;
        for (QLabel* panel : Frame()->SB->findChildren<QLabel*>())
            after << panel->text();
        QCOMPARE(after, panels);
        QCOMPARE(Frame()->SizePanel->text(), QStringLiteral("17 x 17"));
    }

    void modeButtonsAreExclusive()
    {
        StartApp();
        Frame()->Action("mode.selection")->trigger();
        QVERIFY(Frame()->Action("mode.selection")->isChecked());
        QVERIFY(!Frame()->Action("mode.paint")->isChecked());
        // A checkable action on its own would be switched off by a second trigger; in an exclusive
        // group it stays on, and only choosing another mode lets it go.
        Frame()->Action("mode.selection")->trigger();  // the down one stays down
        QVERIFY(Frame()->Action("mode.selection")->isChecked());
        Frame()->Action("mode.paint")->trigger();
        QVERIFY(Frame()->Action("mode.paint")->isChecked());
        QVERIFY(!Frame()->Action("mode.selection")->isChecked());
    }

    void commandStateFollowsGridWindows()
    {
        StartApp();
        // Without a grid Save, Save as and Clear have nothing to act on.
        QVERIFY(!Frame()->Action("file.save")->isEnabled());
        QVERIFY(!Frame()->Action("edit.resize")->isEnabled());
        QVERIFY(!Frame()->Action("file.saveAs")->isEnabled());
        QVERIFY(!Frame()->Action("edit.clear")->isEnabled());

        Frame()->Action("file.new")->trigger();
        QVERIFY(Frame()->ActiveView());
        QVERIFY(Frame()->Action("file.save")->isEnabled());
        QVERIFY(Frame()->Action("edit.resize")->isEnabled());
        QVERIFY(shown(Frame()->ToolsBar));
        QVERIFY(shown(Frame()->ViewBar));
        QVERIFY(!shown(Frame()->SelectionBar));
        QVERIFY(Frame()->Action("view.lines")->isChecked());
        QCOMPARE(Frame()->CellSizeBox->Text(), QStringLiteral("25"));
        QVERIFY(!Frame()->Action("edit.clear")->isEnabled());  // no selection yet
        QVERIFY(!Frame()->Action("edit.cut")->isEnabled());
        QVERIFY(!Frame()->Action("edit.copy")->isEnabled());
        QVERIFY(Frame()->Action("file.saveAs")->isEnabled());

        // Selection mode shows the selection toolbar, at the latest when the View menu opens.
        Frame()->Action("mode.selection")->setChecked(true);
        // Emitting the signal makes the frame bring its state up to date as it does before the
        // menu opens, without opening the menu.
        emit Frame()->ViewMenu->aboutToShow();
        QVERIFY(shown(Frame()->SelectionBar));

        // 20 differs from the 25 of a new window, so the last check of this test shows that the
        // box keeps its value when the final window closes and is not put back.
        Frame()->CellSizeBox->SetValue(20);
        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QVERIFY(!Frame()->ActiveView());
        QVERIFY(!Frame()->Action("file.save")->isEnabled());
        QVERIFY(!Frame()->Action("edit.resize")->isEnabled());
        QVERIFY(!shown(Frame()->ToolsBar));
        QVERIFY(!shown(Frame()->ViewBar));
        QVERIFY(!shown(Frame()->SelectionBar));
        QCOMPARE(Frame()->CellSizeBox->Text(), QStringLiteral("20"));
    }

    // Both windows keep their own lines, cell size and selection, while the mode belongs to the
    // frame. b, made last, is the active one while a's fields are written directly, so the frame
    // can learn of them only when a becomes active.
    void switchingWindowsCopiesTheirSettings()
    {
        StartApp();
        GridView* a = Frame()->NewView();
        GridView* b = Frame()->NewView();
        a->ShowLines = false;
        a->CellWidth = a->CellHeight = 18;
        b->grid().SelActive = true;
        Frame()->Action("mode.selection")->setChecked(true);

        activate(a);
        QVERIFY(!Frame()->Action("view.lines")->isChecked());
        QCOMPARE(Frame()->CellSizeBox->Value(), 18);
        QVERIFY(!Frame()->Action("edit.cut")->isEnabled());
        QVERIFY(Frame()->Action("mode.selection")->isChecked());  // the mode is the frame's

        activate(b);
        QVERIFY(Frame()->Action("view.lines")->isChecked());
        QCOMPARE(Frame()->CellSizeBox->Value(), 25);
        QVERIFY(Frame()->Action("edit.clear")->isEnabled());
        QVERIFY(Frame()->Action("edit.cut")->isEnabled());
        QVERIFY(Frame()->Action("edit.copy")->isEnabled());
        QVERIFY(Frame()->Action("mode.selection")->isChecked());
        QVERIFY(shown(Frame()->SelectionBar));
        // Copying the size back into Mas left the other window alone.
        QCOMPARE(a->CellWidth, 18);
    }

    void dialogBecomingActiveKeepsTheState()
    {
        StartApp();
        Frame()->NewView();
        QVERIFY(shown(Frame()->ToolsBar));
        // A QWidget without a parent is a window of its own. While it is active QMdiArea reports
        // no active subwindow, so a frame that went by that alone would drop its grid and hide the
        // toolbars.
        QWidget dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
        emit Frame()->ViewMenu->aboutToShow();
        QVERIFY(Frame()->ActiveView());
        QVERIFY(Frame()->Action("file.save")->isEnabled());
        QVERIFY(shown(Frame()->ToolsBar));
        QVERIFY(shown(Frame()->ViewBar));
    }

    void closingDuringAFillWaitsForTheSearch()
    {
        StartApp();
        // No search runs; the flag alone puts the frame in the state it has during a fill. close()
        // then returns false and leaves CloseAfterFill as the reminder.
        Frame()->Fill->Filling = true;
        QVERIFY(!Frame()->close());
        QVERIFY(Frame()->isVisible());
        QVERIFY(Frame()->Fill->CloseAfterFill);

        // The fill's end closes the frame.
        Frame()->Fill->Filling = false;
        Frame()->FillEnded();
        QVERIFY(!Frame()->isVisible());
        // Cleared again, or the end of a later fill would close the frame unasked.
        QVERIFY(!Frame()->Fill->CloseAfterFill);
    }

    void exitClosesTheFrame()
    {
        StartApp();
        Frame()->Action("file.exit")->trigger();
        QVERIFY(!Frame()->isVisible());
    }

    void missingDictionaryIsReportedAndTheProgramRunsOn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dic.txt"));
        StartApp(path);
        QCOMPARE(Messages().size(), 1);
        const auto& m = Messages().first();
        // section with 0 and 0 takes the text up to the first line break, so the reason must stand
        // alone on the first line and the path come after it.
        QCOMPARE(m.Text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("File not found."));
        QVERIFY2(m.Text.contains(path), qPrintable(m.Text));
        QCOMPARE(m.Caption, QStringLiteral("Quillory 2.1"));
        QCOMPARE(m.Icon, static_cast<int>(platform::MsgIcon::Error));
        QCOMPARE(FrameWords().WordCount, 0);
        QVERIFY(Frame()->isVisible());
    }

    // A list larger than Easy, Normal and Hard hold loads whole for Smart,
    // without a word said: nothing is lost.
    void oversizedDictionaryLoadsWholeForSmart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dic.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < IndexSize + 40; ++i) {
            QByteArray w("W");
            // Writes i in base 26 with the lowest digit first, so each number gives its own
            // five-letter word, up to 26^4 = 456976 of them: 0 gives WAAAA, 1 gives WBAAA and 27
            // gives WBBAA. Repeated words could upset the sizes checked below.
            for (int k = 0, v = i; k < 4; ++k, v /= 26)
                w += static_cast<char>('A' + v % 26);
            f.write(w + " / a word\r\n");
        }
        f.close();

        StartApp(path);
        // The index stops one short of IndexSize, while Lists holds every entry of the file.
        // WordCount is thus no measure of what Smart has to choose from.
        QCOMPARE(FrameWords().WordCount, IndexSize - 1);
        QCOMPARE(FrameWords().Lists.Size(), IndexSize + 40);
        QVERIFY(Messages().isEmpty());
    }

    // Lines the loader skips are named at start-up with the first of them,
    // and the rest still loads: scores out of range, and entries a grid
    // cannot hold.
    void skippedLinesAreReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("words");
        // The leading blank in the expected texts keeps a larger number from passing: " 2 lines"
        // is not found in "12 lines".
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("bad scores")
            << QByteArray("cat;40\n\ndog;x\nemu\nyak;101 / a third\n\n") << 2
            << QStringLiteral(" 2 lines whose score is not a whole number from 0 to 100")
            << QStringLiteral("line 3: \"dog;x\"");
        // The length is given because the bytes hold a zero after ax, where a plain C string would
        // end: 9 + 10 + 9 + 9 = 37. r2d2 and the entry with the zero are skipped, cat and dog
        // load.
        QTest::newRow("digits, signs and control bytes")
            << QByteArray("cat / x\r\nr2d2 / y\r\nax\0 / z\r\ndog / w\r\n", 37) << 2
            << QStringLiteral(" 2 entries with digits, signs or control bytes; they were skipped")
            << QStringLiteral("line 2: \"r2d2\"");
    }

    void skippedLinesAreReported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, words);
        QFETCH(QString, count);
        QFETCH(QString, first);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dic.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closed before StartApp, since bytes still in the buffer would be missing from what the
        // loader reads.
        f.close();
        StartApp(path);
        QCOMPARE(FrameWords().WordCount, words);
        QCOMPARE(Messages().size(), 1);
        const auto& m = Messages().first();
        QVERIFY2(m.Text.contains(count), qPrintable(m.Text));
        QVERIFY2(m.Text.contains(first), qPrintable(m.Text));
        QVERIFY(m.Text.contains(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
        QCOMPARE(m.Caption, QStringLiteral("Quillory 2.1"));
        QCOMPARE(m.Icon, static_cast<int>(platform::MsgIcon::Warning));
    }

    void dictionaryThatFitsSaysNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dic.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("cat / an animal\r\ndog / another\r\n");
        f.close();
        StartApp(path);
        QVERIFY(Messages().isEmpty());
        QCOMPARE(FrameWords().WordCount, 2);
    }
};

// QTEST_MAIN makes the QApplication that the widgets need and runs the private slots in order of
// declaration. The .moc include is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
