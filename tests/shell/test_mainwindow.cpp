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
    FormMain->MdiArea->setActiveSubWindow(w->SubWindow());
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
        QCOMPARE(FormMain->windowTitle(), QStringLiteral("Quillory 2.1"));
        QCOMPARE(FormMain->ToolBar1->windowTitle(), QStringLiteral("Основная"));
        QCOMPARE(FormMain->TBEdit->windowTitle(), QStringLiteral("Заполнение"));
        QCOMPARE(FormMain->TBVid->windowTitle(), QStringLiteral("TBVid"));
        QCOMPARE(FormMain->TBSel->windowTitle(), QStringLiteral("Заполнение"));
        QCOMPARE(FormMain->Strings.value(0), QStringLiteral("New crossword"));

        struct Button { QAction* a; const char* hint; bool enabled; };
        const Button buttons[] = {
            {FormMain->ToolButton1, "New", true}, {FormMain->ButtonOpen, "Open...", true},
            {FormMain->ButtonSave, "Save", false}, {FormMain->ButtonResize, "Resize...", false},
            {FormMain->ButtonPaint, "Paint", true}, {FormMain->ButtonSel, "Selection", true},
            {FormMain->ToolButton3, "Easy", true}, {FormMain->ToolButton5, "Normal", true},
            {FormMain->ToolButton6, "Hard", true}, {FormMain->ButtonSetka, "Show lines", true},
            {FormMain->ButtonLetters, "Letters", true},
            {FormMain->Undo1, "Undo", false}, {FormMain->Redo1, "Redo", false},
            // The grid commands wait for a grid window.
            {FormMain->ButtonClear, "Clear", false}, {FormMain->ButtonCut, "Cut", false},
            {FormMain->ButtonCopy, "Copy", false}, {FormMain->ButtonPaste, "Paste", false},
            {FormMain->ButtonFlipH, "Flip horizontal", false}, {FormMain->ButtonFlipV, "Flip vertical", false},
            {FormMain->ButtonRotR, "+90° rotation", false}, {FormMain->ButtonRotL, "-90° rotation", false},
            {FormMain->ButtonMir, "Mirror...", false},
        };
        for (const Button& b : buttons) {
            QCOMPARE(b.a->toolTip(), QString::fromUtf8(b.hint));
            QCOMPARE(b.a->isEnabled(), b.enabled);
            QVERIFY2(!b.a->icon().isNull(), b.hint);
        }
        QCOMPARE(FormMain->Mas->toolTip(), QStringLiteral("Size of cell"));
        QCOMPARE(FormMain->Mas->size(), QSize(42, 22));
        QVERIFY(FormMain->ButtonPaint->isChecked());
        QVERIFY(!FormMain->ButtonSel->isChecked());
        QVERIFY(!FormMain->ButtonSetka->isChecked());
        QCOMPARE(FormMain->ToolButton3->data().toInt(), 1);
        QCOMPARE(FormMain->ToolButton5->data().toInt(), 2);
        QCOMPARE(FormMain->ToolButton6->data().toInt(), 3);
        QCOMPARE(FormMain->Mas->MinValue, 15);
        QCOMPARE(FormMain->Mas->MaxValue, 28);

        QVERIFY(shown(FormMain->ToolBar1));
        QVERIFY(!shown(FormMain->TBEdit));
        QVERIFY(!shown(FormMain->TBVid));
        QVERIFY(!shown(FormMain->TBSel));
        QCOMPARE(FormMain->SB->findChildren<QLabel*>().size(), 4);
    }

    // Hints show as tool-tips only: the status bar keeps showing the grid.
    void hintsLeaveTheStatusBarAlone()
    {
        StartApp();
        FormMain->NewCros();
        QStringList panels;
        for (QLabel* panel : FormMain->SB->findChildren<QLabel*>())
            panels << panel->text();
        int hovered = 0;
        for (QToolBar* bar : {FormMain->ToolBar1, FormMain->TBEdit, FormMain->TBVid, FormMain->TBSel})
            for (QAction* a : bar->actions())
                if (QWidget* w = bar->widgetForAction(a)) {
                    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                    QCoreApplication::sendEvent(w, &enter);
                    QVERIFY2(FormMain->SB->currentMessage().isEmpty(), qPrintable(a->toolTip()));
                    ++hovered;
                }
        QVERIFY(hovered >= 20);
        QStringList after;
        for (QLabel* panel : FormMain->SB->findChildren<QLabel*>())
            after << panel->text();
        QCOMPARE(after, panels);
        QCOMPARE(FormMain->SizePanel->text(), QStringLiteral("17 x 17"));
    }

    void modeButtonsAreExclusive()
    {
        StartApp();
        FormMain->ButtonSel->trigger();
        QVERIFY(FormMain->ButtonSel->isChecked());
        QVERIFY(!FormMain->ButtonPaint->isChecked());
        FormMain->ButtonSel->trigger();  // the down one stays down
        QVERIFY(FormMain->ButtonSel->isChecked());
        FormMain->ButtonPaint->trigger();
        QVERIFY(FormMain->ButtonPaint->isChecked());
        QVERIFY(!FormMain->ButtonSel->isChecked());
    }

    void commandStateFollowsGridWindows()
    {
        StartApp();
        // Without a grid Save, Save as and Clear have nothing to act on.
        QVERIFY(!FormMain->ButtonSave->isEnabled());
        QVERIFY(!FormMain->ButtonResize->isEnabled());
        QVERIFY(!FormMain->SaveAsItem->isEnabled());
        QVERIFY(!FormMain->Clear1->isEnabled());

        FormMain->ToolButton1->trigger();
        QVERIFY(FormMain->ActiveCros());
        QVERIFY(FormMain->ButtonSave->isEnabled());
        QVERIFY(FormMain->ButtonResize->isEnabled());
        QVERIFY(shown(FormMain->TBEdit));
        QVERIFY(shown(FormMain->TBVid));
        QVERIFY(!shown(FormMain->TBSel));
        QVERIFY(FormMain->ButtonSetka->isChecked());
        QCOMPARE(FormMain->Mas->Text(), QStringLiteral("25"));
        QVERIFY(!FormMain->ButtonClear->isEnabled());  // no selection yet
        QVERIFY(!FormMain->ButtonCut->isEnabled());
        QVERIFY(!FormMain->ButtonCopy->isEnabled());
        QVERIFY(FormMain->SaveAsItem->isEnabled());

        // Selection mode shows TBSel, at the latest when the View menu opens.
        FormMain->ButtonSel->setChecked(true);
        emit FormMain->View1->aboutToShow();
        QVERIFY(shown(FormMain->TBSel));

        FormMain->Mas->SetValue(20);
        FormMain->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QVERIFY(!FormMain->ActiveCros());
        QVERIFY(!FormMain->ButtonSave->isEnabled());
        QVERIFY(!FormMain->ButtonResize->isEnabled());
        QVERIFY(!shown(FormMain->TBEdit));
        QVERIFY(!shown(FormMain->TBVid));
        QVERIFY(!shown(FormMain->TBSel));
        QCOMPARE(FormMain->Mas->Text(), QStringLiteral("20"));
    }

    void switchingWindowsCopiesTheirSettings()
    {
        StartApp();
        TFormCros* a = FormMain->NewCros();
        TFormCros* b = FormMain->NewCros();
        a->ShowLines = false;
        a->CellWidth = a->CellHeight = 18;
        b->SelActive = true;
        FormMain->ButtonSel->setChecked(true);

        activate(a);
        QVERIFY(!FormMain->ButtonSetka->isChecked());
        QCOMPARE(FormMain->Mas->Value(), 18);
        QVERIFY(!FormMain->ButtonCut->isEnabled());
        QVERIFY(FormMain->ButtonSel->isChecked());  // the mode is the frame's

        activate(b);
        QVERIFY(FormMain->ButtonSetka->isChecked());
        QCOMPARE(FormMain->Mas->Value(), 25);
        QVERIFY(FormMain->ButtonClear->isEnabled());
        QVERIFY(FormMain->ButtonCut->isEnabled());
        QVERIFY(FormMain->ButtonCopy->isEnabled());
        QVERIFY(FormMain->ButtonSel->isChecked());
        QVERIFY(shown(FormMain->TBSel));
        // Copying the size back into Mas left the other window alone.
        QCOMPARE(a->CellWidth, 18);
    }

    void dialogBecomingActiveKeepsTheState()
    {
        StartApp();
        FormMain->NewCros();
        QVERIFY(shown(FormMain->TBEdit));
        QWidget dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
        emit FormMain->View1->aboutToShow();
        QVERIFY(FormMain->ActiveCros());
        QVERIFY(FormMain->ButtonSave->isEnabled());
        QVERIFY(shown(FormMain->TBEdit));
        QVERIFY(shown(FormMain->TBVid));
    }

    void closingDuringAFillWaitsForTheSearch()
    {
        StartApp();
        FormMain->Filling = true;
        QVERIFY(!FormMain->close());
        QVERIFY(FormMain->isVisible());
        QVERIFY(FormMain->CloseAfterFill);

        // The fill's end closes the frame.
        FormMain->FillEnded();
        QVERIFY(!FormMain->isVisible());
        QVERIFY(!FormMain->CloseAfterFill);
    }

    void exitClosesTheFrame()
    {
        StartApp();
        FormMain->ExitItem->trigger();
        QVERIFY(!FormMain->isVisible());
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
        QVERIFY(FormMain->isVisible());
    }

    void oversizedDictionaryWarnsAndKeepsWhatFitted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dic.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < IndexSize + 40; ++i)
            f.write(QStringLiteral("w%1 / a word\r\n").arg(i, 6, 10, QLatin1Char('0')).toLatin1());
        f.close();

        StartApp(path);
        QVERIFY(WordCount > 0);
        QCOMPARE(Messages().size(), 1);
        const auto& m = Messages().first();
        const int leftOut = LoadDictionaryFrom(QFile::encodeName(path).toStdString()).LinesLeftOut;
        QVERIFY(leftOut > 0);
        QVERIFY2(m.Text.contains(QStringLiteral(" %1 lines were left out").arg(leftOut)), qPrintable(m.Text));
        QVERIFY(m.Text.contains(path));
        QCOMPARE(m.Caption, QStringLiteral("Quillory 2.1"));
        QCOMPARE(m.Icon, static_cast<int>(platform::MsgIcon::Warning));
    }

    // Lines the loader skips are named at start-up with the first of them,
    // and the rest still loads: a word list of another layout (LF ends,
    // lines without " / "), and words a grid cannot hold.
    void skippedLinesAreReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("without separator")
            << QByteArray("cat / an animal\n\ndog / another\nhello world\nemu\nyak / a third\n\n") << 3
            << QStringLiteral(" 2 lines without \" / \" between word and definition")
            << QStringLiteral("line 4: \"hello world\"");
        QTest::newRow("spaces and control bytes")
            << QByteArray("cat / x\r\nice cream / y\r\nax\0 / z\r\ndog / w\r\n", 42) << 2
            << QStringLiteral(" 2 words with spaces or control bytes; they were skipped")
            << QStringLiteral("line 2: \"ice cream\"");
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
