// The fill command: Easy, Normal, Hard and Smart. The search runs on a
// worker thread with a copy of the grid, so the windows keep answering;
// the window's thread shows the search's progress from the progress
// window's link and takes the copy back when the search has returned.
#include "filler/gui/FillCommand.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include "checks/GivenEntries.h"
#include "filler/FillRun.h"
#include "filler/FillState.h"
#include "filler/SmartFill.h"
#include "document/EditCommands.h"
#include "document/GridDocument.h"
#include "filler/gui/UnitRpog.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/UnitCros.h"
#include "platform/ActionManager.h"
#include "platform/Platform.h"

namespace quill {

namespace {

// How often the window shows the search's latest picture.
constexpr int RefreshMs = 100;
// The placement search nests once per slot. A thread's default stack
// follows the system's limits; the worker asks for ample room of its own.
constexpr unsigned WorkerStackBytes = 64u << 20;

// However a fill ends, even by an exception, the frame is usable again,
// the progress window is gone and the search is headless.
class FillSession {
public:
    FillSession(QWidget* frame, bool& filling) : frame_(frame), filling_(filling)
    {
        SetProgressServices(FormProg->Services);
        FormProg->Link.Open();
    }
    ~FillSession()
    {
        FormProg->Link.Close();
        FormProg->Gui.Work = nullptr;
        SetProgressServices(nullptr);
        filling_ = false;
        frame_->setEnabled(true);
        FormProg->hide();
    }
    FillSession(const FillSession&) = delete;
    FillSession& operator=(const FillSession&) = delete;

private:
    QWidget* frame_;
    bool& filling_;
};

// One run's search as the worker sets out on it.
struct Job {
    bool Smart = false;
    std::uint32_t Seed = 0;
    StartSlot Start;            // classic
    bool HasRegion = false;     // Smart
    FillRegion Region;
};

// How the worker's search ended.
struct RunReport {
    enum class Error { None, OutOfMemory, Other };
    bool Filled = false;
    bool NothingToFill = false;  // Smart found no slot to fill
    std::string Reason;          // Smart's reason for No
    Error Failed = Error::None;
    std::string What;            // the exception's text with Other
};

// Everything the search throws is caught here: nothing may escape a thread.
void Search(Grid& work, const Job& job, RunReport& report) noexcept
{
    try {
        if (job.Smart) {
            ResetFillRun();
            const SmartResult r = SmartFillRun(work, job.Seed, job.HasRegion ? &job.Region : nullptr, 0);
            report.Filled = r.Outcome == SmartOutcome::Yes;
            report.NothingToFill = r.Outcome == SmartOutcome::NothingToFill;
            report.Reason = r.Reason;
        } else {
            report.Filled = SearchFrom(work, job.Start);
        }
    } catch (const std::bad_alloc&) {
        report.Failed = RunReport::Error::OutOfMemory;
    } catch (const std::exception& e) {
        report.Failed = RunReport::Error::Other;
        report.What = e.what();
    } catch (...) {
        report.Failed = RunReport::Error::Other;
        report.What = "unknown error.";
    }
}

// Runs the search on a copy of w's grid on a worker thread while this
// thread's events go on, then copies the grid back into w (if w is still
// there). The globals of the filler belong to the worker until it ends.
RunReport SearchOnWorker(TFormCros& w, const Job& job)
{
    QPointer<TFormCros> target(&w);
    auto work = std::make_unique<Grid>(static_cast<const Grid&>(w));
    work->Painter = nullptr;
    FormProg->Gui.Work = work.get();
    FormProg->Link.Open();

    RunReport report;
    std::unique_ptr<QThread> worker(QThread::create([&] { Search(*work, job, report); }));
    worker->setStackSize(WorkerStackBytes);

    QEventLoop loop;
    QTimer refresh;
    refresh.setInterval(RefreshMs);
    QObject::connect(&refresh, &QTimer::timeout, &loop, [&] { FormProg->ShowProgress(target.data()); });
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    refresh.start();
    worker->start();
    loop.exec();
    if (!worker->isFinished()) {
        // The loop was told to end from outside (the application quits):
        // the search is asked to stop, and this thread waits for it.
        FormProg->Link.RequestStop(StopPressed);
    }
    worker->wait();
    refresh.stop();
    FormProg->Gui.Work = nullptr;

    if (target) {
        GridPainter* painter = target->Painter;
        static_cast<Grid&>(*target) = *work;
        target->Painter = painter;
    }
    return report;
}

QString FailureText(const RunReport& report)
{
    if (report.Failed == RunReport::Error::OutOfMemory)
        return QStringLiteral("The fill stopped: out of memory.");
    return QStringLiteral("The fill stopped: %1").arg(QString::fromLocal8Bit(report.What.c_str()));
}

} // namespace

FillCommand::FillCommand(QWidget* frame, DocumentManager& windows)
    : QObject(frame), frame_(frame), windows_(windows)
{
    const struct {
        const char* id;
        QString text;
        const char* icon;
        int method;
        QKeySequence key;
    } methods[] = {
        {"fill.easy", tr("&Easy"), "easy", 1, QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"fill.normal", tr("&Normal"), "normal", 2, QKeySequence(Qt::CTRL | Qt::Key_2)},
        {"fill.hard", tr("&Hard"), "hard", 3, QKeySequence(Qt::CTRL | Qt::Key_3)},
        {"fill.smart", tr("&Smart"), "smart", MethodSmart, QKeySequence(Qt::CTRL | Qt::Key_F)},
    };
    for (const auto& m : methods) {
        QAction* a = ActionManager::create(this, QLatin1String(m.id), m.text, QLatin1String(m.icon), {m.key});
        a->setData(m.method);
        const int method = m.method;
        connect(a, &QAction::triggered, this, [this, method] { Run(method); });
    }
    QAction* selection = ActionManager::create(this, QStringLiteral("fill.smartSelection"),
                                               tr("Smart fill se&lection"), {},
                                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)});
    connect(selection, &QAction::triggered, this, &FillCommand::RunOnSelection);
}

void FillCommand::RunOnSelection()
{
    TFormCros* W = windows_.active();
    if (!W || !W->SelActive) {
        QApplication::beep();
        return;
    }
    Run(MethodSmart);
}

void FillCommand::RequestStop()
{
    // The search's state belongs to its worker: the stop goes through the
    // progress window's link.
    if (FormProg && FormProg->Link.IsOpen())
        FormProg->Link.RequestStop(StopPressed);
    else
        StopState = StopPressed;
}

void FillCommand::Run(int tag)
{
    // The frame is disabled during a fill; a second one must never start.
    if (Filling)
        return;
    if (tag < 1 || tag > MethodSmart)
        return;
    Method = tag;
    if (TFormCros* w = windows_.active())
        if (const std::string why = RebusRefusal(*w); !why.empty()) {
            QString text = QString::fromStdString(why);
            text[0] = text[0].toUpper();
            platform::ShowMessage(frame_, text + QLatin1Char('.'), QStringLiteral("Fill"), platform::MsgIcon::Information);
            return;
        }

    QString failure;
    QPointer<TFormCros> target;
    // The whole run, restarts included, is one undo step.
    TFormCros* origin = windows_.active();
    const GridState before = origin ? GridState::Capture(*origin) : GridState{};
    {
        FillSession session(frame_, Filling);
        try {
            bool first = true;
            do {
                // A restart keeps to the window of the first run: while the
                // progress window is active the frame may report no active child.
                TFormCros* w = first ? windows_.active() : target.data();
                first = false;
                if (!w)
                    break;
                target = w;

                Job job;
                job.Smart = Method == MethodSmart;
                job.Seed = platform::TimeOfDayMs();
                if (job.Smart) {
                    // The search drops a floating block in its copy; the
                    // window drops it too, so that its progress shows in place.
                    w->SelDown();
                    if (w->SelActive) {
                        job.HasRegion = true;
                        job.Region = FillRegion{w->SelMinX(), w->SelMinY(), w->SelMaxX(), w->SelMaxY()};
                    }
                } else {
                    ResetFillRun();
                    PrepareGrid(*w, job.Seed);
                    job.Start = ChooseStartSlot(*w);
                    if (!job.Start.Found)
                        break;
                }

                Filling = true;
                frame_->setEnabled(false);
                FormProg->Label2->setText(QStringLiteral("0"));
                FormProg->show();
                w->Re(ReAll, 0);
                const RunReport report = SearchOnWorker(*w, job);
                FormProg->Label2->setText(QString::number(VariantCount));
                frame_->setEnabled(true);
                if (!target)
                    break;
                if (report.Failed != RunReport::Error::None) {
                    failure = FailureText(report);
                    break;
                }
                target->Re(ReAll, 0);
                if (report.NothingToFill)
                    break;
                if (StopState == StopNone) {
                    const QString outcome = report.Filled ? QStringLiteral("Yes!") : QStringLiteral("No!");
                    QString text = outcome;
                    if (!report.Filled && !report.Reason.empty())
                        text += QStringLiteral("\n\n") + QString::fromStdString(report.Reason);
                    if (report.Filled)
                        if (const std::string given = DescribeGivenEntries(
                                GivenEntriesToName(*target, LoadedWordLookup()));
                            !given.empty())
                            text += QStringLiteral("\n\n") + QString::fromStdString(given);
                    platform::ShowMessage(frame_, text, outcome);
                    // The buttons' requests made since the search's last
                    // dispatch count now, as they would have before.
                    FormProg->Link.SettleRequests();
                }
            } while (StopState == RestartPressed && !CloseAfterFill);
            if (failure.isEmpty() && StopState == StopTooDeep)
                failure = QStringLiteral("The fill stopped: the grid's chain of crossing words is too deep for the filler.");
        } catch (const std::bad_alloc&) {
            failure = QStringLiteral("The fill stopped: out of memory.");
        } catch (const std::exception& e) {
            failure = QStringLiteral("The fill stopped: %1").arg(QString::fromLocal8Bit(e.what()));
        }
    }

    if (target && target.data() == origin) {
        target->Document->push(new FillRunCommand(target->Document, before, GridState::Capture(*target)));
        target->Document->notify();
    }

    if (!failure.isEmpty()) {
        if (target) {
            // Show what the search left in the grid; the user hears of the
            // memory shortage from the message below either way.
            try {
                target->Re(ReAll, 0);
            } catch (const std::bad_alloc&) {
            }
        }
        platform::ShowMessage(frame_, failure, ProgramTitle, platform::MsgIcon::Warning);
    }

    // A close that arrived during the fill was held back until the search
    // had let go of the grid window.
    if (CloseAfterFill) {
        CloseAfterFill = false;
        frame_->close();
    }
}

} // namespace quill
