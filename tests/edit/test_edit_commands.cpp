// The edit commands on the active window: the clipboard in both forms,
// flips and rotations of a block and of the grid, Mirror, symmetric
// painting and black squares.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

#include <functional>

#include "document/Clipboard.h"
#include "document/GridDocument.h"
#include "grid/Symmetry.h"
#include "gridwindow/GridView.h"
#include "platform/Canvas.h"
#include "edit/EditCommands.h"
#include "edit/MirrorDialog.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;

namespace {

// Rows of the grid as shown: '#' blocked, '.' empty, the letter, lower
// case for a fixed one.
QStringList Shown(const GridView* W, int x1, int y1, int x2, int y2)
{
    QStringList rows;
    for (int y = y1; y <= y2; ++y) {
        QString row;
        for (int x = x1; x <= x2; ++x) {
            const std::uint8_t a = W->grid().GetA(x, y);
            QChar c = a == 0 ? QChar('#') : a == Blank ? QChar('.') : QChar(a);
            row += W->grid().IsFixed(x, y) ? c.toLower() : c;
        }
        rows << row;
    }
    return rows;
}

void Mark(GridView* W, int c1, int r1, int c2, int r2)
{
    Frame()->Action("mode.selection")->trigger();
    const int s = W->CellWidth;
    W->ImageMouseDown(MouseButton::Left, c1 * s + 3, r1 * s + 3);
    MouseButtons held;
    held.Left = true;
    W->ImageMouseMove(held, c2 * s + 3, r2 * s + 3);
    W->ImageMouseUp(MouseButton::Left);
}

void SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

class TestEditCommands : public QObject {
    Q_OBJECT
    GridView* W = nullptr;

private slots:
    void initTestCase() { testing::StartApp(); }
    void cleanupTestCase() { testing::StopApp(); }

    void init()
    {
        W = testing::NewGridWindow();
        QVERIFY(W);
        // 17 x 17: an L of letters at the top left, one fixed.
        testing::DrawRows(*W, {"AB#", "C##", "D##"});
        W->grid().Fixed[1][0] = 1;
        W->RenumberAll();
    }
    void cleanup()
    {
        MirrorDialog::ModalHook = {};
        Frame()->Tools->setSymmetry(Symmetry::None);
        Frame()->Action("mode.paint")->trigger();
        W->document().markSaved();
        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Copy puts both forms on the clipboard; a paste of the private form
    // keeps the fixed mark, floats at the selection and drops where it lies.
    void copyAndPasteKeepFixedMarks()
    {
        Mark(W, 0, 0, 1, 1);
        Frame()->Action("edit.copy")->trigger();
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime->hasFormat(QString::fromLatin1(CellsMimeType)));
        QCOMPARE(mime->text(), QStringLiteral("AB\nC#\n"));

        Mark(W, 5, 6, 5, 6);
        Frame()->Action("edit.paste")->trigger();
        QVERIFY(W->grid().SelActive && W->grid().SelFloating);
        QCOMPARE(QRect(QPoint(W->grid().SelMinX(), W->grid().SelMinY()), QPoint(W->grid().SelMaxX(), W->grid().SelMaxY())),
                 QRect(5, 6, 2, 2));
        QCOMPARE(Shown(W, 5, 6, 6, 7), QStringList({"Ab", "C#"}));
        Frame()->Action("mode.paint")->trigger();  // drops it
        QVERIFY(!W->grid().SelActive);
        QCOMPARE(Shown(W, 5, 6, 6, 7), QStringList({"Ab", "C#"}));
        QCOMPARE(Shown(W, 0, 0, 1, 1), QStringList({"Ab", "C#"}));
    }

    // Text as another program writes it: no marks; lower case comes in as
    // letters; pasted in Paint mode at the top left of the visible part, it
    // switches to Selection mode. Text that is no grid pastes nothing.
    void pasteTextFromElsewhere()
    {
        W->ScrollArea->resize(100, 100);
        W->ScrollArea->horizontalScrollBar()->setValue(2 * W->CellWidth + 1);
        W->ScrollArea->verticalScrollBar()->setValue(W->CellHeight);
        const int x = W->ScrollArea->horizontalScrollBar()->value() > 2 * W->CellWidth ? 3 : 2;
        const int y = W->ScrollArea->verticalScrollBar()->value() / W->CellHeight;

        SetClipboardText(QStringLiteral("x.\r\n#Y\r\n"));
        Frame()->Action("edit.paste")->trigger();
        QCOMPARE(Frame()->Tools->mode(), EditMode::Selection);
        QCOMPARE(QPoint(W->grid().SelMinX(), W->grid().SelMinY()), QPoint(x, y));
        QCOMPARE(Shown(W, x, y, x + 1, y + 1), QStringList({"X.", "#Y"}));

        // Text that is no grid pastes nothing and says why.
        const int steps = W->document().undoStack()->count();
        const std::pair<QString, QString> bad[] = {{QStringLiteral("AB\nC\n"), QStringLiteral("line 2")},
                                                   {QStringLiteral("A\u00c9\n"), QStringLiteral("\u00c9")},
                                                   {QString(), QStringLiteral("clipboard")}};
        for (const auto& [text, why] : bad) {
            testing::ClearMessages();
            SetClipboardText(text);
            Frame()->Action("edit.paste")->trigger();
            QCOMPARE(W->document().undoStack()->count(), steps);
            QCOMPARE(testing::Messages().size(), 1);
            QVERIFY2(testing::Messages().first().Text.contains(why), qPrintable(testing::Messages().first().Text));
        }
    }

    // Cut copies and leaves the selection empty; a block larger than the
    // grid is cut to fit.
    void cutAndOversizedPaste()
    {
        Mark(W, 0, 0, 0, 2);
        Frame()->Action("edit.cut")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("A\nC\nD\n"));
        QCOMPARE(Shown(W, 0, 0, 1, 2), QStringList({"#b", "##", "##"}));

        QString wide;
        for (int r = 0; r < 3; ++r)
            wide += QString(20, QChar('Q')) + QChar('\n');
        SetClipboardText(wide);
        testing::ClearMessages();
        Frame()->Action("edit.paste")->trigger();
        QCOMPARE(W->grid().SelMaxX() - W->grid().SelMinX() + 1, 17);
        QCOMPARE(W->grid().SelMinX(), 0);
        QCOMPARE(testing::Messages().size(), 1);  // what did not fit is said
        QVERIFY2(testing::Messages().first().Text.contains(QStringLiteral("20 x 3, larger than")),
                 qPrintable(testing::Messages().first().Text));
    }

    void turnTheGrid_data()
    {
        QTest::addColumn<int>("turn");  // 0 flip h, 1 flip v, 2 +90, 3 -90
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("corner");  // around the moved L
        QTest::addColumn<QPoint>("at");
        QTest::newRow("flip horizontal") << 0 << QSize(17, 6) << QStringList({"#bA", "##C", "##D"}) << QPoint(14, 0);
        QTest::newRow("flip vertical") << 1 << QSize(17, 6) << QStringList({"D##", "C##", "Ab#"}) << QPoint(0, 3);
        QTest::newRow("rotate +90") << 2 << QSize(6, 17) << QStringList({"DCA", "##b", "###"}) << QPoint(3, 0);
        QTest::newRow("rotate -90") << 3 << QSize(6, 17) << QStringList({"###", "b##", "ACD"}) << QPoint(0, 14);
    }

    // Without a selection the whole grid turns; a rotation swaps the sides
    // and the window follows the new size.
    void turnTheGrid()
    {
        QFETCH(int, turn);
        QFETCH(QSize, size);
        QFETCH(QStringList, corner);
        QFETCH(QPoint, at);
        W->grid().ColCount = 17;
        W->grid().RowCount = 6;
        W->ReMake();
        switch (turn) {
        case 0: Frame()->Action("edit.flipHorizontal")->trigger(); break;
        case 1: Frame()->Action("edit.flipVertical")->trigger(); break;
        case 2: Frame()->Action("edit.rotateRight")->trigger(); break;
        case 3: Frame()->Action("edit.rotateLeft")->trigger(); break;
        }
        QCOMPARE(QSize(W->grid().ColCount, W->grid().RowCount), size);
        QCOMPARE(W->Image->BitmapWidth(), size.width() * W->CellWidth);
        QVERIFY(W->windowTitle().contains(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        QCOMPARE(Shown(W, at.x(), at.y(), at.x() + 2, at.y() + 2), corner);
    }

    // A floating block turns where it lies, keeping its top left; one that
    // would not fit after a rotation stays as it is.
    void turnABlock()
    {
        Mark(W, 0, 0, 1, 2);
        Frame()->Action("edit.rotateRight")->trigger();
        QCOMPARE(QRect(QPoint(W->grid().SelMinX(), W->grid().SelMinY()), QPoint(W->grid().SelMaxX(), W->grid().SelMaxY())),
                 QRect(0, 0, 3, 2));
        QCOMPARE(Shown(W, 0, 0, 2, 2), QStringList({"DCA", "##b", "###"}));
        Frame()->Action("edit.flipHorizontal")->trigger();
        QCOMPARE(Shown(W, 0, 0, 2, 1), QStringList({"ACD", "b##"}));

        Frame()->Action("mode.paint")->trigger();
        W->grid().ColCount = 17;
        W->grid().RowCount = 5;
        W->ReMake();
        Mark(W, 0, 0, 5, 0);
        const QStringList before = Shown(W, 0, 0, 5, 0);
        Frame()->Action("edit.rotateLeft")->trigger();  // 6 tall: no room
        QCOMPARE(Shown(W, 0, 0, 5, 0), before);
        QCOMPARE(W->grid().SelMaxY(), 0);
    }

    // Gestures end in the document: it announces the cells a mark, a drag,
    // a turn, a paste or an undo changed, and the picture then is the one
    // drawn afresh from the grid.
    void gesturesAnnounceTheirCells()
    {
        CellSet seen;
        QObject guard;
        connect(&W->document(), &GridDocument::cellsChanged, &guard, [&seen](const CellSet& c) {
            seen.all = seen.all || c.all;
            for (int x = 0; x < RingSide; ++x)
                for (int y = 0; y < RingSide; ++y)
                    seen.cells[x][y] = seen.cells[x][y] || c.cells[x][y];
        });
        const int s = W->CellWidth;
        const struct {
            const char* name;
            std::function<void()> act;
            QRect cells;  // announced at least
        } steps[] = {
            {"mark", [&] { Mark(W, 0, 0, 1, 2); }, QRect(0, 0, 2, 3)},
            {"drag", [&] {
                 MouseButtons held;
                 held.Left = true;
                 W->ImageMouseDown(MouseButton::Left, s / 2, s / 2);
                 W->ImageMouseMove(held, 3 * s + s / 2, s / 2);
                 W->ImageMouseUp(MouseButton::Left);
             }, QRect(0, 0, 5, 3)},
            {"flip block", [] { Frame()->Action("edit.flipHorizontal")->trigger(); }, QRect(3, 0, 2, 3)},
            {"rotate block", [] { Frame()->Action("edit.rotateRight")->trigger(); }, QRect(3, 0, 3, 3)},
            {"flip grid", [&] {
                 Frame()->Action("mode.paint")->trigger();
                 seen = {};
                 Frame()->Action("edit.flipVertical")->trigger();
             }, QRect(3, 14, 3, 3)},
            {"paste", [&] {
                 Mark(W, 3, 14, 5, 16);
                 Frame()->Action("edit.copy")->trigger();
                 Mark(W, 8, 8, 8, 8);
                 seen = {};
                 Frame()->Action("edit.paste")->trigger();
             }, QRect(8, 8, 3, 3)},
            {"undo", [&] { W->document().undoStack()->undo(); }, QRect(8, 9, 3, 2)},
        };
        for (const auto& step : steps) {
            seen = {};
            step.act();
            for (int x = step.cells.left(); x <= step.cells.right(); ++x)
                for (int y = step.cells.top(); y <= step.cells.bottom(); ++y)
                    QVERIFY2(seen.Has(x, y), qPrintable(QStringLiteral("%1: (%2, %3)").arg(step.name).arg(x).arg(y)));
            const QImage drawn = W->Image->Bitmap().copy();
            W->RenumberAll();
            QVERIFY2(drawn == W->Image->Bitmap(), step.name);
        }
    }

    void mirror()
    {
        MirrorDialog::ModalHook = [](MirrorDialog& d) {
            // The paint symmetry is offered first.
            if (d.Choice() != Symmetry::TopBottom)
                return int(QDialog::Rejected);
            return int(QDialog::Accepted);
        };
        Frame()->Tools->setSymmetry(Symmetry::TopBottom);
        Frame()->Action("edit.mirror")->trigger();
        QVERIFY(IsSymmetric(W->grid(), Symmetry::TopBottom));
        QCOMPARE(Shown(W, 0, 14, 0, 16), QStringList({".", ".", "."}));

        MirrorDialog::ModalHook = [](MirrorDialog&) { return int(QDialog::Rejected); };
        const int steps = W->document().undoStack()->count();
        Frame()->Action("edit.mirror")->trigger();
        QCOMPARE(W->document().undoStack()->count(), steps);
    }

    // A paint stroke paints each cell's partner in the same step.
    void symmetricPainting()
    {
        Frame()->Tools->setSymmetry(Symmetry::Rotate180);
        const int steps = W->document().undoStack()->count();
        W->ImageMouseDown(MouseButton::Left, 5 * 25 + 3, 4 * 25 + 3);
        MouseButtons held;
        held.Left = true;
        W->ImageMouseMove(held, 6 * 25 + 3, 4 * 25 + 3);
        W->ImageMouseUp(MouseButton::Left);
        QCOMPARE(Shown(W, 10, 12, 11, 12), QStringList({".."}));
        QCOMPARE(W->document().undoStack()->count(), steps + 1);
        W->document().undoStack()->undo();
        QCOMPARE(Shown(W, 10, 12, 11, 12), QStringList({"##"}));
        QCOMPARE(Shown(W, 5, 4, 6, 4), QStringList({"##"}));
    }

    // Blocked cells outside the shape are white unless black squares are on.
    void blackSquares()
    {
        const QImage& pic = W->Image->Bitmap();
        const QPoint outside(10 * 25 + 12, 10 * 25 + 12);
        QCOMPARE(pic.pixel(outside), clWhite);
        Frame()->Edit->SetBlackSquares(true);
        QVERIFY(W->grid().BlackSquares);
        QVERIFY(W->document().isModified());
        QCOMPARE(W->Image->Bitmap().pixel(outside), clBlack);
        W->document().undoStack()->undo();
        QVERIFY(!W->grid().BlackSquares);
        QCOMPARE(W->Image->Bitmap().pixel(outside), clWhite);
    }
};

QTEST_MAIN(TestEditCommands)
#include "test_edit_commands.moc"
