// File > Open Recent: what joins the list (opened, saved, from the command
// line), its order and bounds, choosing an entry, a file that is gone,
// Clear, and the list kept in the settings between runs.
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "files/PuzFormat.h"
#include "files/Puzzle.h"
#include "files/gui/FileCommands.h"
#include "grid/Grid.h"
#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "platform/FileDialog.h"
#include "platform/FormStorage.h"
#include "platform/Platform.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
using quill::testing::Messages;
using quill::testing::StartApp;
using quill::testing::StopApp;

namespace {
int WindowCount()
{
    return static_cast<int>(Frame()->MdiArea->subWindowList().size());
}

// The shown slots of the submenu: their texts and tool-tips.
QStringList ShownTexts()
{
    QStringList texts;
    for (QAction* a : Frame()->RecentFileActs)
        if (a->isVisible())
            texts << a->text();
    return texts;
}

QStringList StoredKeys()
{
    auto s = FormStorage::OpenSettings();
    s->beginGroup(FormStorage::Section + QLatin1Char('/') + FormStorage::MruSection);
    return s->childKeys();
}
} // namespace

class TestRecentFiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QStringList files_;  // f0.qzl .. f9.qzl, absolute

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The newest first, from f<a> down to f<b>.
    QStringList Files(std::initializer_list<int> numbers) const
    {
        QStringList out;
        for (int n : numbers)
            out << files_[n];
        return out;
    }

private slots:
    void initTestCase()
    {
        const QString sample = quill::testing::SourceDir() + QStringLiteral("/examples/small.qzl");
        for (int i = 0; i < 10; ++i) {
            const QString path = Path(QStringLiteral("f%1.qzl").arg(i));
            QVERIFY(QFile::copy(sample, path));
            files_ << path;
        }
    }

    void cleanup()
    {
        StopApp();
        FileDialog::SetHook({});
    }

    void newestFirstEightAtMostEachOnce()
    {
        StartApp();
        QVERIFY(!Frame()->RecentMenu->menuAction()->isEnabled());
        QVERIFY(ShownTexts().isEmpty());

        Frame()->Files->OpenFiles(files_);
        QCOMPARE(Frame()->RecentFiles(), Files({9, 8, 7, 6, 5, 4, 3, 2}));
        QVERIFY(Frame()->RecentMenu->menuAction()->isEnabled());
        QCOMPARE(ShownTexts().first(), QStringLiteral("&1 f9.qzl"));
        QCOMPARE(ShownTexts().last(), QStringLiteral("&8 f2.qzl"));
        QCOMPARE(Frame()->RecentFileActs[0]->toolTip(), QDir::toNativeSeparators(files_[9]));
        QCOMPARE(Frame()->RecentFileActs[0]->statusTip(), QDir::toNativeSeparators(files_[9]));

        // Opened again it moves to the front; a relative name is kept absolute.
        Frame()->Files->OpenFiles({files_[4]});
        QCOMPARE(Frame()->RecentFiles(), Files({4, 9, 8, 7, 6, 5, 3, 2}));
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        Frame()->Files->OpenFiles({QStringLiteral("f0.qzl")});
        QDir::setCurrent(cwd);
        QCOMPARE(Frame()->RecentFiles(), Files({0, 4, 9, 8, 7, 6, 5, 3}));

        // File > Open and Save as add theirs; a name with '&' keeps it shown.
        FileDialog::SetHook([this](const FileDialog&) -> std::optional<QString> { return files_[1]; });
        Frame()->Action("file.open")->trigger();
        QCOMPARE(Frame()->RecentFiles().first(), files_[1]);
        const QString saved = Path(QStringLiteral("Q&A.qzl"));
        FileDialog::SetHook([saved](const FileDialog&) -> std::optional<QString> { return saved; });
        Frame()->Action("file.new")->trigger();
        Frame()->Action("file.saveAs")->trigger();
        QCOMPARE(Frame()->RecentFiles(), QStringList({saved}) + Files({1, 0, 4, 9, 8, 7, 6}));
        QCOMPARE(ShownTexts().first(), QStringLiteral("&1 Q&&A.qzl"));
        QVERIFY(Messages().isEmpty());

        // Opens that fail add nothing.
        const QString junk = Path(QStringLiteral("junk.qzl"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a crossword");
        f.close();
        const QStringList before = Frame()->RecentFiles();
        Frame()->Files->OpenFiles({junk, Path(QStringLiteral("missing.qzl"))});
        QCOMPARE(Messages().size(), 2);
        QCOMPARE(Frame()->RecentFiles(), before);
    }

    void choosingAnEntryOpensItAsOpenDoes()
    {
        // A .puz opens untitled, as Open opens it.
        auto g = std::make_unique<Grid>();
        g->ColCount = 5;
        g->RowCount = 5;
        quill::testing::DrawRows(*g, {"CATS.", "A#A#.", "TATER", "S#E#.", "....."});
        const std::vector<std::uint8_t> bytes = WritePuz(*g, PuzzleInfo{}, Entries(*g));
        const QString puz = Path(QStringLiteral("p.puz"));
        QFile f(puz);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        f.close();

        StartApp();
        Frame()->Files->OpenFiles({files_[0], puz, files_[1]});
        Frame()->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCOMPARE(WindowCount(), 0);

        Frame()->RecentFileActs[2]->trigger();  // f0
        QCOMPARE(WindowCount(), 1);
        QCOMPARE(Frame()->ActiveView()->document().title(), files_[0]);
        QCOMPARE(Frame()->RecentFiles(), QStringList({files_[0], files_[1], puz}));

        Frame()->RecentFileActs[2]->trigger();  // p.puz
        QCOMPARE(WindowCount(), 2);
        QVERIFY(Frame()->ActiveView()->document().title().startsWith(QStringLiteral("New crossword")));
        QCOMPARE(Frame()->ActiveView()->grid().ColCount, 5);
        QVERIFY(Messages().isEmpty());

        // A file that is gone leaves the list, with a message naming it.
        const QString gone = Path(QStringLiteral("gone.qzl"));
        QVERIFY(QFile::copy(files_[2], gone));
        Frame()->Files->OpenFiles({gone});
        QVERIFY(QFile::remove(gone));
        const int windows = WindowCount();
        Frame()->RecentFileActs[0]->trigger();
        QCOMPARE(WindowCount(), windows);
        QCOMPARE(Messages().size(), 1);
        QVERIFY2(Messages().first().Text.contains(gone), qPrintable(Messages().first().Text));
        QCOMPARE(Frame()->RecentFiles(), QStringList({puz, files_[0], files_[1]}));
    }

    void keptBetweenRunsUntilCleared()
    {
        StartApp();
        Frame()->Files->OpenFiles(Files({2, 1, 0}));
        StopApp();
        StartApp({}, true);
        QCOMPARE(Frame()->RecentFiles(), Files({0, 1, 2}));
        QCOMPARE(ShownTexts(), QStringList({"&1 f0.qzl", "&2 f1.qzl", "&3 f2.qzl"}));
        QCOMPARE(StoredKeys(), QStringList({"File0", "File1", "File2"}));

        Frame()->Action("file.clearRecent")->trigger();
        QVERIFY(Frame()->RecentFiles().isEmpty());
        QVERIFY(ShownTexts().isEmpty());
        QVERIFY(!Frame()->RecentMenu->menuAction()->isEnabled());
        StopApp();
        StartApp({}, true);
        QVERIFY(Frame()->RecentFiles().isEmpty());
        QVERIFY(StoredKeys().isEmpty());

        // A hand-edited list: repeats and empty values dropped, eight at most.
        StopApp();
        {
            auto s = FormStorage::OpenSettings();
            s->beginGroup(FormStorage::Section + QLatin1Char('/') + FormStorage::MruSection);
            const QStringList stored = {files_[0], files_[0], QString(), files_[1], files_[2], files_[3],
                                        files_[4], files_[5], files_[6], files_[7], files_[8]};
            for (int i = 0; i < stored.size(); ++i)
                s->setValue(QStringLiteral("File%1").arg(i), stored[i]);
        }
        StartApp({}, true);
        QCOMPARE(Frame()->RecentFiles(), Files({0, 1, 2, 3, 4, 5, 6, 7}));
    }
};

QTEST_MAIN(TestRecentFiles)
#include "test_recent_files.moc"
