// Show lines and the cell size: they act on the active grid window only and
// follow it when another window becomes active.
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include "gridwindow/GridView.h"
#include "platform/Canvas.h"
#include "platform/SpinEdit.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

namespace {

void Activate(GridView* W)
{
    // Activation goes through the MDI area, so the main window updates its controls as it would
    // for a user changing windows.
    Frame()->MdiArea->setActiveSubWindow(W->SubWindow());
}

// A new grid is all outside: the top-left pixel is a grid line.
QRgb Corner(GridView* W)
{
    // This pixel lies on the top and left lines of cell (0,0), so it is silver with lines shown
    // and white with them hidden.
    return W->Image->Bitmap().pixel(0, 0);
}

} // namespace

class TestView : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around every test function, so each one starts with a fresh
    // application and no grid windows.
    void init() { fx::StartApp(); }
    void cleanup() { fx::StopApp(); }

    void linesFollowTheActiveWindow()
    {
        GridView* A = fx::NewGridWindow();
        // The window created last becomes the active one, so the commands below act on B while A
        // serves as the control.
        GridView* B = fx::NewGridWindow();
        QVERIFY(A && B && Frame()->ActiveView() == B);
        QVERIFY(Frame()->Action("view.lines")->isChecked());
        QCOMPARE(Corner(B), qRgb(192, 192, 192));

        Frame()->Action("view.lines")->trigger();
        QVERIFY(!B->ShowLines);
        QCOMPARE(Corner(B), qRgb(255, 255, 255));
        QVERIFY(A->ShowLines);
        QCOMPARE(Corner(A), qRgb(192, 192, 192));

        // Switching windows must reload the check mark from the window's own ShowLines, without
        // toggling either window.
        Activate(A);
        QVERIFY(Frame()->Action("view.lines")->isChecked());
        Activate(B);
        QVERIFY(!Frame()->Action("view.lines")->isChecked());

        Frame()->Action("view.lines")->trigger();
        QVERIFY(B->ShowLines);
        QCOMPARE(Corner(B), qRgb(192, 192, 192));
    }

    // A value within 15..28 applies as soon as it is typed; the field is
    // corrected only when the editing ends (Enter, focus out, the arrows),
    // so a 2 on the way to 20 is not turned into 15.
    void cellSizeClampsWhenEditingEnds()
    {
        GridView* A = fx::NewGridWindow();
        GridView* B = fx::NewGridWindow();
        QVERIFY(A && B && Frame()->ActiveView() == B);
        SpinEdit* box = Frame()->CellSizeBox;
        QLineEdit* field = box->Edit;
        // Backspace clears the selected text first, so retype("") leaves an empty field. Each key
        // then counts as an edit of its own: "99" passes through "9", and neither is in range.
        auto retype = [&](const char* keys) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QString::fromLatin1(keys));
        };
        // The event is sent straight to the field, so the step does not depend on which widget
        // really has the focus.
        auto focusOut = [&] {
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(field, &out);
        };

        // text is what the field must show after act, and cell is the size the window must have.
        // They differ while an unusable value is being typed.
        struct Step {
            const char* what;
            std::function<void()> act;
            QString text;
            int cell;
        };
        // The steps build on each other and cannot be reordered. Typing 99 leaves the cells at 20
        // until Enter makes both 28; an empty field or "1x" keeps the last size until editing
        // ends, then becomes 15. Down from 40 would give 39, which is limited to 28.
        const Step steps[] = {
            {"first digit of 20", [&] { retype("2"); }, "2", 25},
            {"20 typed", [&] { QTest::keyClick(field, Qt::Key_0); }, "20", 20},
            {"above the range", [&] { retype("99"); }, "99", 20},
            {"Enter clamps down", [&] { QTest::keyClick(field, Qt::Key_Return); }, "28", 28},
            {"emptied", [&] { retype(""); }, "", 28},
            {"focus out clamps up", focusOut, "15", 15},
            {"down at the bottom", [&] { box->DownButton->click(); }, "15", 15},
            {"up", [&] { box->UpButton->click(); }, "16", 16},
            {"not a number", [&] { retype("1x"); }, "1x", 16},
            {"Enter on no number", [&] { QTest::keyClick(field, Qt::Key_Enter); }, "15", 15},
            {"arrow key from above", [&] { retype("40"); QTest::keyClick(field, Qt::Key_Down); }, "28", 28},
        };
        for (const Step& s : steps) {
            s.act();
            QVERIFY2(field->text() == s.text, s.what);
            QVERIFY2(B->CellWidth == s.cell && B->CellHeight == s.cell, s.what);
            // A new grid has 17 columns, so the picture must be resized with the cells: 17 * 20 =
            // 340 pixels after "20 typed".
            QVERIFY2(B->Image->BitmapWidth() == 17 * s.cell, s.what);
        }
        QCOMPARE(A->CellWidth, DefaultCellWidth);
        QCOMPARE(A->Image->BitmapWidth(), 17 * DefaultCellWidth);

        // Loading A's 25 into the field must not count as an edit, or it would resize a window.
        // The sizes are therefore checked again after each switch.
        Activate(A);
        QCOMPARE(field->text(), QStringLiteral("25"));
        QCOMPARE(B->CellWidth, 28);
        Activate(B);
        QCOMPARE(field->text(), QStringLiteral("28"));
        QCOMPARE(A->CellWidth, DefaultCellWidth);
    }

    void withoutGridWindowOnlyTheFieldIsLimited()
    {
        // No grid window is open, so the command has nothing to act on and must simply do nothing.
        Frame()->Action("view.lines")->trigger();
        // Text set from code is not limited either: 40 stays until Return ends the editing and
        // brings it down to 28.
        Frame()->CellSizeBox->SetText(QStringLiteral("40"));
        QCOMPARE(Frame()->CellSizeBox->Text(), QStringLiteral("40"));
        QTest::keyClick(Frame()->CellSizeBox->Edit, Qt::Key_Return);
        QCOMPARE(Frame()->CellSizeBox->Text(), QStringLiteral("28"));
        QVERIFY(!Frame()->ActiveView());
    }
};

QTEST_MAIN(TestView)
#include "test_view_commands.moc"
