// View > Statistics: a dock with the active grid's counts and the checks a
// constructor makes before sending a grid off, kept up to date.
#pragma once

#include <QDockWidget>
#include <QPointer>

class QMainWindow;
class QTreeWidget;

namespace quill {

class DocumentManager;
class GridView;
class LoadedWords;

class StatisticsPanel : public QDockWidget {
    Q_OBJECT
public:
    StatisticsPanel(QWidget* frame, DocumentManager& windows, const LoadedWords& words);

    QTreeWidget* List = nullptr;

    // Follows the grid window; null shows nothing.
    void setWindow(GridView* window);
    // Works the report out again (at once; edits ask for it once per turn
    // of the event loop).
    void refresh();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void later();

    DocumentManager& windows_;
    const LoadedWords& words_;
    QPointer<GridView> window_;
    QMetaObject::Connection links_[2];
    bool queued_ = false;
};

// Makes the panel (hidden) beside the clue list and returns it; its
// toggle action is toggleViewAction(), with the shortcut Ctrl+Shift+T.
StatisticsPanel* CreateStatisticsPanel(QMainWindow& frame, DocumentManager& windows, const LoadedWords& words);

} // namespace quill
