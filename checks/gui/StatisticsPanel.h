// View > Statistics: a dock with the active grid's counts and the checks a
// constructor makes before sending a grid off, kept up to date.
#pragma once

#include <QDockWidget>
#include <QPointer>

class QTreeWidget;

namespace quill {

class TFormCros;
class TFormMain;

class StatisticsPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit StatisticsPanel(TFormMain& main);

    QTreeWidget* List = nullptr;

    // Follows the grid window; null shows nothing.
    void setWindow(TFormCros* window);
    // Works the report out again (at once; edits ask for it once per turn
    // of the event loop).
    void refresh();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void later();

    TFormMain& main_;
    QPointer<TFormCros> window_;
    QMetaObject::Connection links_[2];
    bool queued_ = false;
};

// Makes the panel (hidden) beside the clue list and returns it; its
// toggle action is toggleViewAction(), with the shortcut Ctrl+Shift+T.
StatisticsPanel* CreateStatisticsPanel(TFormMain& main);

} // namespace quill
