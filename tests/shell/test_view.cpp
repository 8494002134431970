// Show lines and the cell size: they act on the active grid window only and
// follow it when another window becomes active.
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include "gridwindow/UnitCros.h"
#include "platform/Canvas.h"
#include "platform/SpinEdit.h"
#include "shell/UnitMain.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

namespace {

void Activate(TFormCros* W)
{
    FormMain->MdiArea->setActiveSubWindow(W->SubWindow());
}

// A new grid is all outside: the top-left pixel is a grid line.
QRgb Corner(TFormCros* W)
{
    return W->Image->Bitmap().pixel(0, 0);
}

} // namespace

class TestView : public QObject {
    Q_OBJECT

private slots:
    void init() { fx::StartApp(); }
    void cleanup() { fx::StopApp(); }

    void linesFollowTheActiveWindow()
    {
        TFormCros* A = fx::NewGridWindow();
        TFormCros* B = fx::NewGridWindow();
        QVERIFY(A && B && FormMain->ActiveCros() == B);
        QVERIFY(FormMain->ButtonSetka->isChecked());
        QCOMPARE(Corner(B), qRgb(192, 192, 192));

        FormMain->ButtonSetka->trigger();
        QVERIFY(!B->ShowLines);
        QCOMPARE(Corner(B), qRgb(255, 255, 255));
        QVERIFY(A->ShowLines);
        QCOMPARE(Corner(A), qRgb(192, 192, 192));

        Activate(A);
        QVERIFY(FormMain->ButtonSetka->isChecked());
        Activate(B);
        QVERIFY(!FormMain->ButtonSetka->isChecked());

        FormMain->ButtonSetka->trigger();
        QVERIFY(B->ShowLines);
        QCOMPARE(Corner(B), qRgb(192, 192, 192));
    }

    // Every keystroke applies at once; the field is corrected into 15..28,
    // except that an empty field reads as 15 and stays empty.
    void cellSizeFollowsEachKeystroke()
    {
        TFormCros* A = fx::NewGridWindow();
        TFormCros* B = fx::NewGridWindow();
        QVERIFY(A && B && FormMain->ActiveCros() == B);
        TSpinEdit* Mas = FormMain->Mas;
        QLineEdit* field = Mas->Edit;

        struct Step {
            const char* what;
            std::function<void()> act;
            QString text;
            int cell;
        };
        const Step steps[] = {
            {"emptied", [&] { field->selectAll(); QTest::keyClick(field, Qt::Key_Backspace); }, "", 15},
            {"first digit", [&] { QTest::keyClick(field, Qt::Key_1); }, "15", 15},
            {"above the range", [&] { QTest::keyClick(field, Qt::Key_9); }, "28", 28},
            {"up at the top", [&] { Mas->UpButton->click(); }, "28", 28},
            {"below the range", [&] { QTest::keyClick(field, Qt::Key_Backspace); }, "15", 15},
            {"down at the bottom", [&] { Mas->DownButton->click(); }, "15", 15},
            {"up", [&] { Mas->UpButton->click(); }, "16", 16},
        };
        for (const Step& s : steps) {
            s.act();
            QVERIFY2(field->text() == s.text, s.what);
            QVERIFY2(B->CellWidth == s.cell && B->CellHeight == s.cell, s.what);
            QVERIFY2(B->Image->BitmapWidth() == 17 * s.cell, s.what);
        }
        QCOMPARE(A->CellWidth, DefaultCellWidth);
        QCOMPARE(A->Image->BitmapWidth(), 17 * DefaultCellWidth);

        Activate(A);
        QCOMPARE(field->text(), QStringLiteral("25"));
        QCOMPARE(B->CellWidth, 16);
        Activate(B);
        QCOMPARE(field->text(), QStringLiteral("16"));
        QCOMPARE(A->CellWidth, DefaultCellWidth);
    }

    void withoutGridWindowOnlyTheFieldIsLimited()
    {
        FormMain->ButtonSetkaClick();
        FormMain->Mas->SetText(QStringLiteral("40"));
        QCOMPARE(FormMain->Mas->Text(), QStringLiteral("28"));
        QVERIFY(!FormMain->ActiveCros());
    }
};

QTEST_MAIN(TestView)
#include "test_view.moc"
