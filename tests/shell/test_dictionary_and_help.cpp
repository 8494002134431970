// The word list: where start-up finds it, Settings > Word lists... (choose,
// a bad choice, back to the search, kept between runs), and the Help menu.
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <optional>

#include "dictionary/Definitions.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "dictionary/gui/WordActions.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "dictionary/gui/DictionaryDialog.h"
#include "dictionary/gui/WordListManager.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
using quill::testing::FrameWords;
using quill::testing::Messages;
using quill::testing::StartApp;
using quill::testing::StopApp;

namespace {
// Makes the parent folders first, because QFile::open creates a file but not the folders above it.
// The file is flushed and closed when f goes out of scope, so the caller can load it straight
// away. The absolute path returned can be compared with DictionaryInUse.
QString Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed or short write ends the whole run through qFatal. QVERIFY is no use here: it leaves
    // with a bare return, which a function returning QString cannot have.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return QFileInfo(path).absoluteFilePath();
}

// Answers the next file dialog with path and keeps what it was shown.
struct Picked {
    QString Preset;
    QString Filter;
};
// The hook runs after this function has returned, so it captures path by value and writes to a
// static, to which the returned reference stays valid. All calls share this one record: read it
// after the click that opens the dialog and before the next call empties it.
const Picked& AnswerFileDialog(const QString& path)
{
    static Picked seen;
    seen = {};
    FileDialog::SetHook([path](const FileDialog& d) -> std::optional<QString> {
        seen = {d.FileName, d.Filter};
        return path;
    });
    return seen;
}

// The two lists differ in size, so WordCount alone tells which is loaded. Three-letter words
// matter too: CAT and DOG make Count(3) 2, while of the second list only EMU adds to it, HOUSE and
// WATER having five letters.
const QByteArray TwoWords = "CAT / an animal\r\nDOG / another\r\n";
const QByteArray ThreeWords = "HOUSE / a home\r\nWATER / a drink\r\nEMU / a bird\r\n";

QString Definition(const char* word)
{
    return QString::fromUtf8(FrameWords().DefinitionOf(word));
}
} // namespace

// Each test starts the application itself, because the dictionary argument and the files prepared
// on disk differ. A test that needs a second run calls StartApp again, and cleanup() stops the
// last one.
class TestDictionaryAndHelp : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Written once and shared by the tests, so no test may change or remove them; one that needs a
    // list to vanish or to be faulty writes its own.
    QString a_, b_;  // two good lists: two words and three
    QString oldCwd_;
    // Empty when the variable was not set at all, which differs from set to an empty value;
    // cleanup() needs the difference to choose between qputenv and qunsetenv.
    std::optional<QByteArray> oldXdg_;

private slots:
    void initTestCase()
    {
        a_ = Write(dir_.filePath("a/dic.txt"), TwoWords);
        b_ = Write(dir_.filePath("b/words.txt"), ThreeWords);
        oldCwd_ = QDir::currentPath();
        if (qEnvironmentVariableIsSet("XDG_DATA_HOME"))
            oldXdg_ = qgetenv("XDG_DATA_HOME");
    }

    // Runs after each test, also after one that failed half-way, so no test has to undo its own
    // changes of folder or environment. The application stops first, while the settings it ran
    // with still hold.
    void cleanup()
    {
        StopApp();
        QDir::setCurrent(oldCwd_);
        if (oldXdg_)
            qputenv("XDG_DATA_HOME", *oldXdg_);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    // The start list at its default searches: the working folder, then the
    // user's data folder; with neither (nor an installed list beside the
    // test program) the error names every place and the program runs on.
    void startUpSearchesTheUsualPlaces_data()
    {
        QTest::addColumn<bool>("inWorkingFolder");
        QTest::addColumn<bool>("inDataFolder");
        // Relative to the test's root folder; empty means that no list turns up. The first row
        // puts a list in both places, so it checks the order and not just that the working folder
        // is searched.
        QTest::addColumn<QString>("found");
        QTest::newRow("working folder first") << true << true << "work/dic.txt";
        QTest::newRow("user's data folder") << false << true << "data/Quillory/dic.txt";
        QTest::newRow("none") << false << false << "";
    }

    void startUpSearchesTheUsualPlaces()
    {
        QFETCH(bool, inWorkingFolder);
        QFETCH(bool, inDataFolder);
        QFETCH(QString, found);
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("work"));
        if (inWorkingFolder)
            Write(root.filePath("work/dic.txt"), TwoWords);
        if (inDataFolder)
            Write(root.filePath("data/Quillory/dic.txt"), ThreeWords);
        // Folder and variable must be set before StartApp, which does the search. Afterwards 2
        // words prove the working folder's list and 3 the data folder's.
        QDir::setCurrent(root.filePath("work"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));

        StartApp(QStringLiteral("dic.txt"));
        if (!found.isEmpty()) {
            QCOMPARE(Frame()->Lists->DictionaryInUse, root.filePath(found));
            QCOMPARE(FrameWords().WordCount, inWorkingFolder ? 2 : 3);
            QVERIFY(Messages().isEmpty());
            return;
        }
        QCOMPARE(FrameWords().WordCount, 0);
        QVERIFY(Frame()->Lists->DictionaryInUse.isEmpty());
        QVERIFY(Frame()->isVisible());
        QCOMPARE(Messages().size(), 1);
        const auto& m = Messages().first();
        QCOMPARE(m.Icon, static_cast<int>(platform::MsgIcon::Error));
        // cleanPath folds the ".." away, since the message is searched for the text as it stands:
        // /build/bin/../share/quillory/dic.txt becomes /build/share/quillory/dic.txt.
        const QString installed =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillory/dic.txt"));
        for (const QString& place : {root.filePath("work/dic.txt"), root.filePath("data/Quillory/dic.txt"), installed})
            QVERIFY2(m.Text.contains(QStringLiteral("\n  ") + place), qPrintable(m.Text));
        QVERIFY2(m.Text.contains(QStringLiteral("no words to fill with")), qPrintable(m.Text));
    }

    // Never use this word writes score 0 to the personal list, which goes
    // first and counts at once; the minimum score leaves words out of Smart.
    void personalListAndMinimumScoreCountAtOnce()
    {
        // The personal list lies under XDG_DATA_HOME, so a fresh folder set before StartApp gives
        // the test an empty one and keeps the user's own file out of it.
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        StartApp(a_);
        QCOMPARE(FrameWords().FillWords().Count(3), 2);
        QVERIFY(Frame()->Lists->Actions().NeverUse(Frame(), QStringLiteral("CAT")));
        QFile personal(data.filePath(QStringLiteral("Quillory/personal.txt")));
        QVERIFY(personal.open(QIODevice::ReadOnly));
        QCOMPARE(personal.readAll(), QByteArray("CAT;0\n"));
        QCOMPARE(FrameWords().Lists.ScoreOf("CAT"), 0);
        QCOMPARE(FrameWords().FillWords().Count(3), 1);
        QCOMPARE(FrameWords().WordCount, 2);  // Easy, Normal and Hard keep the word
        QCOMPARE(Frame()->Lists->DictionaryInUse, a_);

        DictionaryDialog d(*Frame()->Lists, Frame());
        QVERIFY2(d.ListsLabel->text().contains(QDir::toNativeSeparators(personal.fileName())),
                 qPrintable(d.ListsLabel->text()));
        QCOMPARE(d.MinimumBox->value(), DefaultMinimumScore);
        d.MinimumBox->setValue(60);  // above DOG's 50
        // CAT is out by its score of 0 and DOG's 50 lies below 60, so no three-letter word is
        // left. Putting the default back brings in DOG again but not CAT.
        QCOMPARE(FrameWords().FillWords().Count(3), 0);
        QCOMPARE(WordListManager::MinimumScore(), 60);
        d.MinimumBox->setValue(DefaultMinimumScore);
        QCOMPARE(FrameWords().FillWords().Count(3), 1);

        // An added list goes after the personal one and before the list in
        // use; its default score counts, and unchecked it is not used.
        AnswerFileDialog(b_);
        d.AddButton->click();
        QCOMPARE(d.AddedView->count(), 1);
        QCOMPARE(FrameWords().Lists.ListCount(), 3);
        QCOMPARE(FrameWords().Lists.ScoreOf("EMU"), DefaultListScore);
        QCOMPARE(FrameWords().FillWords().Count(3), 2);  // EMU and DOG; CAT is banned
        d.ScoreBox->setValue(10);
        // setValue does not emit editingFinished, which a QSpinBox sends when the user presses
        // Enter or leaves the box, so the test emits it as the end of the typing.
        emit d.ScoreBox->editingFinished();
        QCOMPARE(FrameWords().Lists.ScoreOf("EMU"), 10);
        QCOMPARE(FrameWords().FillWords().Count(3), 1);
        d.AddedView->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(FrameWords().Lists.ListCount(), 2);
        // -1 means that no list in use holds the word, unlike 0, which means held but banned. The
        // entry itself stays in AddedLists with Enabled false until Remove takes it out.
        QCOMPARE(FrameWords().Lists.ScoreOf("EMU"), -1);
        QCOMPARE(WordListManager::AddedLists().size(), std::size_t{1});
        QVERIFY(!WordListManager::AddedLists()[0].Enabled);
        d.RemoveButton->click();
        QVERIFY(WordListManager::AddedLists().empty());
        QVERIFY(Messages().isEmpty());
    }

    void choosingAListTakesEffectAndIsRemembered()
    {
        StartApp(a_);
        QCOMPARE(FrameWords().WordCount, 2);
        {
            DictionaryDialog d(*Frame()->Lists, Frame());
            QCOMPARE(d.PathLabel->text(), QDir::toNativeSeparators(a_));
            QCOMPARE(d.CountLabel->text(), QStringLiteral("2"));
            QVERIFY(!d.DefaultButton->isEnabled());

            const Picked& seen = AnswerFileDialog(b_);
            d.ChooseButton->click();
            QCOMPARE(seen.Preset, a_);
            QVERIFY(seen.Filter.contains(QStringLiteral("*.txt")) && seen.Filter.contains(QStringLiteral("(*)")));
            QVERIFY(Messages().isEmpty());
            QCOMPARE(FrameWords().WordCount, 3);
            QCOMPARE(Definition("HOUSE"), QStringLiteral("a home"));
            QVERIFY(Definition("CAT").isEmpty());
            QCOMPARE(Frame()->Lists->DictionaryInUse, b_);
            QCOMPARE(d.PathLabel->text(), QDir::toNativeSeparators(b_));
            QCOMPARE(d.CountLabel->text(), QStringLiteral("3"));
            QVERIFY2(d.NoteLabel->text().contains(QStringLiteral("next fill")), qPrintable(d.NoteLabel->text()));
            QVERIFY(d.DefaultButton->isEnabled());
        }

        // The choice outranks the dictionary the start-up is given.
        StopApp();
        // With true the start takes over what the last run remembered, so b_ is expected although
        // a_ is given. A start without it begins with no choice: this test ends with b_ chosen,
        // and the next ones still come up with a_.
        StartApp(a_, true);
        QVERIFY(Messages().isEmpty());
        QCOMPARE(Frame()->Lists->DictionaryInUse, b_);
        QCOMPARE(FrameWords().WordCount, 3);

        {
            DictionaryDialog d(*Frame()->Lists, Frame());
            d.DefaultButton->click();
            QCOMPARE(Frame()->Lists->DictionaryInUse, a_);
            QCOMPARE(FrameWords().WordCount, 2);
            QVERIFY(!d.DefaultButton->isEnabled());
        }
        StopApp();
        // The default button must forget the choice and not just load a_ for the moment; a restart
        // that takes over remembered settings shows the difference.
        StartApp(a_, true);
        QCOMPARE(Frame()->Lists->DictionaryInUse, a_);
        QVERIFY(WordListManager::ChosenDictionary().isEmpty());

        // The same through the menu: Settings > Dictionary... opens the dialog.
        AnswerFileDialog(b_);
        bool opened = false;
        // trigger() below does not return while the modal dialog is open, so the work inside it is
        // queued first; the zero timer fires in the dialog's own event loop. reject() then ends
        // that loop, without which the test would hang.
        QTimer::singleShot(0, [&opened] {
            if (auto* d = qobject_cast<DictionaryDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                d->ChooseButton->click();
                d->reject();
            }
        });
        Frame()->Action("settings.wordLists")->trigger();
        QVERIFY(opened);
        QCOMPARE(Frame()->Lists->DictionaryInUse, b_);
        QCOMPARE(FrameWords().WordCount, 3);
    }

    // A list that cannot be used is named with the reason, and the words
    // in use before are loaded again; nothing is remembered.
    void badChoiceKeepsThePreviousList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");  // null: the path is not made
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "gone.txt" << QByteArray() << false << "File not found.";
        QTest::newRow("no words") << "plain.txt" << QByteArray("12\n#\n") << false << "holds no words";
        QTest::newRow("a folder") << "folder.txt" << QByteArray() << true << "Is a directory";
    }

    void badChoiceKeepsThePreviousList()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(bool, folder);
        QFETCH(QString, reason);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(name);
        // isNull and not isEmpty: a null array means that no file is made, while an empty one
        // would still make an empty file. In the folder row the text is null too, and the path is
        // made as a folder instead.
        if (!text.isNull())
            Write(path, text);
        if (folder)
            QDir().mkpath(path);

        StartApp(a_);
        DictionaryDialog d(*Frame()->Lists, Frame());
        AnswerFileDialog(path);
        d.ChooseButton->click();
        QVERIFY(!Messages().isEmpty());
        // The last message is the one that names the path, the reason and the list that stays;
        // others may come before it.
        const auto& m = Messages().last();
        QCOMPARE(m.Icon, static_cast<int>(platform::MsgIcon::Error));
        QVERIFY2(m.Text.contains(path), qPrintable(m.Text));
        QVERIFY2(m.Text.contains(reason), qPrintable(m.Text));
        QVERIFY2(m.Text.contains(QStringLiteral("stays %1 (2 words)").arg(a_)), qPrintable(m.Text));
        QCOMPARE(Frame()->Lists->DictionaryInUse, a_);
        QCOMPARE(FrameWords().WordCount, 2);
        QCOMPARE(Definition("CAT"), QStringLiteral("an animal"));
        QVERIFY(WordListManager::ChosenDictionary().isEmpty());
        QCOMPARE(d.PathLabel->text(), QDir::toNativeSeparators(a_));
    }

    // A chosen list warns exactly as the same list does at start-up.
    void chosenListWarnsAsAtStartUp()
    {
        // Two kinds of fault give two messages: r2d2 has digits, and 200 lies outside 0 to 100.
        // The last line brings dog in properly, so with cat two words load.
        const QString odd = Write(dir_.filePath("odd/list.txt"),
                                  QByteArray("cat / x\r\nr2d2 / y\r\ndog;200\r\ndog / w\r\n"));
        StartApp(odd);
        QCOMPARE(Messages().size(), 2);
        QStringList atStart;
        for (const auto& m : Messages())
            atStart << m.Text;

        // atStart holds copies because this second start begins with no messages. Whatever is
        // gathered below therefore comes from UseDictionary alone.
        StartApp(a_);
        QVERIFY(Messages().isEmpty());
        QVERIFY(Frame()->Lists->UseDictionary(odd));
        QStringList chosen;
        for (const auto& m : Messages())
            chosen << m.Text;
        QCOMPARE(chosen, atStart);
        QCOMPARE(FrameWords().WordCount, 2);
    }

    void goneChosenListIsNamedAtStartUp()
    {
        const QString temp = Write(dir_.filePath("temp/list.txt"), ThreeWords);
        StartApp(a_);
        QVERIFY(Frame()->Lists->UseDictionary(temp));
        StopApp();
        // Removed only between the two runs: UseDictionary needs the file to accept the choice,
        // and the second start must miss it.
        QVERIFY(QFile::remove(temp));

        StartApp(a_, true);
        QCOMPARE(Messages().size(), 1);
        const auto& m = Messages().first();
        QVERIFY2(m.Text.contains(temp), qPrintable(m.Text));
        QVERIFY2(m.Text.contains(QStringLiteral("File not found")), qPrintable(m.Text));
        QCOMPARE(Frame()->Lists->DictionaryInUse, a_);
        QCOMPARE(FrameWords().WordCount, 2);
        // The choice is kept (the file may come back) and the dialog says why it is not in use.
        DictionaryDialog d(*Frame()->Lists, Frame());
        QVERIFY2(d.SourceLabel->text().contains(temp), qPrintable(d.SourceLabel->text()));
        QVERIFY(d.DefaultButton->isEnabled());
    }

    void aboutNamesVersionQtAndDictionary()
    {
        StartApp(a_);
        QCOMPARE(Frame()->HelpMenu->actions().count(Frame()->Action("help.about")), 1);
        QCOMPARE(Frame()->HelpMenu->actions().count(Frame()->Action("help.aboutQt")), 1);
        QCOMPARE(Frame()->SettingsMenu->actions().count(Frame()->Action("settings.wordLists")), 1);
        QVERIFY(ProgramTitle.endsWith(QLatin1Char(' ') + ProgramVersion));
        QVERIFY(!ProgramVersion.isEmpty() && ProgramVersion.front().isDigit());

        // What the box shows when the menu item is chosen.
        QString shown;
        // As with the word list dialog, the timer works inside the box's modal loop. The text is
        // copied out before accept() closes the box and lets trigger() return.
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        Frame()->Action("help.about")->trigger();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown, Frame()->AboutText());
        for (const QString& part : {QStringLiteral("Quillory ") + ProgramVersion,
                                    QStringLiteral("Qt ") + QString::fromLatin1(qVersion()), a_,
                                    QStringLiteral("2 words")})
            QVERIFY2(shown.contains(part), qPrintable(part + QStringLiteral(" in ") + shown));

        StartApp();
        QVERIFY(Frame()->AboutText().contains(QStringLiteral("Dictionary: none loaded")));
    }

    void userGuideOpensOnF1()
    {
        StartApp();
        QCOMPARE(Frame()->Action("help.guide")->shortcut(), QKeySequence(Qt::Key_F1));
        Frame()->Action("help.guide")->trigger();
        QVERIFY(Frame()->Guide && Frame()->Guide->isVisible());
        auto* text = Frame()->Guide->findChild<QTextBrowser*>();
        QVERIFY(text);
        // Plain text drops the markup, so a phrase is found even when part of it is bold or a
        // link.
        const QString plain = text->toPlainText();
        for (const char* part : {"Letters mode", "Smart", "Open Recent", "Settings > Dictionary", "~/.local/share/Quillory"})
            QVERIFY2(plain.contains(QLatin1String(part)), part);
    }
};

QTEST_MAIN(TestDictionaryAndHelp)
#include "test_dictionary_and_help.moc"
