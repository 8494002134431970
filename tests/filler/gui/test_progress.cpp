// The progress window on its own: the method group, the buttons' signals,
// the pictures it shows and the way it stays usable while the main window
// is disabled.
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "filler/FillState.h"
#include "filler/gui/FillCommand.h"
#include "filler/gui/FillProgressDialog.h"
#include "grid/Grid.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;

namespace {

// The fill command's progress window.
FillProgressDialog* Progress()
{
    return Frame()->Fill->ProgressWindow();
}

// Counts the cells the refresh draws.
struct CountingPainter : GridPainter {
    QList<QPoint> Drawn;
    int Shown = 0;
    void ReP(int x, int y) override { Drawn << QPoint(x, y); }
    void ReP9(int, int) override {}
    void ShowPicture() override { ++Shown; }
};

} // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { testing::StartApp(); }
    void cleanup()
    {
        Progress()->hide();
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
        Progress()->Methods->button(before)->setChecked(true);
        Progress()->Method = method;
        Progress()->show();
        QCOMPARE(Progress()->Methods->checkedId(), down);
        QCOMPARE(Progress()->B1->isChecked() + Progress()->B2->isChecked() + Progress()->B3->isChecked()
                     + Progress()->B4->isChecked(),
                 1);
    }

    // The buttons say what was pressed; the fill command decides what it
    // means.
    void buttonsSayWhatWasPressed()
    {
        Progress()->show();
        QSignalSpy stops(Progress(), &FillProgressDialog::stopClicked);
        QSignalSpy restarts(Progress(), &FillProgressDialog::restartClicked);
        QSignalSpy methods(Progress(), &FillProgressDialog::methodClicked);
        QTest::mouseClick(Progress()->B1, Qt::LeftButton);
        QVERIFY(Progress()->B1->isChecked());
        QVERIFY(!Progress()->B3->isChecked());
        QTest::mouseClick(Progress()->B4, Qt::LeftButton);
        QVERIFY(!Progress()->B1->isChecked());
        QCOMPARE(Progress()->B4->toolTip(), QStringLiteral("Smart"));
        // Pressing the down button again keeps it down.
        QTest::mouseClick(Progress()->B4, Qt::LeftButton);
        QVERIFY(Progress()->B4->isChecked());
        QTest::mouseClick(Progress()->SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(Progress()->SpeedButton2, Qt::LeftButton);
        QCOMPARE(methods.size(), 3);
        QCOMPARE(methods[0][0].toInt(), 1);
        QCOMPARE(methods[2][0].toInt(), int(MethodSmart));
        QCOMPARE(stops.size(), 1);
        QCOMPARE(restarts.size(), 1);
    }

    void staysUsableWhileTheMainWindowIsDisabled()
    {
        Frame()->setEnabled(false);
        Progress()->show();
        QVERIFY(Progress()->isWindow());
        QVERIFY(Progress()->isEnabled());
        QVERIFY(Progress()->SpeedButton1->isEnabled());
        QSignalSpy stops(Progress(), &FillProgressDialog::stopClicked);
        QTest::mouseClick(Progress()->SpeedButton1, Qt::LeftButton);
        QCOMPARE(stops.size(), 1);
    }

    void escapeAndWindowCloseDoNotHideIt()
    {
        Progress()->show();
        QTest::keyClick(Progress(), Qt::Key_Escape);
        QVERIFY(Progress()->isVisible());
        Progress()->windowHandle()->close();  // as the window manager closes it
        QVERIFY(Progress()->isVisible());
        QVERIFY(!(Progress()->windowFlags() & Qt::WindowCloseButtonHint));
    }

    // The controls stand where they were placed; the bold "Method:" ends
    // before the first method button instead of running under it.
    void layout()
    {
        QCOMPARE(Progress()->size(), QSize(290, 122));
        const struct { QWidget* w; QPoint pos; QSize size; } placed[] = {
            {Progress()->Label1, {16, 16}, {}},
            {Progress()->Label2, {176, 16}, {}},
            {Progress()->SpeedButton1, {16, 48}, {113, 25}},
            {Progress()->SpeedButton2, {136, 48}, {113, 25}},
            {Progress()->B1, {175, 88}, {25, 23}},
            {Progress()->B2, {200, 88}, {24, 23}},
            {Progress()->B3, {224, 88}, {24, 23}},
            {Progress()->B4, {248, 88}, {24, 23}},
        };
        for (const auto& p : placed) {
            QCOMPARE(p.w->pos(), p.pos);
            if (p.size.isValid())
                QCOMPARE(p.w->size(), p.size);
        }
        QLabel* method = Progress()->Label3;
        QCOMPARE(method->y(), 96);
        QVERIFY(method->width() >= method->sizeHint().width());
        QVERIFY2(method->geometry().right() < Progress()->B1->x(),
                 qPrintable(QString::number(method->geometry().right())));
        QVERIFY(method->x() >= 0);
        QVERIFY(Progress()->Label1->geometry().right() < Progress()->Label2->x());
        QVERIFY(Progress()->B4->geometry().right() < Progress()->width());
        // Smart's picture is not one of the bars.
        const QImage smart = Progress()->B4->icon().pixmap(16, 16).toImage();
        for (QToolButton* b : {Progress()->B1, Progress()->B2, Progress()->B3})
            QVERIFY(b->icon().pixmap(16, 16).toImage() != smart);
    }

    // A picture shows its count, and the letters that changed, drawing
    // only those cells. Blocks stay.
    void aPictureShowsTheCountAndTheChangedLetters()
    {
        Grid work, shown;
        testing::DrawRows(work, {"CAT", "O#O", "WEE"});
        testing::DrawRows(shown, {"CA.", "O#.", "...", "#.."});
        work.Letters[0][3] = 'X';  // where the window has a block
        CountingPainter painter;
        shown.Painter = &painter;

        FillPicture picture;
        picture.Count = 123456;
        Progress()->ShowProgress(picture, &shown);
        QCOMPARE(Progress()->Label2->text(), QStringLiteral("123456"));
        QVERIFY(painter.Drawn.isEmpty());  // a count only

        picture.Letters = work.Letters;
        picture.HasLetters = true;
        Progress()->ShowProgress(picture, &shown);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                QCOMPARE(shown.Letters[x][y], work.Letters[x][y]);
        QCOMPARE(shown.Letters[0][3], std::uint8_t(0));
        QCOMPARE(shown.Letters[1][3], Blank);
        QCOMPARE(painter.Drawn.size(), 5);  // T, O, W, E, E
        QVERIFY(!painter.Drawn.contains(QPoint(0, 0)));
        QCOMPARE(painter.Shown, 1);

        // The same letters again: nothing drawn.
        Progress()->ShowProgress(picture, &shown);
        QCOMPARE(painter.Drawn.size(), 5);
        QCOMPARE(painter.Shown, 1);
    }

    // The suggestion grows the window below its controls and goes again.
    void theSuggestionOfSmartComesAndGoes()
    {
        Progress()->show();
        Progress()->SuggestSmart(true);
        QVERIFY(Progress()->UseSmart->isVisible());
        QVERIFY(Progress()->Suggestion->geometry().top() >= Progress()->B4->geometry().bottom());
        QVERIFY(Progress()->rect().contains(Progress()->UseSmart->geometry()));
        QSignalSpy methods(Progress(), &FillProgressDialog::methodClicked);
        QTest::mouseClick(Progress()->UseSmart, Qt::LeftButton);
        QCOMPARE(methods.size(), 1);
        QCOMPARE(methods[0][0].toInt(), int(MethodSmart));
        QVERIFY(Progress()->B4->isChecked());
        Progress()->SuggestSmart(false);
        QVERIFY(!Progress()->UseSmart->isVisible());
        QCOMPARE(Progress()->size(), QSize(290, 122));
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "test_progress.moc"
