// The progress window on its own: the method group, the requests, the
// link to a running fill's worker and the way it stays usable while the
// main window is disabled.
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "filler/FillState.h"
#include "filler/SmartFill.h"
#include "filler/gui/UnitRpog.h"
#include "grid/Grid.h"
#include "shell/UnitMain.h"
#include "tests/support/AppFixture.h"

using namespace quill;

namespace {

// Counts the cells the refresh draws.
struct CountingPainter : GridPainter {
    QList<QPoint> Drawn;
    int Shown = 0;
    void ReP(int x, int y) override { Drawn << QPoint(x, y); }
    void ReP9(int, int) override {}
    void ShowPicture() override { ++Shown; }
};

QAbstractButton* MethodButton(int tag)
{
    return FormProg->Methods->button(tag);
}

} // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testing::StartApp();
        Method = 3;
        StopState = StopNone;
    }
    void cleanup()
    {
        FormProg->Link.Close();
        FormProg->Gui.Work = nullptr;
        FormProg->hide();
        Frame()->setEnabled(true);
        testing::StopApp();
    }

    void showingMarksTheCurrentMethod_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("before");  // button down before the showing
        QTest::addColumn<int>("down");    // button down after it
        QTest::newRow("easy") << 1 << 3 << 1;
        QTest::newRow("normal") << 2 << 1 << 2;
        QTest::newRow("hard") << 3 << 2 << 3;
        QTest::newRow("smart") << 4 << 1 << 4;
        QTest::newRow("no such method leaves the buttons") << 0 << 2 << 2;
    }
    void showingMarksTheCurrentMethod()
    {
        QFETCH(int, method);
        QFETCH(int, before);
        QFETCH(int, down);
        FormProg->Methods->button(before)->setChecked(true);
        Method = method;
        FormProg->show();
        QCOMPARE(FormProg->Methods->checkedId(), down);
        QCOMPARE(FormProg->B1->isChecked() + FormProg->B2->isChecked() + FormProg->B3->isChecked()
                     + FormProg->B4->isChecked(),
                 1);
        QCOMPARE(Method, method);  // showing never writes the method
    }

    void buttonsWriteTheRequestAndTheMethod()
    {
        FormProg->show();
        QTest::mouseClick(FormProg->B1, Qt::LeftButton);
        QCOMPARE(Method, 1);
        QVERIFY(FormProg->B1->isChecked());
        QVERIFY(!FormProg->B3->isChecked());
        QTest::mouseClick(FormProg->B4, Qt::LeftButton);
        QCOMPARE(Method, MethodSmart);
        QVERIFY(!FormProg->B1->isChecked());
        QCOMPARE(FormProg->B4->toolTip(), QStringLiteral("Smart"));
        QTest::mouseClick(FormProg->B3, Qt::LeftButton);
        QCOMPARE(Method, 3);
        QVERIFY(!FormProg->B4->isChecked());

        // Pressing the down button again keeps it down.
        QTest::mouseClick(FormProg->B3, Qt::LeftButton);
        QVERIFY(FormProg->B3->isChecked());

        // The later of two requests wins.
        QTest::mouseClick(FormProg->SpeedButton1, Qt::LeftButton);
        QCOMPARE(StopState, StopPressed);
        QTest::mouseClick(FormProg->SpeedButton2, Qt::LeftButton);
        QCOMPARE(StopState, RestartPressed);
        QVERIFY(!FormProg->SpeedButton2->isChecked());
    }

    void staysUsableWhileTheMainWindowIsDisabled()
    {
        Frame()->setEnabled(false);
        FormProg->show();
        QVERIFY(FormProg->isWindow());
        QVERIFY(FormProg->isEnabled());
        QVERIFY(FormProg->SpeedButton1->isEnabled());
        QTest::mouseClick(FormProg->SpeedButton1, Qt::LeftButton);
        QCOMPARE(StopState, StopPressed);
    }

    void escapeAndWindowCloseDoNotHideIt()
    {
        FormProg->show();
        QTest::keyClick(FormProg, Qt::Key_Escape);
        QVERIFY(FormProg->isVisible());
        FormProg->windowHandle()->close();  // as the window manager closes it
        QVERIFY(FormProg->isVisible());
        QVERIFY(!(FormProg->windowFlags() & Qt::WindowCloseButtonHint));
    }

    // The controls stand where they were placed; the bold "Method:" ends
    // before the first method button instead of running under it.
    void layout()
    {
        QCOMPARE(FormProg->size(), QSize(290, 122));
        const struct { QWidget* w; QPoint pos; QSize size; } placed[] = {
            {FormProg->Label1, {16, 16}, {}},
            {FormProg->Label2, {176, 16}, {}},
            {FormProg->SpeedButton1, {16, 48}, {113, 25}},
            {FormProg->SpeedButton2, {136, 48}, {113, 25}},
            {FormProg->B1, {175, 88}, {25, 23}},
            {FormProg->B2, {200, 88}, {24, 23}},
            {FormProg->B3, {224, 88}, {24, 23}},
            {FormProg->B4, {248, 88}, {24, 23}},
        };
        for (const auto& p : placed) {
            QCOMPARE(p.w->pos(), p.pos);
            if (p.size.isValid())
                QCOMPARE(p.w->size(), p.size);
        }
        QLabel* method = FormProg->Label3;
        QCOMPARE(method->y(), 96);
        QVERIFY(method->width() >= method->sizeHint().width());
        QVERIFY2(method->geometry().right() < FormProg->B1->x(),
                 qPrintable(QString::number(method->geometry().right())));
        QVERIFY(method->x() >= 0);
        QVERIFY(FormProg->Label1->geometry().right() < FormProg->Label2->x());
        QVERIFY(FormProg->B4->geometry().right() < FormProg->width());
        // Smart's picture is not one of the bars.
        const QImage smart = FormProg->B4->icon().pixmap(16, 16).toImage();
        for (QToolButton* b : {FormProg->B1, FormProg->B2, FormProg->B3})
            QVERIFY(b->icon().pixmap(16, 16).toImage() != smart);
    }

    // While a fill runs the worker owns Method and StopState: a click only
    // leaves a request, which the worker's next dispatch applies. A switch
    // between the classic methods and Smart restarts the run; Stop wins
    // over that restart.
    void duringAFillTheButtonsLeaveRequests_data()
    {
        QTest::addColumn<int>("method");  // of the running search
        QTest::addColumn<QList<int>>("clicks");  // method tags; 0 Stop, -1 Restart
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("after");
        QTest::newRow("classic to classic") << 1 << QList<int>{3} << StopNone << 3;
        QTest::newRow("classic to Smart") << 3 << QList<int>{4} << RestartPressed << 4;
        QTest::newRow("Smart to classic") << 4 << QList<int>{2} << RestartPressed << 2;
        QTest::newRow("the same method") << 2 << QList<int>{2} << StopNone << 2;
        QTest::newRow("there and back") << 1 << QList<int>{4, 1} << StopNone << 1;
        QTest::newRow("Stop and a switch") << 1 << QList<int>{4, 0} << StopPressed << 4;
        QTest::newRow("Stop then Restart") << 2 << QList<int>{0, -1} << RestartPressed << 2;
        QTest::newRow("Restart then Stop") << 2 << QList<int>{-1, 0} << StopPressed << 2;
    }
    void duringAFillTheButtonsLeaveRequests()
    {
        QFETCH(int, method);
        QFETCH(QList<int>, clicks);
        QFETCH(int, stop);
        QFETCH(int, after);
        Method = method;
        FormProg->show();
        FormProg->Link.Open();
        for (int c : clicks) {
            QAbstractButton* b = c > 0 ? MethodButton(c) : c == 0 ? FormProg->SpeedButton1 : FormProg->SpeedButton2;
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QCOMPARE(Method, method);
        QCOMPARE(StopState, StopNone);

        FormProg->Gui.DispatchPending();  // as the worker does
        QCOMPARE(StopState, stop);
        QCOMPARE(Method, after);

        // A request is taken once.
        StopState = StopNone;
        FormProg->Gui.DispatchPending();
        QCOMPARE(StopState, StopNone);
    }

    // Once the search has ended, late clicks count as on an idle window:
    // a switch to Smart does not restart anything.
    void requestsAfterTheSearchSettleWithoutRestart()
    {
        FormProg->show();
        FormProg->Link.Open();
        QTest::mouseClick(FormProg->B4, Qt::LeftButton);
        FormProg->Link.SettleRequests();
        QCOMPARE(Method, MethodSmart);
        QCOMPARE(StopState, StopNone);

        // A new run forgets what the last one left pending.
        QTest::mouseClick(FormProg->SpeedButton1, Qt::LeftButton);
        FormProg->Link.Open();
        FormProg->Gui.DispatchPending();
        QCOMPARE(StopState, StopNone);

        FormProg->Link.Close();
        QTest::mouseClick(FormProg->SpeedButton1, Qt::LeftButton);
        QCOMPARE(StopState, StopPressed);
    }

    // The worker publishes; the window shows at its refresh: the count, and
    // the letters that changed, drawing only those cells. Blocks stay.
    void theRefreshShowsWhatTheWorkerPublished()
    {
        Grid work, shown;
        testing::DrawRows(work, {"CAT", "O#O", "WEE"});
        testing::DrawRows(shown, {"CA.", "O#.", "...", "#.."});
        work.Letters[0][3] = 'X';  // where the window has a block
        CountingPainter painter;
        shown.Painter = &painter;

        FormProg->Link.Open();
        FormProg->Label2->setText(QStringLiteral("0"));
        FormProg->Gui.ShowCount(123456);
        QCOMPARE(FormProg->Label2->text(), QStringLiteral("0"));  // not from the worker
        FormProg->ShowProgress(&shown);
        QCOMPARE(FormProg->Label2->text(), QStringLiteral("123456"));
        QVERIFY(painter.Drawn.isEmpty());  // a count only

        FormProg->Gui.Work = &work;
        FormProg->Gui.DispatchPending();
        FormProg->ShowProgress(&shown);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                QCOMPARE(shown.Letters[x][y], work.Letters[x][y]);
        QCOMPARE(shown.Letters[0][3], std::uint8_t(0));
        QCOMPARE(shown.Letters[1][3], Blank);
        QCOMPARE(painter.Drawn.size(), 5);  // T, O, W, E, E
        QVERIFY(!painter.Drawn.contains(QPoint(0, 0)));
        QCOMPARE(painter.Shown, 1);

        // Nothing new: nothing drawn.
        FormProg->ShowProgress(&shown);
        QCOMPARE(painter.Drawn.size(), 5);
        QCOMPARE(painter.Shown, 1);
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "test_progress.moc"
