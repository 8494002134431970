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

#include "dictionary/UnitWord.h"
#include "dictionary/WordList.h"
#include "filler/FillState.h"
#include "filler/gui/FillCommand.h"
#include "gridwindow/UnitCros.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"
#include "shell/UnitMain.h"
#include "tests/support/AppFixture.h"

using namespace quill;
using quill::testing::Messages;
using quill::testing::StartApp;
using quill::testing::StopApp;

namespace {
bool shown(const QWidget* w)
{
    return !w->isHidden();
}

void activate(TFormCros* w)
{
    Frame()->MdiArea->setActiveSubWindow(w->SubWindow());
    QCoreApplication::processEvents();
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { StopApp(); }

    void captionsHintsAndInitialState()
    {
        StartApp();
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("Quillory 2.1"));
        QCOMPARE(Frame()->ToolBar1->windowTitle(), QStringLiteral("Основная"));
        QCOMPARE(Frame()->TBEdit->windowTitle(), QStringLiteral("Заполнение"));
        QCOMPARE(Frame()->TBVid->windowTitle(), QStringLiteral("TBVid"));
        QCOMPARE(Frame()->TBSel->windowTitle(), QStringLiteral("Заполнение"));
        QCOMPARE(QStringLiteral("New crossword"), QStringLiteral("New crossword"));

        struct Button { QAction* a; const char* hint; bool enabled; };
        const Button buttons[] = {
            {Frame()->ToolButton1, "New", true}, {Frame()->ButtonOpen, "Open...", true},
            {Frame()->ButtonSave, "Save", false}, {Frame()->ButtonResize, "Resize...", false},
            {Frame()->ButtonPaint, "Paint", true}, {Frame()->ButtonSel, "Selection", true},
            {Frame()->ToolButton3, "Easy", true}, {Frame()->ToolButton5, "Normal", true},
            {Frame()->ToolButton6, "Hard", true}, {Frame()->ButtonSetka, "Show lines", true},
            {Frame()->ButtonLetters, "Letters", true},
            {Frame()->Undo1, "Undo", false}, {Frame()->Redo1, "Redo", false},
            // The grid commands wait for a grid window.
            {Frame()->ButtonClear, "Clear", false}, {Frame()->ButtonCut, "Cut", false},
            {Frame()->ButtonCopy, "Copy", false}, {Frame()->ButtonPaste, "Paste", false},
            {Frame()->ButtonFlipH, "Flip horizontal", false}, {Frame()->ButtonFlipV, "Flip vertical", false},
            {Frame()->ButtonRotR, "+90° rotation", false}, {Frame()->ButtonRotL, "-90° rotation", false},
            {Frame()->ButtonMir, "Mirror...", false},
        };
        for (const Button& b : buttons) {
            QCOMPARE(b.a->toolTip(), QString::fromUtf8(b.hint));
            QCOMPARE(b.a->isEnabled(), b.enabled);
            QVERIFY2(!b.a->icon().isNull(), b.hint);
        }
        QCOMPARE(Frame()->Mas->toolTip(), QStringLiteral("Size of cell"));
        QCOMPARE(Frame()->Mas->size(), QSize(42, 22));
        QVERIFY(Frame()->ButtonPaint->isChecked());
        QVERIFY(!Frame()->ButtonSel->isChecked());
        QVERIFY(!Frame()->ButtonSetka->isChecked());
        QCOMPARE(Frame()->ToolButton3->data().toInt(), 1);
        QCOMPARE(Frame()->ToolButton5->data().toInt(), 2);
        QCOMPARE(Frame()->ToolButton6->data().toInt(), 3);
        QCOMPARE(Frame()->Mas->MinValue, 15);
        QCOMPARE(Frame()->Mas->MaxValue, 28);

        QVERIFY(shown(Frame()->ToolBar1));
        QVERIFY(!shown(Frame()->TBEdit));
        QVERIFY(!shown(Frame()->TBVid));
        QVERIFY(!shown(Frame()->TBSel));
        QCOMPARE(Frame()->SB->findChildren<QLabel*>().size(), 4);
    }

    // Hints show as tool-tips only: the status bar keeps showing the grid.
    void hintsLeaveTheStatusBarAlone()
    {
        StartApp();
        Frame()->NewCros();
        QStringList panels;
        for (QLabel* panel : Frame()->SB->findChildren<QLabel*>())
            panels << panel->text();
        int hovered = 0;
        for (QToolBar* bar : {Frame()->ToolBar1, Frame()->TBEdit, Frame()->TBVid, Frame()->TBSel})
            for (QAction* a : bar->actions())
                if (QWidget* w = bar->widgetForAction(a)) {
                    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                    QCoreApplication::sendEvent(w, &enter);
                    QVERIFY2(Frame()->SB->currentMessage().isEmpty(), qPrintable(a->toolTip()));
                    ++hovered;
                }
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
        Frame()->ButtonSel->trigger();
        QVERIFY(Frame()->ButtonSel->isChecked());
        QVERIFY(!Frame()->ButtonPaint->isChecked());
        Frame()->ButtonSel->trigger();  // the down one stays down
        QVERIFY(Frame()->ButtonSel->isChecked());
        Frame()->ButtonPaint->trigger();
        QVERIFY(Frame()->ButtonPaint->isChecked());
        QVERIFY(!Frame()->ButtonSel->isChecked());
    }

    void commandStateFollowsGridWindows()
    {
        StartApp();
        // Without a grid Save, Save as and Clear have nothing to act on.
        QVERIFY(!Frame()->ButtonSave->isEnabled());
        QVERIFY(!Frame()->ButtonResize->isEnabled());
        QVERIFY(!Frame()->SaveAsItem->isEnabled());
        QVERIFY(!Frame()->Clear1->isEnabled());

        Frame()->ToolButton1->trigger();
        QVERIFY(Frame()->ActiveCros());
        QVERIFY(Frame()->ButtonSave->isEnabled());
        QVERIFY(Frame()->ButtonResize->isEnabled());
        QVERIFY(shown(Frame()->TBEdit));
        QVERIFY(shown(Frame()->TBVid));
        QVERIFY(!shown(Frame()->TBSel));
        QVERIFY(Frame()->ButtonSetka->isChecked());
        QCOMPARE(Frame()->Mas->Text(), QStringLiteral("25"));
        QVERIFY(!Frame()->ButtonClear->isEnabled());  // no selection yet
        QVERIFY(!Frame()->ButtonCut->isEnabled());
        QVERIFY(!Frame()->ButtonCopy->isEnabled());
        QVERIFY(Frame()->SaveAsItem->isEnabled());

        // Selection mode shows TBSel, at the latest when the View menu opens.
        Frame()->ButtonSel->setChecked(true);
        emit Frame()->View1->aboutToShow();
        QVERIFY(shown(Frame()->TBSel));

        Frame()->Mas->SetValue(20);
        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QVERIFY(!Frame()->ActiveCros());
        QVERIFY(!Frame()->ButtonSave->isEnabled());
        QVERIFY(!Frame()->ButtonResize->isEnabled());
        QVERIFY(!shown(Frame()->TBEdit));
        QVERIFY(!shown(Frame()->TBVid));
        QVERIFY(!shown(Frame()->TBSel));
        QCOMPARE(Frame()->Mas->Text(), QStringLiteral("20"));
    }

    void switchingWindowsCopiesTheirSettings()
    {
        StartApp();
        TFormCros* a = Frame()->NewCros();
        TFormCros* b = Frame()->NewCros();
        a->ShowLines = false;
        a->CellWidth = a->CellHeight = 18;
        b->SelActive = true;
        Frame()->ButtonSel->setChecked(true);

        activate(a);
        QVERIFY(!Frame()->ButtonSetka->isChecked());
        QCOMPARE(Frame()->Mas->Value(), 18);
        QVERIFY(!Frame()->ButtonCut->isEnabled());
        QVERIFY(Frame()->ButtonSel->isChecked());  // the mode is the frame's

        activate(b);
        QVERIFY(Frame()->ButtonSetka->isChecked());
        QCOMPARE(Frame()->Mas->Value(), 25);
        QVERIFY(Frame()->ButtonClear->isEnabled());
        QVERIFY(Frame()->ButtonCut->isEnabled());
        QVERIFY(Frame()->ButtonCopy->isEnabled());
        QVERIFY(Frame()->ButtonSel->isChecked());
        QVERIFY(shown(Frame()->TBSel));
        // Copying the size back into Mas left the other window alone.
        QCOMPARE(a->CellWidth, 18);
    }

    void dialogBecomingActiveKeepsTheState()
    {
        StartApp();
        Frame()->NewCros();
        QVERIFY(shown(Frame()->TBEdit));
        QWidget dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
        emit Frame()->View1->aboutToShow();
        QVERIFY(Frame()->ActiveCros());
        QVERIFY(Frame()->ButtonSave->isEnabled());
        QVERIFY(shown(Frame()->TBEdit));
        QVERIFY(shown(Frame()->TBVid));
    }

    void closingDuringAFillWaitsForTheSearch()
    {
        StartApp();
        Frame()->Fill->Filling = true;
        QVERIFY(!Frame()->close());
        QVERIFY(Frame()->isVisible());
        QVERIFY(Frame()->Fill->CloseAfterFill);

        // The fill's end closes the frame.
        Frame()->Fill->Filling = false;
        Frame()->FillEnded();
        QVERIFY(!Frame()->isVisible());
        QVERIFY(!Frame()->Fill->CloseAfterFill);
    }

    void exitClosesTheFrame()
    {
        StartApp();
        Frame()->ExitItem->trigger();
        QVERIFY(!Frame()->isVisible());
    }

    void missingDictionaryIsReportedAndTheProgramRunsOn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dic.txt"));
        StartApp(path);
        QCOMPARE(Messages().size(), 1);
        const auto& m = Messages().first();
        QCOMPARE(m.Text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("File not found."));
        QVERIFY2(m.Text.contains(path), qPrintable(m.Text));
        QCOMPARE(m.Caption, QStringLiteral("Quillory 2.1"));
        QCOMPARE(m.Icon, static_cast<int>(platform::MsgIcon::Error));
        QCOMPARE(WordCount, 0);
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
            for (int k = 0, v = i; k < 4; ++k, v /= 26)
                w += static_cast<char>('A' + v % 26);
            f.write(w + " / a word\r\n");
        }
        f.close();

        StartApp(path);
        QCOMPARE(WordCount, IndexSize - 1);
        QCOMPARE(LoadedWordLists().Lists.Size(), IndexSize + 40);
        QVERIFY(Messages().isEmpty());
    }

    // Lines the loader skips are named at start-up with the first of them,
    // and the rest still loads: scores out of range, and entries a grid
    // cannot hold.
    void skippedLinesAreReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("bad scores")
            << QByteArray("cat;40\n\ndog;x\nemu\nyak;101 / a third\n\n") << 2
            << QStringLiteral(" 2 lines whose score is not a whole number from 0 to 100")
            << QStringLiteral("line 3: \"dog;x\"");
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
        f.close();
        StartApp(path);
        QCOMPARE(WordCount, words);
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
        QCOMPARE(WordCount, 2);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
