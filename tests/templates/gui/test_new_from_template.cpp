// File > New from template: the dialog's choice opens a window holding the
// pattern, unmodified, laid out for its size; New keeps its blocked grid.
#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QUndoStack>
#include <QtTest>

#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "platform/SpinEdit.h"
#include "shell/MainWindow.h"
#include "templates/GridTemplates.h"
#include "templates/gui/NewFromTemplate.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

class TestNewFromTemplate : public QObject {
    Q_OBJECT
    QAction* Action() const { return fx::Frame()->Action("file.newFromTemplate"); }

private slots:
    void init() { fx::StartApp(); }
    void cleanup()
    {
        NewFromTemplateDialog::ModalHook = {};
        fx::StopApp();
    }

    void patternOpensAsChosen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cols");  // typed for the empty grid
        QTest::addColumn<QSize>("size");
        QTest::newRow("empty 9 x 7") << "Empty" << "9" << QSize(9, 7);
        QTest::newRow("American 21") << "American 21 x 21 (1)" << "" << QSize(21, 21);
        QTest::newRow("British 13") << "British 13 x 13" << "" << QSize(13, 13);
    }

    void patternOpensAsChosen()
    {
        QFETCH(QString, name);
        QFETCH(QString, cols);
        QFETCH(QSize, size);
        QAction* a = Action();
        QVERIFY(a);
        QCOMPARE(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
        const GridTemplate* chosen = nullptr;
        NewFromTemplateDialog::ModalHook = [&](NewFromTemplateDialog& d) {
            const auto found = d.Patterns->findItems(name, Qt::MatchExactly);
            if (found.isEmpty())
                return int(QDialog::Rejected);
            d.Patterns->setCurrentItem(found.first());
            if (!cols.isEmpty()) {
                d.Columns->SetText(cols);
                d.Rows->SetText(QStringLiteral("7"));
            }
            chosen = &d.Chosen();
            // The preview shows what the window will hold.
            [&] { QCOMPARE(QSize(d.PreviewGrid().ColCount, d.PreviewGrid().RowCount), size); }();
            return int(QDialog::Accepted);
        };
        a->trigger();
        QVERIFY(chosen);
        GridView* W = fx::Frame()->ActiveView();
        QVERIFY(W);
        QCOMPARE(QSize(W->grid().ColCount, W->grid().RowCount), size);
        QCOMPARE(W->Image->BitmapWidth(), size.width() * W->CellWidth);
        QVERIFY(!W->document().isModified());
        QVERIFY(W->document().title().startsWith(QStringLiteral("New crossword (")));
        for (int y = 0; y < W->grid().RowCount; ++y)
            for (int x = 0; x < W->grid().ColCount; ++x) {
                const bool blocked = !chosen->Sized() && chosen->Rows[y][x] == '#';
                QCOMPARE(W->grid().GetA(x, y), std::uint8_t(blocked ? 0 : Blank));
            }
        QVERIFY(W->grid().Get(0, 0) == 1 || chosen->Rows[0][0] == '#');
        // Undo has nothing to take back: the pattern is the grid's start.
        QVERIFY(!W->document().undoStack()->canUndo());
    }

    void cancelOpensNothing()
    {
        NewFromTemplateDialog::ModalHook = [](NewFromTemplateDialog&) { return int(QDialog::Rejected); };
        Action()->trigger();
        QVERIFY(fx::Frame()->MdiArea->subWindowList().isEmpty());
        // New keeps its blocked grid.
        GridView* W = fx::NewGridWindow();
        QCOMPARE(W->grid().GetA(3, 3), std::uint8_t(0));
    }
};

QTEST_MAIN(TestNewFromTemplate)
#include "test_new_from_template.moc"
