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

#include "filler/FillState.h"
#include "filler/Filler.h"
#include "filler/SmartFill.h"
#include "filler/gui/UnitRpog.h"
#include "filler/gui/FillCommand.h"
#include "gridwindow/UnitCros.h"
#include "platform/Platform.h"
#include "shell/UnitMain.h"
#include "tests/support/AppFixture.h"

using namespace quill;

namespace {

// A ring of four 3-letter slots has two fills from these words (CAT, COW,
// TOE, WEE and its transpose); two 4-letter slots crossing at their first
// cells have none, as ABCD and EFGH begin differently.
const QStringList Words = {"CAT", "COW", "TOE", "WEE", "ABCD", "EFGH"};
const QStringList Ring = {"ZZZ", "Z#Z", "ZZZ"};  // old letters, wiped by the fill
const QStringList Cross = {"....", ".###", ".###", ".###"};

// Wraps the window's services on the fill's worker: a clock that moves two
// seconds at every reading, so that every step of the search refreshes,
// and hooks at each dispatch. OnDispatch runs on the window's thread while
// the worker waits, before the real dispatch: its clicks are seen by the
// search at exactly that dispatch. ThrowAt and Stall run on the worker.
class DrivenProgress : public ProgressServices {
public:
    std::function<void(int)> OnDispatch;
    std::function<void(int)> Stall;  // after the real dispatch
    int ThrowAt = 0;
    QList<int> Counts;  // VariantCount at each dispatch
    std::atomic<int> Dispatches{0};
    Qt::HANDLE Thread = nullptr;  // where the search ran

    double Clock() override
    {
        elapsed_ += 2 * OneSecond;
        return platform::Now() + elapsed_;
    }
    void ShowCount(std::int32_t count) override { FormProg->Gui.ShowCount(count); }
    void DispatchPending() override
    {
        Thread = QThread::currentThreadId();
        Counts << VariantCount;
        const int n = static_cast<int>(Counts.size());
        Dispatches = n;
        if (n == ThrowAt)
            throw std::bad_alloc();
        if (OnDispatch)
            QMetaObject::invokeMethod(qApp, [&] { OnDispatch(n); }, Qt::BlockingQueuedConnection);
        FormProg->Gui.DispatchPending();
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
TFormCros* NewGrid(const QStringList& rows)
{
    Frame()->Action("file.new")->trigger();
    TFormCros* w = Frame()->ActiveCros();
    if (!w)
        return nullptr;
    w->ClearLayers();
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x].toLatin1();
            if (c == '#')
                continue;
            w->Letters[x][y] = c == '.' ? Blank : static_cast<std::uint8_t>(c);
            w->Numbers[x][y] = NoNumber;
        }
    w->Re(ReAll, 0);
    return w;
}

// Every across and down run of two or more letter cells, as read.
QStringList SlotTexts(const TFormCros& w)
{
    QStringList out;
    auto letter = [&](int x, int y) { return w.InGrid(x, y) && w.Letters[x][y] != 0; };
    for (int y = 0; y < w.RowCount; ++y)
        for (int x = 0; x < w.ColCount; ++x) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (!letter(x, y) || letter(x - dx, y - dy) || !letter(x + dx, y + dy))
                    continue;
                QString text;
                for (int i = 0; letter(x + i * dx, y + i * dy); ++i)
                    text += QChar(w.Letters[x + i * dx][y + i * dy]);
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

    // Runs the fill of a toolbar button with the driven services.
    void Fill(QAction* button, std::function<void(int)> onDispatch = {})
    {
        driven_.Counts.clear();
        driven_.Dispatches = 0;
        driven_.OnDispatch = std::move(onDispatch);
        FormProg->Services = &driven_;
        button->trigger();
    }

    // What every ending leaves behind.
    void VerifyEnded()
    {
        QVERIFY(Frame()->isEnabled());
        QVERIFY(!FormProg->isVisible());
        QVERIFY(!Frame()->Fill->Filling);
        QVERIFY(Progress != &driven_);
    }

    QStringList Texts() const
    {
        QStringList out;
        for (const auto& m : testing::Messages())
            out << m.Text;
        return out;
    }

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
        Method = 3;
        driven_.ThrowAt = 0;
        driven_.Stall = {};
        driven_.Thread = nullptr;
    }
    void cleanup()
    {
        SetFillLevelLimit(MaxFillLevels);
        testing::StopApp();
    }

    void fillsFromEachToolbarButton_data()
    {
        QTest::addColumn<int>("tag");
        QTest::newRow("Easy") << 1;
        QTest::newRow("Normal") << 2;
        QTest::newRow("Hard") << 3;
    }
    void fillsFromEachToolbarButton()
    {
        QFETCH(int, tag);
        QAction* button = tag == 1 ? Frame()->Action("fill.easy") : tag == 2 ? Frame()->Action("fill.normal") : Frame()->Action("fill.hard");
        TFormCros* w = NewGrid(Ring);
        QVERIFY(w);
        Method = tag == 1 ? 3 : 1;

        bool mainEnabled = true, progressShown = false, stopUsable = false;
        Fill(button, [&](int) {
            mainEnabled = mainEnabled && Frame()->isEnabled();
            progressShown = FormProg->isVisible();
            stopUsable = FormProg->SpeedButton1->isEnabled();
        });

        QVERIFY(!driven_.Counts.isEmpty());
        QVERIFY(!mainEnabled);
        QVERIFY(progressShown);
        QVERIFY(stopUsable);
        QCOMPARE(Method, tag);
        QCOMPARE(testing::Messages().size(), 1);
        QCOMPARE(testing::Messages()[0].Text, QStringLiteral("Yes!"));
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("Yes!"));
        QCOMPARE(testing::Messages()[0].Icon, int(platform::MsgIcon::None));
        const QStringList texts = SlotTexts(*w);
        QCOMPARE(texts.size(), 4);
        for (const QString& s : texts)
            QVERIFY2(Words.contains(s), qPrintable(s));
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 4);  // no word twice
        QCOMPARE(FormProg->Label2->text(), QString::number(VariantCount));
        QVERIFY(driven_.Thread != QThread::currentThreadId());  // the search ran on its worker
        VerifyEnded();
    }

    void unfillableGridEndsNo()
    {
        TFormCros* w = NewGrid(Cross);
        QVERIFY(w);
        Fill(Frame()->Action("fill.easy"));
        QCOMPARE(Texts(), QStringList{"No!"});
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("No!"));
        QVERIFY(!SlotTexts(*w).join("").contains(QRegularExpression("[^ ]")));
        VerifyEnded();
    }

    void stopEndsQuietly()
    {
        QVERIFY(NewGrid(Ring));
        Fill(Frame()->Action("fill.easy"), [](int n) {
            if (n == 1)
                FormProg->SpeedButton1->click();
        });
        QCOMPARE(driven_.Counts.size(), 1);  // the search gives up at its next test
        QVERIFY(testing::Messages().isEmpty());
        VerifyEnded();
    }

    // Stop then Restart in one dispatch restarts; a second Restart in the
    // next run restarts again, and the third run ends normally.
    void restartStartsAfreshUntilReleased()
    {
        TFormCros* w = NewGrid(Ring);
        QVERIFY(w);
        Fill(Frame()->Action("fill.easy"), [](int n) {
            if (n == 3) {
                FormProg->SpeedButton1->click();
                FormProg->SpeedButton2->click();
            }
            if (n == 6)
                FormProg->SpeedButton2->click();
        });
        int restarts = 0;
        for (int i = 1; i < driven_.Counts.size(); ++i)
            restarts += driven_.Counts[i] < driven_.Counts[i - 1];
        QCOMPARE(restarts, 2);
        QCOMPARE(Texts(), QStringList{"Yes!"});
        for (const QString& s : SlotTexts(*w))
            QVERIFY2(Words.contains(s), qPrintable(s));
        VerifyEnded();
    }

    void methodChosenDuringTheRunStaysForRestarts()
    {
        QVERIFY(NewGrid(Ring));
        QList<int> methods;
        Fill(Frame()->Action("fill.easy"), [&](int n) {
            methods << Method;
            if (n == 3) {
                FormProg->B3->click();
                FormProg->SpeedButton2->click();
            }
        });
        QCOMPARE(methods.mid(0, 3), (QList<int>{1, 1, 1}));
        QVERIFY(methods.size() > 3);
        for (int m : methods.mid(3))
            QCOMPARE(m, 3);
        QCOMPARE(Method, 3);
        QVERIFY(FormProg->B3->isChecked());
        QCOMPARE(Texts(), QStringList{"Yes!"});
        VerifyEnded();
    }

    void gridWithoutCrossingsShowsNothing()
    {
        TFormCros* w = NewGrid({"ABC#", "####", "D###", "E###"});
        QVERIFY(w);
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
        FormProg->installEventFilter(&counter);
        Fill(Frame()->Action("fill.normal"));
        FormProg->removeEventFilter(&counter);

        QCOMPARE(shows, 0);
        QVERIFY(driven_.Counts.isEmpty());
        QVERIFY(testing::Messages().isEmpty());
        QCOMPARE(SlotTexts(*w), (QStringList{"   ", "  "}));
        QCOMPARE(Method, 2);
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
    // memory; either way the user is told, and the next fill works.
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
        QVERIFY(NewGrid(Ring));
        if (!outOfMemory)
            SetFillLevelLimit(1);  // room for the starting slot only
        driven_.ThrowAt = outOfMemory ? 2 : 0;
        Fill(Frame()->Action("fill.easy"));
        driven_.ThrowAt = 0;
        SetFillLevelLimit(MaxFillLevels);
        QCOMPARE(Texts(), QStringList{text});
        QCOMPARE(testing::Messages()[0].Caption, QStringLiteral("Quillory 2.1"));
        QCOMPARE(testing::Messages()[0].Icon, int(platform::MsgIcon::Warning));
        VerifyEnded();

        testing::ClearMessages();
        Fill(Frame()->Action("fill.easy"));
        QCOMPARE(Texts(), QStringList{"Yes!"});
        VerifyEnded();
    }

    // The worker stalls in a dispatch until the window's own timer has
    // fired five times; the fifth tick presses Stop, which the search
    // meets at its next dispatch. On the window's thread the stall would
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
            QTest::mouseClick(FormProg->SpeedButton1, Qt::LeftButton);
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
        QCOMPARE(driven_.Counts.size(), 2);  // stopped at the dispatch after the stall
        QVERIFY(testing::Messages().isEmpty());
        VerifyEnded();
    }

    // While the worker waits after a dispatch with letters in its grid, the
    // window's refresh shows exactly those letters and that count.
    void theWindowShowsTheSearchAsItGoes()
    {
        TFormCros* w = NewGrid(Ring);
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
            if (published || !ringHasLetters(FormProg->Gui.Work->Letters))
                return;
            expected = FormProg->Gui.Work->Letters;
            expectedCount = VariantCount;
            published = true;
            WaitFor(seen);
        };
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [&] {
            if (!published || seen || FormProg->Label2->text() != QString::number(expectedCount))
                return;
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                    if (w->Letters[x][y] != expected[x][y])
                        return;
            seen = true;
        });
        timer.start();
        Fill(Frame()->Action("fill.hard"));
        QVERIFY(published);
        QVERIFY(seen);
        QCOMPARE(Texts(), QStringList{"Yes!"});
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
        TFormCros* w = NewGrid(Ring);
        QVERIFY(w);
        QList<int> methods;
        Fill(Frame()->Action("fill.easy"), [&](int n) {
            methods << Method;
            if (n == 2)
                FormProg->B4->click();
        });
        QCOMPARE(methods.mid(0, 2), (QList<int>{1, 1}));
        for (int m : methods.mid(2))
            QCOMPARE(m, MethodSmart);  // dispatches of the Smart run, if any
        QCOMPARE(Method, MethodSmart);
        QVERIFY(FormProg->B4->isChecked());
        QCOMPARE(Texts(), QStringList{"Yes!"});  // Smart's: the classic run said nothing
        for (const QString& s : SlotTexts(*w))
            QVERIFY2(Words.contains(s), qPrintable(s));
        VerifyEnded();
    }

    void smartFillsAndSaysYes()
    {
        TFormCros* w = NewGrid(Ring);
        QVERIFY(w);
        Fill(Frame()->Action("fill.smart"));
        QCOMPARE(Texts(), QStringList{"Yes!"});
        const QStringList texts = SlotTexts(*w);
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 4);
        for (const QString& s : texts)
            QVERIFY2(Words.contains(s), qPrintable(s));
        QCOMPARE(Method, MethodSmart);
        VerifyEnded();
    }

    void smartNoSaysWhy()
    {
        QVERIFY(NewGrid(Cross));
        Fill(Frame()->Action("fill.smart"));
        QCOMPARE(testing::Messages().size(), 1);
        const testing::Message m = testing::Messages()[0];
        QCOMPARE(m.Caption, QStringLiteral("No!"));
        QVERIFY2(m.Text.startsWith(QStringLiteral("No!\n\n")) && m.Text.size() > 5, qPrintable(m.Text));
        VerifyEnded();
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
        TFormCros* w = NewGrid({"ZZZ#", "Z#Z#", "ZZZ#", "####", "ZZZZ"});
        QVERIFY(w);
        w->SelActive = selected;
        w->SelX1 = 0, w->SelY1 = 0, w->SelX2 = 2, w->SelY2 = 2;
        Fill(Frame()->Action("fill.smart"));
        QCOMPARE(Texts(), QStringList{"Yes!"});
        const QStringList texts = SlotTexts(*w);
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts.contains(QStringLiteral("ZZZZ")), selected);
        for (const QString& s : texts)
            QVERIFY2(s == QStringLiteral("ZZZZ") || Words.contains(s), qPrintable(s));
        VerifyEnded();
    }

    void closingTheGridWindowWaitsForTheFill()
    {
        QPointer<TFormCros> w = NewGrid(Ring);
        QVERIFY(w);
        Fill(Frame()->Action("fill.easy"), [&](int n) {
            if (n == 2)
                w->parentWidget()->close();
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w);
        QCOMPARE(Texts(), QStringList{"Yes!"});
        VerifyEnded();
    }

    void closingTheMainWindowStopsTheFillThenCloses()
    {
        QVERIFY(NewGrid(Ring));
        Fill(Frame()->Action("fill.easy"), [](int n) {
            if (n == 2)
                Frame()->close();
        });
        QVERIFY(testing::Messages().isEmpty());
        QVERIFY(!Frame()->Fill->CloseAfterFill);
        QVERIFY(!Frame()->isVisible());
        QVERIFY(!FormProg->isVisible());
        QVERIFY(!Frame()->Fill->Filling);
    }
};

QTEST_MAIN(FillCommandTest)
#include "test_fill_command.moc"
