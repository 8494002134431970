// The Edit menu's commands on the active grid: undo and redo, the
// clipboard, Clear, flips and rotations, Mirror, the cell marks, the
// rebus, Resize, and black squares to the edge. It registers their actions
// by id and keeps them enabled and checked from the active grid's
// document, so the frame only places them. Each change is one undo step
// of that document.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QUndoGroup;
class QWidget;

namespace quill {

class DocumentManager;
class GridView;

class EditCommands : public QObject {
    Q_OBJECT
public:
    // frame: the parent of the commands' dialogs and messages. Registers
    // edit.undo, edit.redo, edit.cut, edit.copy, edit.paste, edit.clear,
    // edit.flipHorizontal, edit.flipVertical, edit.rotateRight,
    // edit.rotateLeft, edit.mirror, edit.circle, edit.shade, edit.rebus,
    // edit.resize and view.blackSquares.
    EditCommands(QWidget* frame, DocumentManager& documents);

    // Undo and redo act on the active grid's stack.
    QUndoGroup* undoGroup() const { return undoGroup_; }

    void Cut();
    void Copy();
    // The clipboard's grid floats as a selection: at the selection, else at
    // the top-left cell in sight.
    void Paste();
    void Clear();
    // The floating block, else the whole grid.
    void Flip(bool horizontal);
    void Rotate(bool clockwise);
    void Mirror();
    void Resize();
    void SetBlackSquares(bool on);

private:
    void follow(GridView* W);
    void updateActions();

    QWidget* frame_;
    DocumentManager& documents_;
    QUndoGroup* undoGroup_;
    QPointer<GridView> followed_;
    QList<QMetaObject::Connection> followConnections_;
};

} // namespace quill
