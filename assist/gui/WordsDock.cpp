/*
 * Shows the words that fit the chosen slot in a dock and fills in their marks from a background
 * thread. A change of grid, cursor, clue entry or filter leads to refresh, which lists the
 * candidates at once and submits a job holding its own copies. The worker queues its results back
 * to the dock's thread, where Apply drops those whose generation is no longer current. Widgets,
 * model and generation_ are thus touched on the dock's thread alone, while the worker's mutex
 * guards the hand-over of jobs. The word index is shared, so cancelWork must have returned before
 * it changes.
 */
#include "assist/gui/WordsDock.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "clues/ClueDock.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/WordList.h"
#include "dictionary/gui/WordActions.h"
#include "document/GridDocument.h"
#include "files/Puzzle.h"
#include "filler/SmartFill.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/GridView.h"
#include "platform/ActionManager.h"

namespace quill {

namespace {

// The first words of the list are tried for a full fill, each this long.
constexpr int FillTries = 5;
// With five tries, a job spends about 15 seconds at most on fills after the marking.
constexpr double FillTrySeconds = 3.0;

} // namespace

// The candidates as the list shows them: word, score, mark.
class CandidateModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Marks may be written in place, followed by Changed; a change in the number or order of rows
    // has to go through Reset, or the view's indexes go wrong.
    std::vector<Candidate> rows;

    void Reset(std::vector<Candidate> r)
    {
        beginResetModel();
        rows = std::move(r);
        endResetModel();
    }
    void Changed(std::size_t first, std::size_t last)
    {
        // last is one past the end, while Qt wants the last row itself: 320 and 640 repaint rows
        // 320 to 639, columns 0 to 2. An empty range is skipped, as it would name a row before its
        // first.
        if (first < last)
            emit dataChanged(index(static_cast<int>(first), 0), index(static_cast<int>(last) - 1, 2));
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // A valid parent is a row of the table, and rows have no children; the tree view relies on
        // the 0 to show a flat list.
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.row() >= static_cast<int>(rows.size()))
            return {};
        const Candidate& c = rows[static_cast<std::size_t>(i.row())];
        if (role == Qt::DisplayRole) {
            switch (i.column()) {
            case 0: return QString::fromStdString(c.Word);
            case 1: return c.Score;
            default: return QString::fromLatin1(MarkName(c.Mark));
            }
        }
        // The colour is the same for each column, so the whole row shows the verdict; Ok, Open and
        // unmarked words keep the view's own colour.
        if (role == Qt::ForegroundRole) {
            switch (c.Mark) {
            case WordMark::Dead:
            case WordMark::NoFill: return QColor(0xB0, 0x20, 0x20);
            case WordMark::Fills: return QColor(0x10, 0x80, 0x10);
            default: return {};
            }
        }
        if (role == Qt::TextAlignmentRole && i.column() == 1)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* names[] = {"Word", "Score", "Mark"};
        return QString::fromLatin1(names[section]);
    }
};

// One slot's work: marks, feasible letters and fill tries, on a copy of
// the grid. The dock drops what a stale job sends.
struct WordsJob {
    // The value of the dock's counter when the job was made; it travels with each result and is
    // compared in Apply.
    quint64 generation = 0;
    // Owned by the job, so the user can go on editing while the worker reads it.
    std::unique_ptr<Grid> grid;
    AssistSlot slot;
    std::vector<Candidate> candidates;
    // Set from the dock's thread and read by the probe and the fill tries on the worker's, hence
    // atomic.
    std::atomic<bool> stop{false};
};

// One thread that runs the latest job; a new one stops the one running.
class WordsWorker {
public:
    explicit WordsWorker(WordsDock* dock) : dock_(dock), thread_([this] { Loop(); }) {}
    // Loop looks at quit_ before next_, so a job still waiting is not begun. The running one is
    // told to stop, as join waits until it has returned.
    ~WordsWorker()
    {
        {
            const std::lock_guard lock(m_);
            quit_ = true;
            if (current_)
                current_->stop = true;
        }
        cv_.notify_all();
        thread_.join();
    }

    // A waiting job is replaced, so a burst of changes runs just the last one. A null job stops
    // the current work and puts nothing in its place.
    void Submit(std::shared_ptr<WordsJob> job)
    {
        {
            const std::lock_guard lock(m_);
            if (current_)
                current_->stop = true;
            next_ = std::move(job);
        }
        cv_.notify_all();
    }
    // Returns once no job is running, so after it the worker no longer reads the index. The caller
    // blocks for that time, which is why results are queued and never waited for: a worker waiting
    // on the dock's thread would hang both.
    void Cancel()
    {
        std::unique_lock lock(m_);
        next_.reset();
        if (current_)
            current_->stop = true;
        cv_.wait(lock, [this] { return !current_; });
    }
    bool Busy()
    {
        const std::lock_guard lock(m_);
        // A job passes from next_ to current_ under the lock, and its results are counted before
        // current_ is cleared, so there is no moment between start and display that looks idle.
        return current_ || next_ || posted_ > 0;
    }

private:
    void Loop()
    {
        for (;;) {
            std::shared_ptr<WordsJob> job;
            {
                std::unique_lock lock(m_);
                cv_.wait(lock, [this] { return quit_ || next_; });
                if (quit_)
                    return;
                // Done in one step under the lock, so Submit and Cancel find the job in one place
                // or the other. The move leaves next_ empty, and the local pointer keeps the job
                // alive through Run.
                job = current_ = std::move(next_);
            }
            // Runs without the lock; otherwise Submit could not set the stop flag before the job
            // was over.
            Run(*job);
            {
                const std::lock_guard lock(m_);
                current_.reset();
            }
            // Cancel waits on the same condition variable for current_ to be cleared.
            cv_.notify_all();
        }
    }

    // Runs f on the dock's thread if the dock still shows the job's slot.
    template <class F>
    void Post(quint64 generation, F f)
    {
        // Counted before the call is queued, as the dock's thread may run it right away and count
        // it down.
        ++posted_;
        // The dock is the context object, so Qt discards calls still queued when the dock is
        // destroyed.
        QMetaObject::invokeMethod(
            dock_,
            [this, dock = dock_, generation, f = std::move(f)] {
                // Counted down for stale results too, or Busy would stay true after the first one
                // dropped.
                --posted_;
                dock->Apply(generation, f);
            },
            Qt::QueuedConnection);
    }

public:
    // Results sent and not yet shown count as work under way.
    std::atomic<int> posted_{0};

private:

    void Run(WordsJob& job)
    {
        const PatternIndex& words = dock_->words().FillWords();
        SmartProbe probe(*job.grid, words, &job.stop);
        if (job.stop)
            return;
        // Sent first, as the letters are known long before the last word is marked.
        std::vector<std::string> letters = SlotLetters(*job.grid, job.slot, words, probe);
        Post(job.generation, [letters](WordsDock* d, CandidateModel*) { d->ShowLetters(letters); });
        std::vector<Candidate>& cs = job.candidates;
        std::size_t sent = 0;
        // Sends the marks from sent up to upTo as a copy: cs belongs to this thread and goes on
        // changing while the queued call waits.
        auto send = [&](std::size_t upTo) {
            std::vector<WordMark> marks;
            for (std::size_t i = sent; i < upTo; ++i)
                marks.push_back(cs[i].Mark);
            const std::size_t from = sent;
            sent = upTo;
            Post(job.generation, [from, marks](WordsDock*, CandidateModel* m) {
                // Rows are matched by position, which holds as the job's candidates began as a
                // copy of the model's rows and are not sorted yet.
                for (std::size_t i = 0; i < marks.size() && from + i < m->rows.size(); ++i)
                    m->rows[from + i].Mark = marks[i];
                m->Changed(from, from + marks.size());
            });
        };
        // Progress comes at multiples of 64, so the first batch goes out at 320, the first of them
        // above 256, and the next at 640. The last call passes the full size and sends whatever
        // remains. A stopped job ends here, with its list unsorted.
        if (!MarkViability(probe, job.slot, cs, 0, [&](std::size_t i) {
                if (i > sent + 256 || i == cs.size())
                    send(std::min(i, cs.size()));
            }))
            return;
        // For a slot without an empty cell MarkViability makes no progress calls, so its marks go
        // out here. Otherwise all are sent already and the range is empty.
        send(cs.size());
        // Has to be queued before the fill tries: their row numbers refer to the sorted order, and
        // Qt delivers these calls in the order they were posted.
        Post(job.generation, [sorted = cs](WordsDock* d, CandidateModel*) { d->ShowSorted(sorted); });
        TryFills(*job.grid, job.slot, words, cs, FillTries, FillTrySeconds, &job.stop, [&](std::size_t i) {
            const WordMark mark = cs[i].Mark;
            Post(job.generation, [i, mark](WordsDock*, CandidateModel* m) {
                if (i < m->rows.size()) {
                    m->rows[i].Mark = mark;
                    m->Changed(i, i + 1);
                }
            });
        });
    }

    WordsDock* dock_;
    std::mutex m_;
    std::condition_variable cv_;
    std::shared_ptr<WordsJob> current_, next_;
    bool quit_ = false;
    // Declared last, as members are built in this order and Loop uses the mutex, the condition
    // variable and the pointers as soon as the thread starts.
    std::thread thread_;
};

WordsDock::WordsDock(LoadedWords& words, WordActions* actions, QWidget* parent)
    : QDockWidget(tr("Words"), parent), words_(words), actions_(actions)
{
    setObjectName(QStringLiteral("WordsDock"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    title_ = new QLabel(body);
    layout->addWidget(title_);
    filter_ = new QLineEdit(body);
    filter_->setObjectName(QStringLiteral("WordsFilter"));
    filter_->setPlaceholderText(tr("Filter: letters, or a pattern such as ?A??S"));
    filter_->setClearButtonEnabled(true);
    // Both the filter and the list send their keys through eventFilter, so Enter and Escape act
    // alike in either.
    filter_->installEventFilter(this);
    connect(filter_, &QLineEdit::textChanged, this, &WordsDock::refresh);
    layout->addWidget(filter_);
    count_ = new QLabel(body);
    layout->addWidget(count_);
    model_ = new CandidateModel(this);
    list_ = new QTreeView(body);
    list_->setObjectName(QStringLiteral("WordsList"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setModel(model_);
    list_->header()->setStretchLastSection(true);
    list_->installEventFilter(this);
    connect(list_, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { place(i.row()); });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &WordsDock::contextMenu);
    layout->addWidget(list_, 1);
    letters_ = new QLabel(body);
    letters_->setWordWrap(true);
    letters_->setTextFormat(Qt::PlainText);
    layout->addWidget(letters_);
    setWidget(body);

    find_ = new QAction(tr("&Find words"), this);
    find_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    connect(find_, &QAction::triggered, this, [this] {
        show();
        raise();
        filter_->setFocus(Qt::ShortcutFocusReason);
        filter_->selectAll();
    });

    // Needs to exist before the change hook and the first refresh, which both call it.
    worker_ = std::make_unique<WordsWorker>(this);
    // The worker reads Smart's words: it stops before they change.
    words_.AddChangeHook(this, [this] { cancelWork(); });
    refresh();
}

WordsDock::~WordsDock()
{
    // The hook goes first, since it would call a worker that is gone. The worker is then joined
    // while the members it reaches through the dock still exist.
    words_.RemoveChangeHook(this);
    worker_.reset();
}

const std::vector<Candidate>& WordsDock::candidates() const { return model_->rows; }

void WordsDock::cancelWork()
{
    // Results already queued outlive the stopped job; the new number makes Apply drop them.
    ++generation_;
    worker_->Cancel();
}

// A refresh put off by later counts as busy, though the worker has heard nothing of it yet.
bool WordsDock::busy() const { return queued_ || worker_->Busy(); }

void WordsDock::setWindow(GridView* window)
{
    // A null window goes on even if there was none before: the destroyed handler below clears
    // window_ first and then relies on this call to empty the dock.
    if (window == window_ && window)
        return;
    for (auto& c : links_)
        disconnect(c);
    window_ = window;
    slot_.reset();
    followEntry_ = false;
    if (window_) {
        links_[0] = connect(&window_->document(), &GridDocument::gridChanged, this, &WordsDock::later);
        // Moving the cursor ends the hold of an entry picked in the clue list.
        links_[1] = connect(window_, &GridView::cursorChanged, this, [this] {
            followEntry_ = false;
            later();
        });
        // When destroyed is emitted just the QObject part of the view is left, so the pointer is
        // cleared before anything can use it as a GridView.
        links_[2] = connect(window_, &QObject::destroyed, this, [this] {
            window_.clear();
            setWindow(nullptr);
        });
    }
    refresh();
}

void WordsDock::showEntry(const Entry& entry)
{
    if (!window_)
        return;
    // The slot stays chosen, whatever the cursor shows, until the cursor moves, a word is placed
    // or the window changes. An entry that gives no slot falls back to the cursor.
    slot_ = SlotThrough(window_->grid(), entry.X, entry.Y, entry.Across);
    followEntry_ = slot_.has_value();
    refresh();
}

void WordsDock::later()
{
    // Typing and fills change the grid often: the list is made once the
    // changes of this turn of the event loop are in.
    if (queued_)
        return;
    queued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before refresh, so a change made during it can queue another.
        queued_ = false;
        refresh();
    });
}

void WordsDock::refresh()
{
    // Results of earlier jobs are stale from here on, even if such a job runs until Submit stops
    // it.
    ++generation_;
    markDeadCells();
    std::optional<AssistSlot> slot;
    if (window_) {
        // The cursor decides unless an entry is being followed. A followed slot is looked up again
        // from its first cell, as its letters or length may have changed with the grid.
        if (window_->CursorOn && !followEntry_)
            slot = SlotThrough(window_->grid(), window_->CursorX, window_->CursorY, window_->CursorAcross);
        else if (followEntry_ && slot_)
            slot = SlotThrough(window_->grid(), slot_->X, slot_->Y, slot_->Across);
    }
    slot_ = slot;
    letters_->clear();
    if (!slot) {
        title_->setText(window_ ? tr("No word chosen: click a word in Letters mode or in the clue list.")
                                : tr("No grid."));
        model_->Reset({});
        // Stops the job for the slot shown before, which would otherwise run on for nothing.
        worker_->Submit(nullptr);
        showCount();
        return;
    }
    title_->setText(QStringLiteral("%1: %2").arg(QString::fromStdString(slot->Name()),
                                                 QString::fromStdString(slot->Pattern)));
    QString keep;
    if (const QModelIndex i = list_->currentIndex(); i.isValid() && i.row() < static_cast<int>(model_->rows.size()))
        keep = QString::fromStdString(model_->rows[static_cast<std::size_t>(i.row())].Word);
    // Listing is done here on the dock's thread, so the words appear at once, still unmarked; the
    // probing is left to the worker.
    model_->Reset(Candidates(window_->grid(), *slot, words_.FillWords(), words_.Lists, filter_->text().toStdString()));
    if (!model_->rows.empty())
        list_->setCurrentIndex(model_->index(0, 0));
    for (int c = 0; c < 2; ++c)
        list_->resizeColumnToContents(c);
    showCount();
    // Without words the letters still say which cells are lost.
    auto job = std::make_shared<WordsJob>();
    job->generation = generation_;
    job->grid = std::make_unique<Grid>(window_->grid());
    job->slot = *slot;
    // Copied in row order, which the worker's marks depend on when they come back by row number.
    job->candidates = model_->rows;
    worker_->Submit(std::move(job));
}

void WordsDock::Apply(quint64 generation, const std::function<void(WordsDock*, CandidateModel*)>& f)
{
    // Both numbers are compared on the dock's thread, so generation_ needs no lock.
    if (generation != generation_)
        return;
    f(this, model_);
    showCount();
}

void WordsDock::ShowLetters(const std::vector<std::string>& letters)
{
    // Long sets read better as what they leave out.
    QStringList cells;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const QString has = QString::fromStdString(letters[i]);
        QString text;
        if (has.isEmpty()) {
            text = tr("none");
        } else if (has.size() == 26) {
            // Three ways to show a set: all 26 letters read as any, 14 to 25 by what is missing,
            // and 13 or fewer as they are. A cell that can take all but Q and X shows not QX.
            text = tr("any");
        } else if (has.size() > 13) {
            QString missing;
            for (char c = 'A'; c <= 'Z'; ++c)
                if (!has.contains(QLatin1Char(c)))
                    missing += QLatin1Char(c);
            text = tr("not %1").arg(missing);
        } else {
            text = has;
        }
        cells << QStringLiteral("%1 %2").arg(i + 1).arg(text);
    }
    letters_->setText(tr("Letters: ") + cells.join(QStringLiteral(" \u00b7 ")));
}

void WordsDock::ShowSorted(const std::vector<Candidate>& sorted)
{
    // The row chosen stays chosen where it moved to.
    QString chosen;
    if (const QModelIndex i = list_->currentIndex(); i.isValid() && i.row() < static_cast<int>(model_->rows.size()))
        chosen = QString::fromStdString(model_->rows[static_cast<std::size_t>(i.row())].Word);
    // The reset drops the view's current row, so the word was read beforehand; it is found again
    // by its text, as its row number may have changed.
    model_->Reset(sorted);
    for (std::size_t r = 0; r < sorted.size(); ++r)
        if (QString::fromStdString(sorted[r].Word) == chosen) {
            list_->setCurrentIndex(model_->index(static_cast<int>(r), 0));
            break;
        }
}

void WordsDock::showCount()
{
    const std::vector<Candidate>& rows = model_->rows;
    const QLocale locale(QLocale::English);
    QString text = rows.size() == 1 ? tr("1 word") : tr("%1 words").arg(locale.toString(qulonglong(rows.size())));
    std::size_t marked = 0, keeping = 0;
    for (const Candidate& c : rows) {
        // A word that fails its fill try stays in marked but leaves keeping, so the count can fall
        // while the tries run.
        marked += c.Mark != WordMark::None;
        keeping += Keeps(c.Mark);
    }
    if (!rows.empty()) {
        if (marked == rows.size())
            text += tr("; %1 keep every crossing possible").arg(locale.toString(qulonglong(keeping)));
        else
            text += tr("; %1 of the first %2 keep every crossing possible")
                        .arg(locale.toString(qulonglong(keeping)), locale.toString(qulonglong(marked)));
    }
    count_->setText(text);
}

void WordsDock::markDeadCells()
{
    if (!window_)
        return;
    // Without words (no list found) every cell would be dead: none is shown.
    const PatternIndex& words = words_.FillWords();
    bool any = false;
    for (int n = MinWordLen; n <= MaxWordLen && !any; ++n)
        any = words.Count(n) > 0;
    // The empty list is passed on too, so that marks from an earlier word list disappear.
    window_->SetDeadMarks(any ? DeadCells(window_->grid(), words) : std::vector<std::pair<int, int>>{});
}

void WordsDock::place(int row)
{
    // Enter with no current row passes -1, which ends here.
    if (!window_ || !slot_ || row < 0 || row >= static_cast<int>(model_->rows.size()))
        return;
    GridView& W = *window_;
    // A copy, since clearing the filter below can run refresh, which replaces slot_ before
    // NextOpenSlot uses it.
    const AssistSlot slot = *slot_;
    const std::string word = model_->rows[static_cast<std::size_t>(row)].Word;
    // The change goes through the document's edit, under the name given, and not straight into the
    // grid.
    W.document().edit(tr("Place word"), [&] {
        W.grid().SelDown();
        // A rebus cell keeps its letters: the word holds them there.
        PlaceWord(W.grid(), slot, word);
    });
    filter_->clear();
    followEntry_ = false;
    if (const auto next = NextOpenSlot(W.grid(), slot)) {
        // FirstOpenCell may give -1; the maximum then puts the cursor on the slot's first cell
        // instead of before it.
        const int at = std::max(next->FirstOpenCell(), 0);
        W.SetCursor(next->Across ? next->X + at : next->X, next->Across ? next->Y : next->Y + at, next->Across);
    }
    // Needed even after clear(), which emits textChanged only if the filter held text, and which
    // ran before the cursor moved on.
    refresh();
}

void WordsDock::contextMenu(const QPoint& at)
{
    const QModelIndex i = list_->indexAt(at);
    if (!i.isValid() || !actions_)
        return;
    QMenu menu(list_);
    // The word is handed over as a copy before exec, whose event loop may let a result reset the
    // rows while the menu is open.
    actions_->AddTo(&menu, this, QString::fromStdString(model_->rows[static_cast<std::size_t>(i.row())].Word));
    // For a scroll area the point is relative to the viewport, not to the list's frame.
    menu.exec(list_->viewport()->mapToGlobal(at));
}

bool WordsDock::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDockWidget::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The event sent on comes back through this filter with the list as its target, takes the
        // other branch and reaches the list as usual.
        if (watched == filter_) {
            // The arrows choose in the list while the filter keeps the focus.
            QApplication::sendEvent(list_, e);
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        place(list_->currentIndex().row());
        return true;
    case Qt::Key_Escape:
        // Escape gives the keyboard back to the grid; without a window it is handled as usual.
        if (window_) {
            window_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        break;
    default:
        break;
    }
    return QDockWidget::eventFilter(watched, e);
}

WordsDock* CreateWordsDock(QMainWindow& frame, DocumentManager& documents, LoadedWords& words, WordActions* actions,
                           ClueDock* clues, QMenu& viewMenu)
{
    // The frame is the parent and so deletes the dock.
    auto* dock = new WordsDock(words, actions, &frame);
    frame.addDockWidget(Qt::RightDockWidgetArea, dock);
    // Below the clue list when shown; hidden at first, so the frame keeps
    // its least height until the dock is asked for.
    if (clues)
        frame.splitDockWidget(clues, dock, Qt::Vertical);
    dock->hide();
    // The dock holds no grid until this signal first brings it one.
    QObject::connect(&documents, &DocumentManager::activeChanged, dock, &WordsDock::setWindow);
    if (clues)
        QObject::connect(clues, &ClueDock::entryClicked, dock, &WordsDock::showEntry);
    QAction* toggle = dock->toggleViewAction();
    toggle->setText(QObject::tr("&Words"));
    ActionManager::registerAction(toggle, QStringLiteral("view.words"));
    ActionManager::registerAction(dock->findAction(), QStringLiteral("view.findWords"));
    viewMenu.addAction(toggle);
    viewMenu.addAction(dock->findAction());
    // The shortcut works wherever the focus is in the frame.
    frame.addAction(dock->findAction());
    return dock;
}

} // namespace quill
