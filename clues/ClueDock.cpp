#include "clues/ClueDock.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dictionary/gui/WordActions.h"
#include "document/ClueCommands.h"
#include "document/GridDocument.h"
#include "gridwindow/GridTools.h"
#include "gridwindow/GridView.h"
#include "gridwindow/ToolManager.h"

namespace quill {

namespace {

// The index of the item's entry in the document's list.
constexpr int EntryRole = Qt::UserRole + 1;

} // namespace

ClueDock::ClueDock(WordActions* actions, QWidget* parent) : QDockWidget(tr("Clues"), parent)
{
    setObjectName(QStringLiteral("ClueDock"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    const QString titles[2] = {tr("Across"), tr("Down")};
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(new QLabel(titles[i], body));
        auto* list = new QTreeWidget(body);
        list->setRootIsDecorated(false);
        list->setColumnCount(4);
        list->setHeaderLabels({tr("No."), tr("Answer"), tr("Len"), tr("Clue")});
        // Sized once after each rebuild: sizing to contents on every change
        // measures the whole list again for each row set.
        list->header()->setSectionResizeMode(QHeaderView::Interactive);
        list->header()->setStretchLastSection(true);
        list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::SelectedClicked);
        connect(list, &QTreeWidget::itemChanged, this, &ClueDock::clueEdited);
        connect(list, &QTreeWidget::itemClicked, this, [this, i](QTreeWidgetItem* item) {
            // One entry is highlighted at a time, across or down.
            lists_[1 - i]->clearSelection();
            lists_[1 - i]->setCurrentItem(nullptr);
            if (const Entry* e = entryOf(item)) {
                const Entry entry = *e;
                selectWord(entry);
                emit entryClicked(entry);
            }
        });
        // The personal list's commands for the entry under the pointer.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list, actions](const QPoint& at) {
            const Entry* e = entryOf(list->itemAt(at));
            if (!e || !actions)
                return;
            QMenu menu(list);
            actions->AddTo(&menu, this, QString::fromStdString(e->Answer));
            menu.exec(list->viewport()->mapToGlobal(at));
        });
        layout->addWidget(list, 1);
        lists_[i] = list;
    }
    setWidget(body);
}

QSize ClueDock::sizeHint() const
{
    // Room for the clues beside the grids: the Clue column takes what the
    // number, answer and length leave.
    QSize hint = QDockWidget::sizeHint();
    const int third = parentWidget() ? parentWidget()->width() / 3 : 0;
    hint.setWidth(std::max(hint.width(), std::clamp(third, 360, 560)));
    return hint;
}

void ClueDock::showEvent(QShowEvent* e)
{
    QDockWidget::showEvent(e);
    // The frame lays its docks out at their least width; once, at the
    // first showing, the list gets the width it asks for.
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    if (sized_ || !frame || isFloating())
        return;
    sized_ = true;
    frame->resizeDocks({this}, {sizeHint().width()}, Qt::Horizontal);
}

void ClueDock::setWindow(GridView* window)
{
    if (window == window_ && window)
        return;
    for (auto& c : links_)
        disconnect(c);
    window_ = window;
    if (window_) {
        links_[0] = connect(&window_->document(), &GridDocument::cluesChanged, this, &ClueDock::rebuild);
        links_[1] = connect(window_, &GridView::cursorChanged, this, &ClueDock::followCursor);
        // destroyed comes from ~QWidget, when the object is no GridView any
        // more: the pointer is cleared before anything reads it as one.
        links_[2] = connect(window_, &QObject::destroyed, this, [this] {
            window_.clear();
            setWindow(nullptr);
        });
    }
    rebuild();
}

const Entry* ClueDock::entryOf(const QTreeWidgetItem* item) const
{
    if (!window_ || !item)
        return nullptr;
    const auto& entries = window_->document().entries();
    const int i = item->data(NumberColumn, EntryRole).toInt();
    return i >= 0 && i < static_cast<int>(entries.size()) ? &entries[i] : nullptr;
}

void ClueDock::rebuild()
{
    filling_ = true;
    for (QTreeWidget* list : lists_)
        list->setUpdatesEnabled(false);
    // Only text that changed is set: an unchanged row costs no redraw.
    auto set = [](QTreeWidgetItem* item, int column, const QString& text) {
        if (item->text(column) != text)
            item->setText(column, text);
    };
    // Rows are reused, so an edit keeps its place in a long list.
    int used[2] = {0, 0};
    if (window_) {
        const auto& entries = window_->document().entries();
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            const Entry& e = entries[i];
            QTreeWidget* list = lists_[e.Across ? 0 : 1];
            const int row = used[e.Across ? 0 : 1]++;
            QTreeWidgetItem* item = list->topLevelItem(row);
            if (!item) {
                item = new QTreeWidgetItem(list);
                item->setFlags(item->flags() | Qt::ItemIsEditable);
                item->setTextAlignment(NumberColumn, Qt::AlignRight | Qt::AlignVCenter);
                item->setTextAlignment(LengthColumn, Qt::AlignRight | Qt::AlignVCenter);
            }
            if (item->data(NumberColumn, EntryRole) != QVariant(i))
                item->setData(NumberColumn, EntryRole, i);
            // A label or a linked clue's entries stand for the number.
            set(item, NumberColumn, QString::fromStdString(ListNumber(e)));
            // A rebus cell gives all its letters.
            set(item, AnswerColumn, QString::fromStdString(SpelledAnswer(window_->grid(), e)));
            set(item, LengthColumn, QString::number(e.Length));
            set(item, ClueColumn, QString::fromStdString(PrintedClue(e)));
            // A draft from a definition, and the pointer of an entry a
            // linked clue runs on into, read apart from the user's own text.
            const bool draft = e.Draft && !e.Clue.empty();
            const bool pointer = e.LinkedTo && e.Clue.empty();
            const QString tip = draft     ? tr("Draft made from the word's definition: edit it to keep it")
                                : pointer ? tr("The clue of %1 runs on here: a clue of its own ends the link")
                                                .arg(QString::fromStdString(e.LinkedTo->Text()))
                                          : QString();
            if (item->font(ClueColumn).italic() != (draft || pointer) || item->toolTip(ClueColumn) != tip) {
                QFont font = item->font(ClueColumn);
                font.setItalic(draft || pointer);
                item->setFont(ClueColumn, font);
                item->setForeground(ClueColumn,
                                    palette().brush(draft || pointer ? QPalette::PlaceholderText : QPalette::Text));
                item->setToolTip(ClueColumn, tip);
            }
            const QString numberTip = ListNumber(e) == std::to_string(e.Number)
                ? QString()
                : QString::fromStdString(e.Name().Text());
            if (item->toolTip(NumberColumn) != numberTip)
                item->setToolTip(NumberColumn, numberTip);
        }
    }
    for (int i = 0; i < 2; ++i) {
        while (lists_[i]->topLevelItemCount() > used[i])
            delete lists_[i]->takeTopLevelItem(used[i]);
        for (int c = NumberColumn; c <= LengthColumn; ++c)
            lists_[i]->resizeColumnToContents(c);
        lists_[i]->setUpdatesEnabled(true);
    }
    filling_ = false;
    followCursor();
}

void ClueDock::clueEdited(QTreeWidgetItem* item, int column)
{
    if (filling_ || !window_)
        return;
    const Entry* e = entryOf(item);
    if (!e)
        return;
    if (column != ClueColumn) {
        // Only the clue is text of the user's; the rest shows the grid.
        rebuild();
        return;
    }
    const std::string clue = item->text(ClueColumn).toStdString();
    // The pointer shown on a linked clue's other entries is no clue of theirs.
    if (clue == e->Clue || (e->LinkedTo && e->Clue.empty() && clue == PrintedClue(*e)))
        return;
    const Entry entry = *e;
    window_->document().push(new ClueEditCommand(&window_->document(), entry, clue));
}

void ClueDock::followCursor()
{
    if (!window_ || !window_->CursorOn)
        return;
    const GridView::Word w = window_->WordAt(window_->CursorX, window_->CursorY, window_->CursorAcross);
    QTreeWidget* list = lists_[w.Across ? 0 : 1];
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = list->topLevelItem(r);
        const Entry* e = entryOf(item);
        if (e && e->X == w.X && e->Y == w.Y && e->Across == w.Across) {
            lists_[w.Across ? 1 : 0]->clearSelection();
            list->setCurrentItem(item);
            list->scrollToItem(item);
            return;
        }
    }
}

void ClueDock::selectWord(Entry entry)
{
    GridView* W = window_;
    if (!W)
        return;
    if (W->Tools().mode() == EditMode::Letters) {
        W->SetCursor(entry.X, entry.Y, entry.Across);
        return;
    }
    // As a mark made with the mouse: drop any selection, then drag over the word.
    const int endX = entry.Across ? entry.X + entry.Length - 1 : entry.X;
    const int endY = entry.Across ? entry.Y : entry.Y + entry.Length - 1;
    auto px = [W](int c) { return c * W->CellWidth + W->CellWidth / 2; };
    SelectionTool& tool = W->Selecting();
    if (W->grid().SelActive) {
        tool.Press(MouseButton::Right, px(entry.X), px(entry.Y), entry.X, entry.Y);
        tool.Release(MouseButton::Right);
    }
    tool.Press(MouseButton::Left, px(entry.X), px(entry.Y), entry.X, entry.Y);
    MouseButtons held;
    held.Left = true;
    tool.Move(held, px(endX), px(endY), endX, endY);
    tool.Release(MouseButton::Left);
}

} // namespace quill
