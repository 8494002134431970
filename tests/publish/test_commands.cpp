// File > Export..., Print... and Print preview...: on the File menu, only
// with a grid window, and the preview paints the active puzzle.
#include <QApplication>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QtTest>

#include <QDir>

#include "gridwindow/GridView.h"
#include "publish/PublishCommands.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { fx::StartApp(); }
    void cleanup() { fx::StopApp(); }
    void onFileMenuWithAGrid();
    void previewShowsTwoPages();
    void exportStartsBesideThePuzzle();
};

void TestCommands::onFileMenuWithAGrid()
{
    const QList<QAction*> file = Frame()->FileMenu->actions();
    for (QAction* a : {Frame()->Action("file.export"), Frame()->Action("file.print"), Frame()->Action("file.printPreview")}) {
        QVERIFY(file.contains(a));
        QVERIFY(!a->isEnabled());
    }
    Frame()->Action("file.new")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(Frame()->ActiveView());
    for (QAction* a : {Frame()->Action("file.export"), Frame()->Action("file.print"), Frame()->Action("file.printPreview")})
        QVERIFY(a->isEnabled());
}

void TestCommands::previewShowsTwoPages()
{
    Frame()->Action("file.new")->trigger();
    QCoreApplication::processEvents();
    GridView* W = Frame()->ActiveView();
    QVERIFY(W);
    int pages = -1;
    // The preview is modal: look at it from the event loop, then close it.
    QTimer::singleShot(200, [&] {
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            if (auto* view = d->findChild<QPrintPreviewWidget*>())
                pages = view->pageCount();
            d->reject();
        }
    });
    Frame()->Action("file.printPreview")->trigger();
    QCOMPARE(pages, 2);
}

void TestCommands::exportStartsBesideThePuzzle()
{
    QCOMPARE(ExportStartPath(QString()), QString());
    const QString dir = QDir(QStringLiteral("/some/folder")).absolutePath();
    QCOMPARE(ExportStartPath(dir + QStringLiteral("/puzzle.one.qzl")), dir + QStringLiteral("/puzzle.one"));
    QCOMPARE(ExportStartPath(QStringLiteral("rel.puz")), QDir::current().filePath(QStringLiteral("rel")));
}

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
