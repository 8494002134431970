// The progress window on its own: the method buttons, the buttons' signals,
// the pictures it shows, the way it stays usable while the main window is
// disabled and that its controls show whole.
#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "filler/FillMethods.h"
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

// The window's own controls that show, its labels and buttons.
QList<QWidget*> VisibleControls(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
            out << w;
    return out;
}

QString Describe(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    auto* button = static_cast<QAbstractButton*>(w);
    return button->text().isEmpty() ? button->toolTip() : button->text();
}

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
        Progress()->MethodButton(before)->setChecked(true);
        Progress()->Method = method;
        Progress()->show();
        QCOMPARE(Progress()->Methods->checkedId(), down);
        int checked = 0;
        for (QAbstractButton* b : Progress()->Methods->buttons())
            checked += b->isChecked();
        QCOMPARE(checked, 1);
    }

    // Each method has a button, in the Fill menu's order, that shows the
    // menu item's name and picture and says which method was chosen;
    // pressing the down button again keeps it down. Stop and Restart say
    // what was pressed; the fill command decides what it means.
    void buttonsSayWhatWasPressed()
    {
        Progress()->show();
        QSignalSpy stops(Progress(), &FillProgressDialog::stopClicked);
        QSignalSpy restarts(Progress(), &FillProgressDialog::restartClicked);
        QSignalSpy methods(Progress(), &FillProgressDialog::methodClicked);
        const QList<QAction*> menu = Frame()->FillMenu->actions();
        QList<QImage> pictures;
        int x = -1;
        for (const FillMethod& m : FillMethods) {
            QAbstractButton* b = Progress()->MethodButton(m.Id);
            QVERIFY(b);
            QAction* item = Frame()->Action((QByteArray("fill.") + m.Name).constData());
            QCOMPARE(b->toolTip(), item->text().remove(QLatin1Char('&')));
            QCOMPARE(menu.indexOf(item), static_cast<int>(&m - FillMethods));
            const QImage picture = b->icon().pixmap(16, 16).toImage();
            QVERIFY(!picture.isNull());
            QCOMPARE(picture, item->icon().pixmap(16, 16).toImage());
            QVERIFY(!pictures.contains(picture));
            pictures << picture;
            QVERIFY(b->x() > x);  // left to right in the menu's order
            x = b->x();
            for (int twice = 0; twice < 2; ++twice) {
                QTest::mouseClick(b, Qt::LeftButton);
                QVERIFY(b->isChecked());
                QCOMPARE(Progress()->Methods->checkedId(), m.Id);
                QCOMPARE(methods.takeLast()[0].toInt(), m.Id);
            }
        }
        QVERIFY(methods.isEmpty());
        QTest::mouseClick(Progress()->StopButton, Qt::LeftButton);
        QTest::mouseClick(Progress()->RestartButton, Qt::LeftButton);
        QCOMPARE(stops.size(), 1);
        QCOMPARE(restarts.size(), 1);
    }

    void staysUsableWhileTheMainWindowIsDisabled()
    {
        Frame()->setEnabled(false);
        Progress()->show();
        QVERIFY(Progress()->isWindow());
        QVERIFY(Progress()->isEnabled());
        QVERIFY(Progress()->StopButton->isEnabled());
        QSignalSpy stops(Progress(), &FillProgressDialog::stopClicked);
        QTest::mouseClick(Progress()->StopButton, Qt::LeftButton);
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

    // A picture shows its count, and the letters that changed, giving
    // only those cells to draw. Blocks stay.
    void aPictureShowsTheCountAndTheChangedLetters()
    {
        Grid work, shown;
        testing::DrawRows(work, {"CAT", "O#O", "WEE"});
        testing::DrawRows(shown, {"CA.", "O#.", "...", "#.."});
        work.Letters[0][3] = 'X';  // where the window has a block
        FillPicture picture;
        picture.Count = 123456;
        CellSet changed;
        Progress()->ShowProgress(picture, &shown, &changed);
        QCOMPARE(Progress()->Count->text(), QStringLiteral("123456"));
        QVERIFY(changed.Empty());  // a count only

        picture.Letters = work.Letters;
        picture.HasLetters = true;
        Progress()->ShowProgress(picture, &shown, &changed);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                QCOMPARE(shown.Letters[x][y], work.Letters[x][y]);
        QCOMPARE(shown.Letters[0][3], std::uint8_t(0));
        QCOMPARE(shown.Letters[1][3], Blank);
        const QList<QPoint> cells = {{2, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};  // T, O, W, E, E
        for (int x = -1; x <= 4; ++x)
            for (int y = -1; y <= 4; ++y)
                QCOMPARE(changed.Has(x, y), cells.contains(QPoint(x, y)));

        // The same letters again: nothing to draw.
        CellSet again;
        Progress()->ShowProgress(picture, &shown, &again);
        QVERIFY(again.Empty());
    }

    // Every control shows whole inside the window, none over another, in
    // the bold font the window uses, with the suggestion of Smart and
    // without; the suggestion goes below the controls and goes again.
    void nothingOverlapsOrIsCut()
    {
        Progress()->show();
        const QSize plain = Progress()->size();
        for (const bool suggested : {false, true, false}) {
            Progress()->SuggestSmart(suggested);
            QCOMPARE(Progress()->UseSmart->isVisible(), suggested);
            QCOMPARE(Progress()->size() == plain, !suggested);
            const QList<QWidget*> shown = VisibleControls(Progress());
            QVERIFY(shown.size() >= 8);
            for (QWidget* w : shown) {
                const QString name = Describe(w);
                QVERIFY2(Progress()->rect().contains(w->geometry()), qPrintable(name));
                if (!qobject_cast<QLabel*>(w) || !static_cast<QLabel*>(w)->wordWrap())
                    QVERIFY2(w->width() >= w->sizeHint().width() || qobject_cast<QToolButton*>(w), qPrintable(name + QString(" %1 < %2").arg(w->width()).arg(w->sizeHint().width())));
                for (QWidget* other : shown)
                    QVERIFY2(w == other || !w->geometry().intersects(other->geometry()),
                             qPrintable(name + " / " + Describe(other)));
            }
        }
        Progress()->SuggestSmart(true);
        QVERIFY(Progress()->Suggestion->geometry().top() >= Progress()->MethodButton(MethodSmart)->geometry().bottom());
        QSignalSpy methods(Progress(), &FillProgressDialog::methodClicked);
        QTest::mouseClick(Progress()->UseSmart, Qt::LeftButton);
        QCOMPARE(methods.size(), 1);
        QCOMPARE(methods[0][0].toInt(), int(MethodSmart));
        QVERIFY(Progress()->MethodButton(MethodSmart)->isChecked());
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "test_progress.moc"
