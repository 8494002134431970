// The Resize command: the dialog's answer applied to the active grid.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <optional>

#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "platform/Canvas.h"
#include "platform/SpinEdit.h"
#include "shell/MainWindow.h"
#include "edit/ResizeDialog.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

namespace {

// Row 8 holds a word across columns 10 to 16.
const QStringList Shape = {
    "##W##############",
    "##A##############",
    "HELLO.###########",
    "##L##############",
    "##S##############",
    "#################",
    "#################",
    "#################",
    "##########ABCDEFG",
};

// Whether the window shows the rows (blocked beyond them), numbered afresh.
bool Shows(const Grid& w, const QStringList& rows)
{
    // The reference grid takes its size from w, so a wrong size goes unnoticed here and has to be
    // compared on its own.
    Grid ref;
    ref.ColCount = w.ColCount;
    ref.RowCount = w.RowCount;
    fx::DrawRows(ref, rows);
    return fx::SameCells(w, ref);
}

// Reads the letter layer directly, without looking at ColCount or RowCount, so it also reaches
// cells that a shrink has hidden. A blocked cell gives '\0'.
char Cell(const Grid& g, int x, int y)
{
    return static_cast<char>(g.Letters[x][y]);
}

} // namespace

// Each test triggers the real resize command, and ModalHook plays the user: it notes the size the
// dialog offers, types hor_ and ver_ and returns result_. Only dialogKeys removes the hook and
// works the dialog itself.
class TestResize : public QObject {
    Q_OBJECT

    QString hor_, ver_;  // typed into the dialog
    int result_ = QDialog::Accepted;
    QList<QSize> shown_;  // the size each dialog was shown with

    // The answer has to be stored before the trigger, because the hook reads these members while
    // the command is still running.
    void Resize(const QString& hor, const QString& ver, int result = QDialog::Accepted)
    {
        hor_ = hor;
        ver_ = ver;
        result_ = result;
        Frame()->Action("edit.resize")->trigger();
    }

private slots:
    // QtTest runs all tests on one object, so the sizes noted by the previous test are cleared
    // here.
    void init()
    {
        fx::StartApp();
        shown_.clear();
        ResizeDialog::ModalHook = [this](ResizeDialog& d) {
            // The values are read before SetText replaces them, so shown_ holds what the command
            // offered, not what the test types.
            shown_ << QSize(d.Hor->Value(), d.Ver->Value());
            d.Hor->SetText(hor_);
            d.Ver->SetText(ver_);
            return result_;
        };
    }

    // The hook captures this, so it is taken out before the application stops.
    void cleanup()
    {
        ResizeDialog::ModalHook = {};
        fx::StopApp();
    }

    // A shrink hides cells but keeps them in the layers; the next resize
    // blocks them before the new size applies.
    void growShrinkGrowBack()
    {
        GridView* W = fx::NewGridWindow();
        QVERIFY(W);
        fx::DrawRows(*W, Shape);

        Resize("20", "15");
        QCOMPARE(shown_, QList<QSize>{QSize(17, 17)});
        QCOMPARE(W->grid().ColCount, 20);
        QCOMPARE(W->grid().RowCount, 15);
        // A resize is an edit: the caption marks it unsaved.
        QCOMPARE(W->windowTitle(), W->document().title() + "* - 20x15");
        QCOMPARE(W->Image->BitmapWidth(), 20 * 25);
        QCOMPARE(W->Image->BitmapHeight(), 15 * 25);
        QVERIFY(Shows(W->grid(), Shape));

        // Row 8 has A in column 10 and G in column 16. With 12 columns, A and B stay visible and C
        // to G are hidden.
        Resize("12", "9");
        QCOMPARE(shown_.last(), QSize(20, 15));
        QCOMPARE(W->windowTitle(), W->document().title() + "* - 12x9");
        QCOMPARE(Cell(W->grid(), 16, 8), 'G');  // hidden, not yet gone

        // Growing again must not bring C to G back: columns 12 to 16 return blocked, with neither
        // letter nor number.
        Resize("17", "17");
        QStringList cut = Shape;
        cut[8] = "##########AB#####";
        QVERIFY(Shows(W->grid(), cut));
        QCOMPARE(Cell(W->grid(), 16, 8), '\0');
        QCOMPARE(W->grid().Numbers[16][8], 0);
    }

    void cancelChangesNothing()
    {
        Frame()->Action("edit.resize")->trigger();  // no grid window: no dialog
        QVERIFY(shown_.isEmpty());

        GridView* W = fx::NewGridWindow();
        fx::DrawRows(*W, Shape);
        // The shrink leaves letters in the hidden columns, so the comparison of whole layers below
        // would also notice a cancelled dialog that cleared them.
        Resize("12", "9");
        const Grid before = W->grid();
        const QString caption = W->windowTitle();

        Resize("30", "30", QDialog::Rejected);
        // One dialog was accepted and one rejected; the trigger without a window added none.
        QCOMPARE(shown_.size(), 2);
        QCOMPARE(W->grid().ColCount, 12);
        QCOMPARE(W->grid().RowCount, 9);
        QCOMPARE(W->windowTitle(), caption);
        QVERIFY(std::memcmp(W->grid().Letters.cells, before.Letters.cells, sizeof before.Letters.cells) == 0);
        QVERIFY(std::memcmp(W->grid().Numbers, before.Numbers, sizeof before.Numbers) == 0);
    }

    void typedSizesAreLimited_data()
    {
        QTest::addColumn<QString>("hor");
        QTest::addColumn<QString>("ver");
        QTest::addColumn<QSize>("size");
        // Both fields are held to 3 to 100: 500 becomes 100, and text that is no number, like an
        // empty field, counts as 3.
        QTest::newRow("too large, not a number") << "500" << "x" << QSize(100, 3);
        QTest::newRow("too small, negative") << "2" << "-7" << QSize(3, 3);
        QTest::newRow("empty, largest") << "" << "100" << QSize(3, 100);
    }

    void typedSizesAreLimited()
    {
        QFETCH(QString, hor);
        QFETCH(QString, ver);
        QFETCH(QSize, size);
        GridView* W = fx::NewGridWindow();
        Resize(hor, ver);
        QCOMPARE(QSize(W->grid().ColCount, W->grid().RowCount), size);
        QCOMPARE(W->Image->BitmapWidth(), size.width() * 25);
    }

    // The real dialog: Enter in a field presses OK, Esc cancels.
    void dialogKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("cols");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 20;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 17;
    }

    // The command blocks while its dialog is open, so the key press is queued beforehand and runs
    // from the dialog's own event loop. If no dialog is up by then, answered stays false and the
    // test fails.
    void dialogKeys()
    {
        QFETCH(int, key);
        QFETCH(int, cols);
        ResizeDialog::ModalHook = {};
        GridView* W = fx::NewGridWindow();

        bool answered = false;
        QString title;
        QSize least, most;
        QTimer::singleShot(0, Frame(), [&] {
            auto* dialog = qobject_cast<ResizeDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answered = dialog->isVisible();
            title = dialog->windowTitle();
            least = dialog->minimumSize();
            most = dialog->maximumSize();
            dialog->Hor->SetText(QStringLiteral("20"));
            QTest::keyClick(dialog->Hor->Edit, static_cast<Qt::Key>(key));
            if (dialog->isVisible())  // a key that did nothing must not hang the test
                dialog->done(QDialog::Rejected);
        });
        Frame()->Action("edit.resize")->trigger();
        QVERIFY(answered);
        QVERIFY(!Frame()->findChild<ResizeDialog*>());  // gone with the answer
        QCOMPARE(title, QStringLiteral("Set new size"));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(least, QSize(172, 89));
        QCOMPARE(most, QSize(172, 89));
        // Only the column field was typed into, so Enter gives 20 columns and Esc leaves 17, while
        // the rows stay at 17 either way.
        QCOMPARE(W->grid().ColCount, cols);
        QCOMPARE(W->grid().RowCount, 17);
    }
};

QTEST_MAIN(TestResize)
#include "test_resize.moc"
