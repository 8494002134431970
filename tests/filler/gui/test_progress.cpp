// The progress window on its own: the method group, the requests and the
// way it stays usable while the main window is disabled.
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "filler/FillState.h"
#include "filler/gui/UnitRpog.h"
#include "shell/UnitMain.h"
#include "tests/support/AppFixture.h"

using namespace quill;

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
        FormProg->hide();
        FormMain->setEnabled(true);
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
        QCOMPARE(FormProg->B1->isChecked() + FormProg->B2->isChecked() + FormProg->B3->isChecked(), 1);
        QCOMPARE(Method, method);  // showing never writes the method
    }

    void buttonsWriteTheRequestAndTheMethod()
    {
        FormProg->show();
        QTest::mouseClick(FormProg->B1, Qt::LeftButton);
        QCOMPARE(Method, 1);
        QVERIFY(FormProg->B1->isChecked());
        QVERIFY(!FormProg->B3->isChecked());
        QTest::mouseClick(FormProg->B3, Qt::LeftButton);
        QCOMPARE(Method, 3);
        QVERIFY(!FormProg->B1->isChecked());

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
        FormMain->setEnabled(false);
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
        QCOMPARE(FormProg->size(), QSize(266, 122));
        const struct { QWidget* w; QPoint pos; QSize size; } placed[] = {
            {FormProg->Label1, {16, 16}, {}},
            {FormProg->Label2, {176, 16}, {}},
            {FormProg->SpeedButton1, {16, 48}, {113, 25}},
            {FormProg->SpeedButton2, {136, 48}, {113, 25}},
            {FormProg->B1, {175, 88}, {25, 23}},
            {FormProg->B2, {200, 88}, {24, 23}},
            {FormProg->B3, {224, 88}, {24, 23}},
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
    }

    void showCountWritesTheLabel()
    {
        FormProg->Gui.ShowCount(123456);
        QCOMPARE(FormProg->Label2->text(), QStringLiteral("123456"));
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "test_progress.moc"
