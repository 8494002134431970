#include "checks/gui/StatisticsPanel.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QMainWindow>

#include "checks/GridChecks.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "document/GridDocument.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/GridView.h"
#include "gridwindow/ToolManager.h"

namespace quill {

namespace {

// Long lists name the first cells and say how many more there are.
constexpr int MaxListed = 30;

QString CellName(CellXY c)
{
    return QStringLiteral("Row %1, column %2").arg(c.y + 1).arg(c.x + 1);
}

QString SymmetryText(Symmetry s)
{
    switch (s) {
    case Symmetry::LeftRight: return QStringLiteral("left-right");
    case Symmetry::TopBottom: return QStringLiteral("top-bottom");
    case Symmetry::Rotate180:
    case Symmetry::None: break;
    }
    return QStringLiteral("180\u00b0 rotation");
}

} // namespace

StatisticsPanel::StatisticsPanel(QWidget* frame, DocumentManager& windows, const LoadedWords& words)
    : QDockWidget(QStringLiteral("Statistics"), frame), windows_(windows), words_(words)
{
    setObjectName(QStringLiteral("StatisticsPanel"));
    List = new QTreeWidget(this);
    List->setColumnCount(2);
    List->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    List->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    List->header()->setStretchLastSection(true);
    setWidget(List);

    // Edits, undo and redo all end in the document's gridChanged.
    connect(&windows_, &DocumentManager::activeChanged, this, &StatisticsPanel::setWindow);
}

void StatisticsPanel::setWindow(GridView* window)
{
    if (window == window_ && window)
        return;
    for (auto& c : links_)
        disconnect(c);
    window_ = window;
    if (window_) {
        links_[0] = connect(&window_->document(), &GridDocument::gridChanged, this, &StatisticsPanel::later);
        links_[1] = connect(&window_->document(), &GridDocument::sizeChanged, this, &StatisticsPanel::later);
    }
    refresh();
}

void StatisticsPanel::showEvent(QShowEvent* e)
{
    QDockWidget::showEvent(e);
    setWindow(windows_.active());
    refresh();
}

void StatisticsPanel::later()
{
    // A paint stroke or a fill changes the grid many times a second: the
    // report is worked out once the changes of this turn are in.
    if (queued_ || !isVisible())
        return;
    queued_ = true;
    QTimer::singleShot(0, this, [this] {
        queued_ = false;
        refresh();
    });
}

void StatisticsPanel::refresh()
{
    List->clear();
    if (!window_)
        return;
    const GridView& W = *window_;
    const Symmetry paint = windows_.tools().symmetry();
    // With no words loaded every given entry would be "not in the lists".
    const bool lists = words_.WordCount > 0 || words_.Lists.Size() > 0;
    const GridReport r = CheckGrid(W.grid(), paint == Symmetry::None ? Symmetry::Rotate180 : paint,
                                   lists ? LoadedWordLookup(words_) : WordLookup());
    const int cells = W.grid().ColCount * W.grid().RowCount;
    auto row = [this](const QString& item, const QString& value) {
        return new QTreeWidgetItem(List, {item, value});
    };
    row(QStringLiteral("Size"), QStringLiteral("%1 x %2").arg(W.grid().ColCount).arg(W.grid().RowCount));
    row(QStringLiteral("Words"), QString::number(r.Words));
    row(QStringLiteral("Blocks"), QStringLiteral("%1 (%2%)").arg(r.Blocks).arg(cells ? 100 * r.Blocks / cells : 0));
    row(QStringLiteral("Average word length"), QString::number(r.AverageLength, 'f', 2));
    row(QStringLiteral("Letters filled"), QStringLiteral("%1 of %2").arg(r.Filled).arg(r.LetterCells));

    const QIcon ok = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon warn = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    auto check = [&](const QString& name, const QStringList& faults, const QString& clean) {
        auto* item = row(name, faults.isEmpty() ? clean : QString::number(faults.size()));
        item->setIcon(0, faults.isEmpty() ? ok : warn);
        for (int i = 0; i < faults.size() && i < MaxListed; ++i)
            new QTreeWidgetItem(item, {faults[i]});
        if (faults.size() > MaxListed)
            new QTreeWidgetItem(item, {QStringLiteral("and %1 more").arg(faults.size() - MaxListed)});
    };
    auto cellList = [](const std::vector<CellXY>& v) {
        QStringList out;
        for (const CellXY c : v)
            out << CellName(c);
        return out;
    };
    QStringList shortWords;
    for (const Entry& e : r.Short)
        shortWords << QStringLiteral("%1 %2 (%3)").arg(e.Number).arg(e.Across ? "Across" : "Down").arg(e.Length);
    check(QStringLiteral("Unchecked cells"), cellList(r.Unchecked), QStringLiteral("none"));
    check(QStringLiteral("Words under 3 letters"), shortWords, QStringLiteral("none"));
    check(QStringLiteral("Cells cut off from the rest"), cellList(r.CutOff), QStringLiteral("none"));
    QStringList given;
    for (const GivenEntry& e : r.Given)
        given << QStringLiteral("%1 (%2 %3)%4")
                     .arg(QString::fromStdString(e.Answer))
                     .arg(e.Number)
                     .arg(e.Across ? "Across" : "Down")
                     .arg(e.Listed ? QStringLiteral(", two letters only") : QString());
    check(QStringLiteral("Not in the word lists"), given,
          lists ? QStringLiteral("none") : QStringLiteral("no word lists loaded"));
    check(QStringLiteral("Symmetry (%1)").arg(SymmetryText(r.Checked)), cellList(r.Asymmetric),
          QStringLiteral("kept"));
}

StatisticsPanel* CreateStatisticsPanel(QMainWindow& frame, DocumentManager& windows, const LoadedWords& words)
{
    auto* panel = new StatisticsPanel(&frame, windows, words);
    frame.addDockWidget(Qt::RightDockWidgetArea, panel);
    panel->hide();
    QAction* toggle = panel->toggleViewAction();
    toggle->setText(QStringLiteral("&Statistics"));
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    return panel;
}

} // namespace quill
