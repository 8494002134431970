// The clue list: the active grid's Across and Down entries with their
// clues, edited in place. Follows whichever grid window it is given.
#pragma once

#include <QDockWidget>
#include <QPointer>

#include "files/Puzzle.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quill {

class GridView;
class WordActions;

class ClueDock : public QDockWidget {
    Q_OBJECT
public:
    // actions: the personal list's commands offered on an entry; none when null.
    explicit ClueDock(WordActions* actions, QWidget* parent = nullptr);

    // The grid window shown; null shows nothing.
    void setWindow(GridView* window);
    GridView* window() const { return window_; }

    QTreeWidget* acrossList() const { return lists_[0]; }
    QTreeWidget* downList() const { return lists_[1]; }

    enum Column { NumberColumn, AnswerColumn, LengthColumn, ClueColumn };

    // Selects the entry's word in the grid: the Letters cursor on its first
    // cell in Letters mode, else a selection over its cells.
    // By value: the entry may be one of the document's, which the
    // selection's own edits rebuild under it.
    void selectWord(Entry entry);

    QSize sizeHint() const override;

signals:
    // An entry of the lists was clicked.
    void entryClicked(const quill::Entry& entry);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();
    void followCursor();
    void clueEdited(QTreeWidgetItem* item, int column);
    const Entry* entryOf(const QTreeWidgetItem* item) const;

    QPointer<GridView> window_;
    QTreeWidget* lists_[2];
    QMetaObject::Connection links_[3];
    bool filling_ = false;  // items are being set, not edited
    bool sized_ = false;    // the first showing gave the dock its width
};

} // namespace quill
