// The open grid windows in the frame's child area: makes new ones, knows
// the active one and says when it changes. The frame, the commands and
// the clue list reach the grids through it, never through the frame.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QMdiArea;

namespace quill {

class GridView;
class LoadedWords;
class ToolManager;

class DocumentManager : public QObject {
    Q_OBJECT
public:
    DocumentManager(QMdiArea* area, ToolManager& tools, QObject* parent = nullptr);

    QMdiArea* area() const { return area_; }
    ToolManager& tools() const { return tools_; }

    // A new grid window, active. An empty path makes an untitled grid
    // ("New crossword (N)").
    GridView* create(const QString& path = {});
    // The current child, not the active one: while a dialog or a message
    // box is active the area has no active child, yet its child stays.
    GridView* active() const;
    QList<GridView*> windows() const;
    void activate(GridView* window);
    // Says activeChanged again, after a change the area does not report
    // (the frame was disabled while a window opened).
    void refresh();

    // An untitled grid's name: "New crossword (N)", N counting every grid
    // window made so far, the last one included.
    QString untitledName() const;
    static QString untitledBase();

    // Asked before a grid window closes: false keeps it open. The frame
    // sets it (unsaved changes, a fill at work); unset, windows just close.
    std::function<bool(GridView&)> closeGuard;
    // The words in use, which the windows name given entries against. The
    // frame sets it; unset, no entry counts as listed.
    const LoadedWords* words = nullptr;

signals:
    void activeChanged(quill::GridView* window);

private:
    QMdiArea* area_;
    ToolManager& tools_;
    int created_ = 0;
};

} // namespace quill
