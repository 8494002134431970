// The fill command from the toolbar: outcomes, the search on its worker
// while the windows keep answering, the requests of the progress window
// made while the search dispatches, the Smart method, and every way a fill
// ends with the frame usable again.
#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <QUndoStack>

#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "document/GridDocument.h"
#include "document/GridState.h"
#include "files/QzlFormat.h"
#include "filler/FillMethods.h"
#include "filler/FillReport.h"
#include "filler/FillState.h"
#include "filler/Filler.h"
#include "filler/SmartFill.h"
#include "filler/gui/FillCommand.h"
#include "filler/gui/FillRunner.h"
#include "filler/gui/FillProgressDialog.h"
#include "platform/FileDialog.h"
#include "gridwindow/GridView.h"
#include "platform/Platform.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
using quill::testing::FrameWords;
using quill::testing::Frame;

namespace {

// The fill command's progress window.
FillProgressDialog* Progress()
{
    return Frame()->Fill->ProgressWindow();
}

// A ring of four 3-letter slots has two fills from these words (CAT, COW,
// TOE, WEE and its transpose); two 4-letter slots crossing at their first
// cells have none, as ABCD and EFGH begin differently.
const QStringList Words = {"CAT", "COW", "TOE", "WEE", "ABCD", "EFGH"};
const QStringList Ring = {"ZZZ", "Z#Z", "ZZZ"};  // old letters, wiped by the fill
const QStringList Cross = {"....", ".###", ".###", ".###"};

// Stands around the runner's services on the fill's worker: a clock that
// moves two seconds at every reading, so that every step of the search
// refreshes, and hooks at each dispatch. OnDispatch runs on the window's
// thread while the worker waits, before the runner's dispatch: its clicks
// are seen by the search at exactly that dispatch. ThrowAt and Stall run on
// the worker.
class DrivenProgress : public ProgressServices {
public:
    ProgressServices* Inner = nullptr;  // the runner's
    FillRunner* Runner = nullptr;
    std::function<void(int)> OnDispatch;
    std::function<void(int)> Stall;  // after the runner's dispatch
    int ThrowAt = 0;
    QList<int> Counts;   // the step count at each dispatch
    QList<int> Methods;  // the search's method at each dispatch
    std::atomic<int> Dispatches{0};
    Qt::HANDLE Thread = nullptr;  // where the search ran

    double Clock() override
    {
        elapsed_ += 2 * OneSecond;
        return platform::Now() + elapsed_;
    }
    void ShowCount(std::int32_t count) override { Inner->ShowCount(count); }
    void DispatchPending(FillState& s) override
    {
        Thread = QThread::currentThreadId();
        Counts << s.VariantCount;
        Methods << s.Method;
        const int n = static_cast<int>(Counts.size());
        Dispatches = n;
        if (n == ThrowAt)
            throw std::bad_alloc();
        if (OnDispatch)
            QMetaObject::invokeMethod(qApp, [&] { OnDispatch(n); }, Qt::BlockingQueuedConnection);
        Inner->DispatchPending(s);
        if (Stall)
            Stall(n);
    }

private:
    double elapsed_ = 0;
};

// Waits on the worker, at most a few seconds, until the flag is set.
void WaitFor(const std::atomic<bool>& flag)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// A new grid window whose top left corner takes the shape: '#' blocked,
// '.' empty, any other character a letter; the rest stays blocked.
GridView* NewGrid(const QStringList& rows)
{
    Frame()->Action("file.new")->trigger();
    GridView* w = Frame()->ActiveView();
    if (!w)
        return nullptr;
    w->grid().ClearLayers();
    testing::DrawRows(*w, rows);
    return w;
}

// Every across and down run of two or more letter cells, as read.
QStringList SlotTexts(const GridView& w)
{
    QStringList out;
    auto letter = [&](int x, int y) { return w.grid().InGrid(x, y) && w.grid().Letters[x][y] != 0; };
    for (int y = 0; y < w.grid().RowCount; ++y)
        for (int x = 0; x < w.grid().ColCount; ++x) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (!letter(x, y) || letter(x - dx, y - dy) || !letter(x + dx, y + dy))
                    continue;
                QString text;
                for (int i = 0; letter(x + i * dx, y + i * dy); ++i)
                    text += QChar(w.grid().Letters[x + i * dx][y + i * dy]);
                out << text;
            }
        }
    return out;
}

} // namespace

class FillCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    DrivenProgress driven_;
    int levelLimit_ = MaxFillLevels;

    // Runs the fill of a toolbar button with the driven services and waits
    // for its end; the button returns at once.
    void Fill(QAction* button, std::function<void(int)> onDispatch = {})
    {
        driven_.Counts.clear();
        driven_.Methods.clear();
        driven_.Dispatches = 0;
        driven_.OnDispatch = std::move(onDispatch);
        Frame()->Fill->Around = [this](FillRunner& r) {
            driven_.Inner = &r.services();
            driven_.Runner = &r;
            r.job().State().SetFillLevelLimit(levelLimit_);
            return &driven_;
        };
        button->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!Frame()->Fill->IsRunning(), 20000);
    }

    // What every ending leaves behind.
    void VerifyEnded()
    {
        QVERIFY(Frame()->isEnabled());
        QVERIFY(!Progress()->isVisible());
        QVERIFY(!Frame()->Fill->Filling);
        QVERIFY(!Frame()->Fill->IsRunning());
    }

    QStringList Texts() const
    {
        QStringList out;
        for (const auto& m : testing::Messages())
            out << m.Text;
        return out;
    }

    static int UndoCount(GridView* w) { return w->document().undoStack()->count(); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QFile dic(dir_.filePath("dic.txt"));
        QVERIFY(dic.open(QIODevice::WriteOnly));
        for (const QString& w : Words)
            dic.write((w + " / a word\r\n").toLatin1());  // lines end at a carriage return
    }

    void init()
    {
        testing::StartApp(dir_.filePath("dic.txt"));
        testing::ClearMessages();
        driven_.ThrowAt = 0;
        driven_.Stall = {};
        driven_.Thread = nullptr;
        levelLimit_ = MaxFillLevels;
    }
    void cleanup() { testing::StopApp(); }

    // Each classic method's menu item and toolbar button fills with that
    // method, the progress window shows it chosen, the outcome names it.
    void fillsFromEachToolbarButton_data()
    {
        QTest::addColumn<int>("tag");
        for (const FillMethod& m : FillMethods)
            if (m.Search == FillSearch::Classic)
                QTest::newRow(m.Shown) << int(m.Id);
    }
    void fillsFromEachToolbarButton()
    {
        QFETCH(int, tag);
        const FillMethod& chosen = *FindFillMethod(tag);
        QAction* button = Frame()->Action((QByteArray("fill.") + chosen.Name).constData());
        QVERIFY(Frame()->ToolsBar->actions().contains(button));
        GridView* w = NewGrid(Ring);
        QVERIFY(w);
        const int undo = UndoCount(w);

        bool mainEnabled = true, progressShown = false, stopUsable = false;
        int shownMethod = 0;
        Fill(button, [&](int) {
            mainEnabled = mainEnabled && Frame()->isEnabled();
            progressShown = Progress()->isVisible();
            stopUsable = Progress()->StopButton->isEnabled();
            shownMethod = Progress()->Methods->checkedId();
        });

        QVERIFY(!driven_.Counts.isEmpty());
        QVERIFY(!mainEnabled);
        QVERIFY(progressShown);
        QVERIFY(stopUsable);
        QCOMPARE(Frame()->Fill->Method(), tag);
        QCOMPARE(shownMethod, tag);
        QCOMPARE(testing::Messages().size(), 1);
        // The outcome names the method, the words and the time.
        const testing::Message m = testing::Messages()[0];
        const QString method = QLatin1String(chosen.Shown);
        QVERIFY2(m.Text.startsWith("Yes!\n\n" + method + " filled 4 words in "), qPrintable(m.Text));
        QCOMPARE(m.Caption, QStringLiteral("Yes!"));
        QCOMPARE(m.Icon, int(platform::MsgIcon::None));
        const QStringList texts = SlotTexts(*w);
        QCOMPARE(texts.size(), 4);
        for (const QString& s : texts)
            QVERIFY2(Words.contains(s), qPrintable(s));
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 4);  // no word twice
        QCOMPARE(UndoCount(w), undo + 1);  // the fill is one step
        QVERIFY(driven_.Thread != QThread::currentThreadId());  // the search ran on its worker
        VerifyEnded();
    }

    // A fill that ends without filling puts back exactly the grid the window
    // had, old letters and all, and adds nothing to the undo stack.
    void anEndWithoutAFillLeavesTheGridAsItWas_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<bool>("smart");
        QTest::addColumn<int>("stopAt");  // the dispatch that presses Stop; 0 none
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no fill") << Cross << false << 0 << QStringList{"No!"};
        QTest::newRow("Stop") << Ring << false << 1 << QStringList{};
        QTest::newRow("Smart, no fill") << Cross << true << 0 << QStringList{"No!"};
    }
    void anEndWithoutAFillLeavesTheGridAsItWas()
    {
        QFETCH(QStringList, grid);
        QFETCH(bool, smart);
        QFETCH(int, stopAt);
        QFETCH(QStringList, messages);
        QStringList old = grid;
        old[0][0] = 'Q';  // a letter the fill wipes while it runs
        GridView* w = NewGrid(old);
        QVERIFY(w);
        const GridState before = GridState::Capture(w->grid());
        const int undo = UndoCount(w);
        Fill(smart ? Frame()->Action("fill.smart") : Frame()->Action("fill.easy"), [&](int n) {
            if (n == stopAt)
                Progress()->StopButton->click();
        });
        if (stopAt)
            QCOMPARE(driven_.Counts.size(), stopAt);  // the search gives up at its next test
        QStringList captions;
        for (const auto& m : testing::Messages())
            captions << m.Caption;
        QCOMPARE(captions, messages);
        if (!messages.isEmpty())
            QVERIFY2(testing::Messages()[0].Text.size() > 5, qPrintable(testing::Messages()[0].Text));
        QVERIFY(GridState::Capture(w->grid()) == before);
        QCOMPARE(UndoCount(w), undo);
        VerifyEnded();
    }

    // Stop then Restart in one dispatch restarts; a second Restart in the
    // next run restarts again, and the third run ends normally.
    void restartStartsAfreshUntilReleased()
    {
        GridView* w = NewGrid(Ring);
        QVERIFY(w);
        Fill(Frame()->Action("fill.easy"), [](int n) {
            if (n == 3) {
                Progress()->StopButton->click();
                Progress()->RestartButton->click();
            }
            if (n == 6)
                Progress()->RestartButton->click();
        });
        int restarts = 0;
        for (int i = 1; i < driven_.Counts.size(); ++i)
            restarts += driven_.Counts[i] < driven_.Counts[i - 1];
        QCOMPARE(restarts, 2);
        QCOMPARE(testing::Messages().size(), 1);
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("Yes!"));
        for (const QString& s : SlotTexts(*w))
            QVERIFY2(Words.contains(s), qPrintable(s));
        VerifyEnded();
    }

    void methodChosenDuringTheRunStaysForRestarts()
    {
        QVERIFY(NewGrid(Ring));
        Fill(Frame()->Action("fill.easy"), [&](int n) {
            if (n == 3) {
                Progress()->MethodButton(MethodHard)->click();
                Progress()->RestartButton->click();
            }
        });
        const QList<int> methods = driven_.Methods;
        QCOMPARE(methods.mid(0, 3), (QList<int>{1, 1, 1}));
        QVERIFY(methods.size() > 3);
        for (int m : methods.mid(3))
            QCOMPARE(m, 3);
        QCOMPARE(Frame()->Fill->Method(), 3);
        QVERIFY(Progress()->MethodButton(MethodHard)->isChecked());
        QVERIFY(testing::Messages()[0].Text.contains("Hard filled"));
        VerifyEnded();
    }

    void gridWithoutCrossingsShowsNothing()
    {
        GridView* w = NewGrid({"ABC#", "####", "D###", "E###"});
        QVERIFY(w);
        const GridState before = GridState::Capture(w->grid());
        int shows = 0;
        struct ShowCounter : QObject {
            int* shows;
            explicit ShowCounter(int* s) : shows(s) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                *shows += e->type() == QEvent::Show;
                return false;
            }
        } counter(&shows);
        Progress()->installEventFilter(&counter);
        Fill(Frame()->Action("fill.normal"));
        Progress()->removeEventFilter(&counter);

        QCOMPARE(shows, 0);
        QVERIFY(driven_.Counts.isEmpty());
        QVERIFY(testing::Messages().isEmpty());
        QVERIFY(GridState::Capture(w->grid()) == before);
        VerifyEnded();

        // Without a grid window nothing happens at all.
        for (QMdiSubWindow* sub : Frame()->findChildren<QMdiSubWindow*>())
            sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fill(Frame()->Action("fill.hard"));
        QVERIFY(testing::Messages().isEmpty());
        VerifyEnded();
    }

    // The search stops in order when its chain is too deep, or fails for
    // memory; either way the user is told, the grid is as it was, and the
    // next fill works.
    void failedSearchEndsUsableAndTold_data()
    {
        QTest::addColumn<bool>("outOfMemory");
        QTest::addColumn<QString>("text");
        QTest::newRow("chain too deep") << false
            << "The fill stopped: the grid's chain of crossing words is too deep for the filler.";
        QTest::newRow("out of memory") << true << "The fill stopped: out of memory.";
    }
    void failedSearchEndsUsableAndTold()
    {
        QFETCH(bool, outOfMemory);
        QFETCH(QString, text);
        GridView* w = NewGrid(Ring);
        QVERIFY(w);
        const GridState before = GridState::Capture(w->grid());
        if (!outOfMemory)
            levelLimit_ = 1;  // room for the starting slot only
        driven_.ThrowAt = outOfMemory ? 2 : 0;
        Fill(Frame()->Action("fill.easy"));
        driven_.ThrowAt = 0;
        levelLimit_ = MaxFillLevels;
        QCOMPARE(Texts(), QStringList{text});
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("Quillory 2.1"));
        QCOMPARE(testing::Messages()[0].Icon, int(platform::MsgIcon::Warning));
        QVERIFY(GridState::Capture(w->grid()) == before);
        VerifyEnded();

        testing::ClearMessages();
        Fill(Frame()->Action("fill.easy"));
        QCOMPARE(testing::Messages().size(), 1);
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("Yes!"));
        VerifyEnded();
    }

    // The worker stalls in a dispatch until the window's own timer has
    // fired five times; the fifth tick presses Stop, which the search
    // meets as that dispatch ends. On the window's thread the stall would
    // freeze the timer and the click.
    void theWindowAnswersWhileTheSearchIsBusy()
    {
        QVERIFY(NewGrid(Ring));
        std::atomic<bool> released{false};
        int ticks = 0, dispatchesAtStop = -1;
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [&] {
            if (!Frame()->Fill->Filling || released || ++ticks < 5)
                return;
            dispatchesAtStop = driven_.Dispatches;
            QTest::mouseClick(Progress()->StopButton, Qt::LeftButton);
            released = true;
        });
        timer.start();
        driven_.Stall = [&](int n) {
            if (n == 1)
                WaitFor(released);
        };
        Fill(Frame()->Action("fill.hard"));
        QVERIFY(released);
        QCOMPARE(dispatchesAtStop, 1);
        QCOMPARE(driven_.Counts.size(), 1);
        QVERIFY(testing::Messages().isEmpty());
        VerifyEnded();
    }

    // While the worker waits after a dispatch with letters in its grid, the
    // window's refresh shows exactly those letters and that count.
    void theWindowShowsTheSearchAsItGoes()
    {
        GridView* w = NewGrid(Ring);
        QVERIFY(w);
        std::atomic<bool> published{false}, seen{false};
        RingLayer expected;
        int expectedCount = -1;
        auto ringHasLetters = [](const RingLayer& l) {
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                    if (l[x][y] != 0 && l[x][y] != Blank)
                        return true;
            return false;
        };
        driven_.Stall = [&](int) {
            const Grid& work = driven_.Runner->job().Work();
            if (published || !ringHasLetters(work.Letters))
                return;
            expected = work.Letters;
            expectedCount = driven_.Runner->job().State().VariantCount;
            published = true;
            WaitFor(seen);
        };
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [&] {
            if (!published || seen || Progress()->Count->text() != QString::number(expectedCount))
                return;
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                    if (w->grid().Letters[x][y] != expected[x][y])
                        return;
            seen = true;
        });
        timer.start();
        Fill(Frame()->Action("fill.hard"));
        QVERIFY(published);
        QVERIFY(seen);
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("Yes!"));
        VerifyEnded();
    }

    void smartButtonFollowsHard()
    {
        const QList<QAction*> bar = Frame()->ToolsBar->actions();
        QCOMPARE(bar.indexOf(Frame()->Action("fill.smart")), bar.indexOf(Frame()->Action("fill.hard")) + 1);
        QCOMPARE(Frame()->Action("fill.smart")->toolTip(), QStringLiteral("Smart"));
        QCOMPARE(Frame()->Action("fill.smart")->data().toInt(), MethodSmart);
        const QImage smart = Frame()->Action("fill.smart")->icon().pixmap(16, 16).toImage();
        QVERIFY(!smart.isNull());
        QVERIFY(smart != Frame()->Action("fill.hard")->icon().pixmap(16, 16).toImage());
    }

    // Smart cannot take over a running classic search: the run ends at the
    // dispatch that meets the switch, without a message, and the next run
    // is Smart's.
    void switchingToSmartMidRunRestartsWithSmart()
    {
        GridView* w = NewGrid(Ring);
        QVERIFY(w);
        Fill(Frame()->Action("fill.easy"), [&](int n) {
            if (n == 2)
                Progress()->MethodButton(MethodSmart)->click();
        });
        QCOMPARE(driven_.Methods.mid(0, 2), (QList<int>{1, 1}));
        for (int m : driven_.Methods.mid(2))
            QCOMPARE(m, MethodSmart);  // dispatches of the Smart run, if any
        QCOMPARE(Frame()->Fill->Method(), MethodSmart);
        QVERIFY(Progress()->MethodButton(MethodSmart)->isChecked());
        QCOMPARE(testing::Messages().size(), 1);  // Smart's: the classic run said nothing
        QVERIFY(testing::Messages()[0].Text.startsWith("Yes!\n\nSmart filled"));
        for (const QString& s : SlotTexts(*w))
            QVERIFY2(Words.contains(s), qPrintable(s));
        VerifyEnded();
    }

    // A classic method running on a dense grid suggests Smart; taking the
    // suggestion restarts the fill with Smart.
    void aDenseGridSuggestsSmart()
    {
        GridView* w = NewGrid({"...", "...", "..."});
        QVERIFY(w);
        Frame()->Fill->SuggestAfterMs = 0;
        std::atomic<bool> suggested{false};
        driven_.Stall = [&](int n) {
            if (n == 1)
                WaitFor(suggested);
        };
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [&] {
            if (suggested || !Progress()->UseSmart->isVisible())
                return;
            QTest::mouseClick(Progress()->UseSmart, Qt::LeftButton);
            suggested = true;
        });
        timer.start();
        Fill(Frame()->Action("fill.hard"));
        QVERIFY(suggested);
        QCOMPARE(Frame()->Fill->Method(), MethodSmart);
        QVERIFY(!Progress()->UseSmart->isVisible());
        QCOMPARE(testing::Messages().size(), 1);  // no 3 x 3 square in these words
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("No!"));
        VerifyEnded();

        // A grid with unchecked cells never suggests it.
        testing::ClearMessages();
        suggested = false;
        QVERIFY(NewGrid(Ring));
        bool shown = false;
        Fill(Frame()->Action("fill.hard"), [&](int) { shown = shown || Progress()->UseSmart->isVisible(); });
        QVERIFY(!shown);
    }

    // The grid has the keys back after the outcome, so that Ctrl+Z undoes the fill.
    void smartFillsAndSaysYes()
    {
        GridView* w = NewGrid(Ring);
        QVERIFY(w);
        QApplication::setActiveWindow(Frame());
        w->setFocus();
        Fill(Frame()->Action("fill.smart"));
        QCOMPARE(Frame()->focusWidget(), w);
        QCOMPARE(testing::Messages().size(), 1);
        QVERIFY(testing::Messages()[0].Text.startsWith("Yes!\n\nSmart filled 4 words"));
        const QStringList texts = SlotTexts(*w);
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 4);
        for (const QString& s : texts)
            QVERIFY2(Words.contains(s), qPrintable(s));
        QCOMPARE(Frame()->Fill->Method(), MethodSmart);
        VerifyEnded();
    }

    // Smart keeps to the minimum score; when lower-scored words exist its
    // No offers them, and taking the offer fills with them this once (the
    // minimum in the settings stays). The outcome gives the fill's quality.
    void noFillAboveTheMinimumOffersLowerScores_data()
    {
        QTest::addColumn<bool>("allow");
        QTest::newRow("allowed") << true;
        QTest::newRow("declined") << false;
    }
    void noFillAboveTheMinimumOffersLowerScores()
    {
        QFETCH(bool, allow);
        QFile scored(dir_.filePath("scored-ring.txt"));
        QVERIFY(scored.open(QIODevice::WriteOnly));
        scored.write("CAT;60\nCOW;40\nTOE;10\nWEE;70\nTOO;0\n");
        scored.close();
        FrameWords().LoadLists({{scored.fileName().toStdString(), true, 50}});
        GridView* w = NewGrid(Ring);
        QVERIFY(w);
        const int undo = UndoCount(w);
        testing::AnswerNext({allow ? platform::Answer::AllowLower : platform::Answer::Ok});
        Fill(Frame()->Action("fill.smart"));

        QCOMPARE(testing::Questions().size(), 1);
        const QString no = testing::Questions()[0].Text;
        QVERIFY2(no.startsWith("No!\n\n"), qPrintable(no));
        QVERIFY2(no.endsWith("Only words scored 30 or more were tried; 1 lower one may allow a fill."), qPrintable(no));
        QCOMPARE(FrameWords().MinimumScore, 30);
        if (!allow) {
            QVERIFY(testing::Messages().isEmpty());
            QCOMPARE(SlotTexts(*w), QStringList({"ZZZ", "ZZZ", "ZZZ", "ZZZ"}));
            QCOMPARE(UndoCount(w), undo);
            VerifyEnded();
            return;
        }
        QCOMPARE(testing::Messages().size(), 1);
        const QString yes = testing::Messages()[0].Text;
        QVERIFY2(yes.startsWith("Yes!\n\nSmart filled 4 words in "), qPrintable(yes));
        QVERIFY2(yes.contains("\nWord quality: mean score 45; lowest: TOE 10, COW 40, CAT 60, WEE 70."), qPrintable(yes));
        QVERIFY2(yes.endsWith("\nWords scored below 30 were allowed for this fill."), qPrintable(yes));
        QVERIFY(SlotTexts(*w).contains("TOE"));
        QCOMPARE(UndoCount(w), undo + 1);
        VerifyEnded();

        // The next fill keeps to the minimum again: no fill, same offer.
        testing::AnswerNext({platform::Answer::Ok});
        Fill(Frame()->Action("fill.smart"));
        QCOMPARE(testing::Questions().size(), 2);
        QCOMPARE(testing::Questions()[1].Text, no);
    }

    // With a selection Smart refills inside it only: the non-word below the
    // ring stays; without one it becomes a word.
    void smartRefillsTheSelectionOnly_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("selection") << true;
        QTest::newRow("whole grid") << false;
    }
    void smartRefillsTheSelectionOnly()
    {
        QFETCH(bool, selected);
        GridView* w = NewGrid({"ZZZ#", "Z#Z#", "ZZZ#", "####", "ZZZZ"});
        QVERIFY(w);
        w->grid().SelActive = selected;
        w->grid().SelX1 = 0, w->grid().SelY1 = 0, w->grid().SelX2 = 2, w->grid().SelY2 = 2;
        Fill(Frame()->Action("fill.smart"));
        QCOMPARE(testing::Messages().size(), 1);
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("Yes!"));
        const QStringList texts = SlotTexts(*w);
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts.contains(QStringLiteral("ZZZZ")), selected);
        for (const QString& s : texts)
            QVERIFY2(s == QStringLiteral("ZZZZ") || Words.contains(s), qPrintable(s));
        VerifyEnded();
    }

    // Easy, Normal and Hard refill every cell: on a grid with fixed letters
    // they ask first. Use Smart keeps the letters, Replace takes the marks
    // off (one undo step of its own) and fills, Cancel does nothing.
    void fixedLettersAskBeforeTheyAreReplaced_data()
    {
        QTest::addColumn<platform::Answer>("answer");
        QTest::addColumn<int>("method");  // that ran; 0 none
        QTest::addColumn<int>("fixedAfter");
        QTest::addColumn<int>("undoSteps");
        QTest::newRow("Use Smart") << platform::Answer::UseSmart << int(MethodSmart) << 3 << 1;
        QTest::newRow("Replace") << platform::Answer::Replace << 3 << 0 << 2;
        QTest::newRow("Cancel") << platform::Answer::Cancel << 0 << 3 << 0;
    }
    void fixedLettersAskBeforeTheyAreReplaced()
    {
        QFETCH(platform::Answer, answer);
        QFETCH(int, method);
        QFETCH(int, fixedAfter);
        QFETCH(int, undoSteps);
        GridView* w = NewGrid({"C..", ".#.", "..."});
        QVERIFY(w);
        w->grid().Letters[1][0] = 'A';
        w->grid().Letters[2][0] = 'T';
        for (int x = 0; x < 3; ++x)
            w->grid().Fixed[x][0] = 1;  // CAT, as typed
        const GridState marked = GridState::Capture(w->grid());
        const int undo = UndoCount(w);
        testing::AnswerNext({answer});
        Fill(Frame()->Action("fill.hard"));
        QCOMPARE(testing::Questions().size(), 1);
        QCOMPARE(testing::Questions()[0].Text,
                 QStringLiteral("These methods refill every cell: your 3 fixed letters will be replaced."));
        QCOMPARE(CountFixed(w->grid()), fixedAfter);
        QCOMPARE(UndoCount(w), undo + undoSteps);
        if (method) {
            QCOMPARE(Frame()->Fill->Method(), method);
            QCOMPARE(testing::Messages().size(), 1);
            QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("Yes!"));
            if (method == MethodSmart)
                QCOMPARE(SlotTexts(*w)[0], QStringLiteral("CAT"));
            for (int i = 0; i < undoSteps; ++i)
                w->document().undoStack()->undo();
            QVERIFY(GridState::Capture(w->grid()) == marked);
        } else {
            QVERIFY(testing::Messages().isEmpty());
            QVERIFY(GridState::Capture(w->grid()) == marked);
        }
        VerifyEnded();
    }

    void closingTheGridWindowWaitsForTheFill()
    {
        QPointer<GridView> w = NewGrid(Ring);
        QVERIFY(w);
        Fill(Frame()->Action("fill.easy"), [&](int n) {
            if (n == 2)
                w->parentWidget()->close();
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w);
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("Yes!"));
        VerifyEnded();
    }

    // Closing the main window stops the fill first and saves the grid as it
    // stood before the fill: a saved, unchanged grid is left alone on disk,
    // and a changed one is saved without the search's letters, the prompt
    // saying so.
    void closingDuringAFillSavesTheGridAsItWas_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("saved grid") << false;
        QTest::newRow("changed grid") << true;
    }
    void closingDuringAFillSavesTheGridAsItWas()
    {
        QFETCH(bool, changed);
        GridView* w = NewGrid({"CAT", "O#O", "WEE"});
        QVERIFY(w);
        const QString path = dir_.filePath(QStringLiteral("kept.qzl"));
        QFile::remove(path);
        FileDialog::SetHook([&](const FileDialog&) { return std::optional<QString>(path); });
        Frame()->Action("file.saveAs")->trigger();
        FileDialog::SetHook({});
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        saved.close();
        if (changed)
            testing::MakeModified(w);  // a Z in the top left cell
        const GridState before = GridState::Capture(w->grid());

        testing::AnswerNext({platform::Answer::Save});
        Fill(Frame()->Action("fill.hard"), [](int n) {
            if (n == 2)
                Frame()->close();
        });
        QVERIFY(testing::Messages().isEmpty());
        QVERIFY(!Frame()->isVisible());
        QVERIFY(!Frame()->Fill->CloseAfterFill);
        QVERIFY(!Progress()->isVisible());
        QVERIFY(!Frame()->Fill->Filling);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray after = saved.readAll();
        if (!changed) {
            QVERIFY(testing::Questions().isEmpty());
            QCOMPARE(after, bytes);
            return;
        }
        QCOMPARE(testing::Questions().size(), 1);
        QVERIFY2(testing::Questions()[0].Text.startsWith(
                     QStringLiteral("The fill was stopped: kept.qzl is as it was before the fill.\n\nSave changes to ")),
                 qPrintable(testing::Questions()[0].Text));
        Grid read;
        QVERIFY(ReadCrossword(read, reinterpret_cast<const std::uint8_t*>(after.constData()),
                              static_cast<std::size_t>(after.size()))
                    .ok());
        QVERIFY(GridState::Capture(read).Letters == before.Letters);
    }
};

QTEST_MAIN(FillCommandTest)
#include "test_fill_command.moc"
