// The Words dock: the words that fit the current slot of the active grid
// (the Letters cursor's word, or the entry clicked in the clue list), best
// first, marked in the background by what each does to the crossings, with
// the letters each cell can still take. Enter or a double click places the
// chosen word. It also keeps the grid's dead cells (no letter fits) marked.
#pragma once

#include <QDockWidget>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "assist/FillAssist.h"

class QAction;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QTreeView;

namespace quill {

class GridView;
class ClueDock;
class DocumentManager;
class CandidateModel;
class LoadedWords;
class WordActions;
class WordsWorker;
struct Entry;

class WordsDock : public QDockWidget {
    Q_OBJECT
public:
    // words: the words in use, which the list is made from; actions: the
    // personal list's commands offered on a word, none when null.
    explicit WordsDock(LoadedWords& words, WordActions* actions = nullptr, QWidget* parent = nullptr);
    ~WordsDock() override;

    const LoadedWords& words() const { return words_; }

    // The grid window followed; null shows nothing.
    void setWindow(GridView* window);
    GridView* window() const { return window_; }
    // Follows this entry of the window's grid (a click in the clue list).
    void showEntry(const Entry& entry);

    QLineEdit* filterField() const { return filter_; }
    QTreeView* list() const { return list_; }
    QLabel* countLine() const { return count_; }
    QLabel* lettersLine() const { return letters_; }
    // Puts focus in the filter field, showing the dock first.
    QAction* findAction() const { return find_; }

    std::optional<AssistSlot> slot() const { return slot_; }
    const std::vector<Candidate>& candidates() const;
    // Places the word of this row of the list, fixed, in one undo step and
    // moves the cursor to the next open slot.
    void place(int row);
    // Ends the background work and waits for it: before the word lists
    // change under it.
    void cancelWork();
    // True while the list is still to be made or its marks and fill tries
    // are under way.
    bool busy() const;

    // For the worker, on the dock's thread: f runs when the dock still
    // shows the job of that generation.
    void Apply(quint64 generation, const std::function<void(WordsDock*, CandidateModel*)>& f);
    void ShowLetters(const std::vector<std::string>& letters);
    void ShowSorted(const std::vector<Candidate>& sorted);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void later();
    void refresh();
    void markDeadCells();
    void showCount();
    void contextMenu(const QPoint& at);

    LoadedWords& words_;
    WordActions* actions_;
    QPointer<GridView> window_;
    QMetaObject::Connection links_[3];
    std::optional<AssistSlot> slot_;
    bool followEntry_ = false;  // the slot came from the clue list, not the cursor
    bool queued_ = false;
    std::atomic<quint64> generation_{0};

    QLineEdit* filter_ = nullptr;
    QTreeView* list_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* letters_ = nullptr;
    QAction* find_ = nullptr;
    CandidateModel* model_ = nullptr;
    std::unique_ptr<WordsWorker> worker_;
};

// Makes the dock (hidden) below the clue list, wires it to the frame's windows and
// the personal list, and adds its commands to the View menu.
WordsDock* CreateWordsDock(QMainWindow& frame, DocumentManager& documents, LoadedWords& words, WordActions* actions,
                           ClueDock* clues, QMenu& viewMenu);

} // namespace quill
