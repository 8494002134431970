// The fill command: the toolbar's Easy, Normal, Hard and Smart, run as a
// fill job on its own thread while the windows keep answering.
#include "filler/gui/FillCommand.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "checks/GivenEntries.h"
#include "document/UndoCommands.h"
#include "document/GridDocument.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "filler/FillJob.h"
#include "filler/FillMethods.h"
#include "filler/FillReport.h"
#include "filler/gui/FillProgressDialog.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/GridView.h"
#include "platform/ActionManager.h"
#include "platform/Platform.h"

namespace quill {

FillCommand::FillCommand(QWidget* frame, DocumentManager& windows, const LoadedWords& words)
    : QObject(frame), frame_(frame), windows_(windows), words_(words), suggestTimer_(new QTimer(this))
{
    suggestTimer_->setSingleShot(true);
    connect(suggestTimer_, &QTimer::timeout, this, [this] { suggest(); });
    // One action a method, fill.NAME with the icon NAME, from the core's
    // table; the keys are the window's own: the classic methods by their
    // depth, Smart as in Find.
    for (const FillMethod& m : FillMethods) {
        const QString name = QLatin1String(m.Name);
        const QKeySequence key = m.Search == FillSearch::Smart ? QKeySequence(Qt::CTRL | Qt::Key_F)
                                                              : QKeySequence(Qt::CTRL | (Qt::Key_0 + m.Id));
        QAction* a = ActionManager::create(this, QStringLiteral("fill.") + name,
                                           QStringLiteral("&") + QLatin1String(m.Shown), name, {key});
        a->setData(m.Id);
        methodActions_ << a;
        const int method = m.Id;
        connect(a, &QAction::triggered, this, [this, method] { Run(method); });
    }
    QAction* selection = ActionManager::create(this, QStringLiteral("fill.smartSelection"),
                                               tr("Smart fill se&lection"), {},
                                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)});
    connect(selection, &QAction::triggered, this, &FillCommand::RunOnSelection);
    // Smart fill selection is there while the active grid has a selection.
    const auto follow = [this, selection](GridView* W) {
        disconnect(selectionFollowed_);
        selection->setEnabled(W && W->grid().SelActive);
        if (W)
            selectionFollowed_ = connect(&W->document(), &GridDocument::selectionChanged, selection,
                                         &QAction::setEnabled);
    };
    connect(&windows_, &DocumentManager::activeChanged, this, follow);
    follow(windows_.active());
}

void FillCommand::RunOnSelection()
{
    GridView* W = windows_.active();
    if (!W || !W->grid().SelActive) {
        QApplication::beep();
        return;
    }
    Run(MethodSmart);
}

FillProgressDialog* FillCommand::ProgressWindow()
{
    if (progress_)
        return progress_.get();
    progress_ = std::make_unique<FillProgressDialog>();
    // The progress window's buttons reach the running job; between fills
    // only the method is remembered.
    connect(progress_.get(), &FillProgressDialog::stopClicked, this, [this] {
        if (runner_)
            runner_->job().RequestStop(StopPressed);
    });
    connect(progress_.get(), &FillProgressDialog::restartClicked, this, [this] {
        if (runner_)
            runner_->job().RequestStop(RestartPressed);
    });
    connect(progress_.get(), &FillProgressDialog::methodClicked, this, [this](int method) {
        method_ = method;
        if (runner_)
            runner_->job().RequestMethod(method);
        if (method == MethodSmart)
            progress_->SuggestSmart(false);
    });
    return progress_.get();
}

void FillCommand::Run(int method) { Start(windows_.active(), method); }

// A fill still running when the frame goes is stopped and waited for by
// its runner, a child of this.
FillCommand::~FillCommand() = default;

GridView* FillCommand::LastTarget() const { return lastTarget_.data(); }

void FillCommand::RequestStop(bool quietly)
{
    if (!runner_)
        return;
    quiet_ = quiet_ || quietly;
    runner_->job().RequestStop(StopPressed);
}

void FillCommand::Start(GridView* w, int method) { start(w, method, -1); }

void FillCommand::start(GridView* w, int method, int minimum)
{
    if (runner_ || !w || !FindFillMethod(method))
        return;
    if (const std::string why = RebusRefusal(w->grid(), method); !why.empty()) {
        QString text = QString::fromStdString(why);
        text[0] = text[0].toUpper();
        platform::ShowMessage(frame_, text + QLatin1Char('.'), QStringLiteral("Fill"), platform::MsgIcon::Information);
        return;
    }
    if (method != MethodSmart) {
        // These methods refill every cell: fixed letters would be replaced
        // and yet stay marked as the user's own.
        if (const int fixed = CountFixed(w->grid()); fixed > 0) {
            const platform::Answer answer = platform::Ask(
                frame_,
                QStringLiteral("These methods refill every cell: your %1 fixed letter%2 will be replaced.")
                    .arg(fixed)
                    .arg(fixed == 1 ? QString() : QStringLiteral("s")),
                QString::fromStdString(MethodName(method)),
                {platform::Answer::UseSmart, platform::Answer::Replace, platform::Answer::Cancel},
                platform::Answer::UseSmart);
            if (answer == platform::Answer::Cancel)
                return;
            if (answer == platform::Answer::UseSmart) {
                method = MethodSmart;
            } else {
                w->document().edit(tr("Clear fixed marks"), [w] { ClearFixedMarks(w->grid()); });
            }
        }
    }
    method_ = method;
    ProgressWindow()->SetMethod(method);

    FillJobOptions options{method, platform::TimeOfDayMs()};
    options.NextSeed = [] { return platform::TimeOfDayMs(); };
    options.Threads = 0;  // Smart: one search per hardware thread
    if (method == MethodSmart) {
        // The search drops a floating block in its copy; the window drops
        // it too, so that its progress shows in place.
        w->grid().SelDown();
        if (w->grid().SelActive)
            options.Region = FillRegion{w->grid().SelMinX(), w->grid().SelMinY(), w->grid().SelMaxX(), w->grid().SelMaxY()};
    } else {
        // Without a slot to start from there is nothing to do at all.
        Grid shape(w->grid());
        shape.SelDown();
        if (!ChooseStartSlot(shape).Found)
            return;
    }

    target_ = w;
    before_ = GridState::Capture(w->grid());
    quiet_ = false;
    minimum_ = minimum;
    runner_ = new FillRunner(std::make_unique<FillJob>(w->grid(), JobWords::From(words_, minimum), options), this);
    connect(runner_, &FillRunner::progressed, this, [this] { showPicture(); });
    connect(runner_, &FillRunner::finished, this, [this] { finish(); });

    frame_->setEnabled(false);
    ProgressWindow()->Count->setText(QStringLiteral("0"));
    ProgressWindow()->SuggestSmart(false);
    ProgressWindow()->show();
    Filling = true;
    if (method != MethodSmart && IsDense(w->grid()))
        suggestTimer_->start(SuggestAfterMs);
    runner_->start(Around ? Around(*runner_) : nullptr);
}

void FillCommand::showPicture()
{
    if (!runner_ || !runner_->takePicture(picture_))
        return;
    GridView* w = target_.data();
    CellSet changed;
    ProgressWindow()->ShowProgress(picture_, &w->grid(), &changed);
    if (w && !changed.Empty()) {
        w->DrawCells(changed);
        w->ShowPicture();
    }
}

void FillCommand::suggest()
{
    if (runner_ && method_ != MethodSmart)
        ProgressWindow()->SuggestSmart(true);
}

void FillCommand::finish()
{
    suggestTimer_->stop();
    FillRunner* runner = runner_;
    runner_ = nullptr;
    const FillResult& r = runner->result();
    FillJob& job = runner->job();
    method_ = job.State().Method;
    ProgressWindow()->SetMethod(method_);
    ProgressWindow()->Count->setText(QString::number(r.Variants));

    const bool filled = runner->failure() == FillRunner::Failure::None && r.Outcome == FillOutcome::Yes;
    lastEnd_ = filled ? End::Filled : End::PutBack;
    lastTarget_ = target_;
    if (GridView* w = target_.data()) {
        if (filled) {
            // The document puts the fill in and says which cells changed;
            // the whole fill, restarts included, is one undo step.
            GridState after = GridState::Capture(job.Work());
            w->document().restore(after);
            w->document().push(new FillRunCommand(&w->document(), before_, std::move(after),
                                                  [this](std::string_view word) { return words_.DefinitionOf(word); }));
            w->document().notify();
        } else {
            // The window showed the search's letters: it gets back exactly
            // the grid it had, and the undo stack nothing.
            CellSet changed;
            before_.Restore(w->grid(), changed);
            w->DrawCells(changed);
            w->ShowPicture();
        }
    }
    frame_->setEnabled(true);
    // Disabling the frame took the keys from the grid: they go back to it,
    // so that Ctrl+Z after the outcome undoes the fill.
    if (GridView* w = target_.data())
        w->setFocus(Qt::OtherFocusReason);
    ProgressWindow()->hide();

    bool retry = false;
    QString warning;
    if (runner->failure() == FillRunner::Failure::OutOfMemory)
        warning = QStringLiteral("The fill stopped: out of memory.");
    else if (runner->failure() == FillRunner::Failure::Other)
        warning = QStringLiteral("The fill stopped: %1").arg(QString::fromLocal8Bit(runner->failureText().c_str()));
    else if (r.Outcome == FillOutcome::Stopped && r.StopState == StopTooDeep)
        warning = QStringLiteral("The fill stopped: the grid's chain of crossing words is too deep for the filler.");
    if (!quiet_ && target_) {
        if (!warning.isEmpty()) {
            platform::ShowMessage(frame_, warning, ProgramTitle, platform::MsgIcon::Warning);
        } else if (r.Outcome == FillOutcome::Yes) {
            const FillSummary summary = Summarise(r, job.Work(), job.Seconds(), &words_.Lists);
            QString text = QStringLiteral("Yes!\n\n") + QString::fromStdString(DescribeFill(summary));
            if (minimum_ >= 0 && r.Method == MethodSmart)
                text += QStringLiteral("\nWords scored below %1 were allowed for this fill.")
                            .arg(words_.MinimumScore);
            if (const std::string given = DescribeGivenEntries(GivenEntriesToName(job.Work(), LoadedWordLookup(words_)));
                !given.empty())
                text += QStringLiteral("\n\n") + QString::fromStdString(given);
            platform::ShowMessage(frame_, text, QStringLiteral("Yes!"));
        } else if (r.Outcome == FillOutcome::No) {
            QString text = QStringLiteral("No!");
            if (!r.Reason.empty())
                text += QStringLiteral("\n\n") + QString::fromStdString(r.Reason);
            // Smart kept to the minimum score: lower-scored words may fill
            // the grid, and the constructor decides whether to let them in.
            const std::string note = r.Method == MethodSmart
                ? words_.BelowMinimumNote(minimum_ >= 0 ? minimum_ : words_.MinimumScore)
                : std::string();
            if (note.empty()) {
                platform::ShowMessage(frame_, text, QStringLiteral("No!"));
            } else {
                text += QStringLiteral("\n\n") + QString::fromStdString(note);
                retry = platform::Ask(frame_, text, QStringLiteral("No!"),
                                      {platform::Answer::AllowLower, platform::Answer::Ok}, platform::Answer::Ok,
                                      platform::MsgIcon::None)
                    == platform::Answer::AllowLower;
            }
        }
    }
    runner->deleteLater();
    Filling = false;
    emit ended();
    // Lower scores for this fill only: the minimum in the settings stays.
    if (retry && target_ && !CloseAfterFill)
        start(target_.data(), MethodSmart, LowestMinimumScore);
}

} // namespace quill
