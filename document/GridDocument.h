// A grid window's document: it owns the undo stack of its grid and says
// when the grid, the selection or the saved state changes. Every edit goes
// through a command pushed here, so undo, the modified mark and the saved
// state all follow from the stack.
#pragma once

#include <QObject>

class QUndoCommand;
class QUndoStack;

namespace quill {

class Grid;

class GridDocument : public QObject {
    Q_OBJECT
public:
    explicit GridDocument(Grid& grid, QObject* parent = nullptr);
    ~GridDocument() override;

    Grid& grid() { return grid_; }
    QUndoStack* undoStack() const { return undoStack_; }

    // Runs the command (redo) and keeps it for undo.
    void push(QUndoCommand* command);

    // Unsaved changes: the stack is away from its clean state.
    bool isModified() const;
    // The grid as it stands is what the file holds.
    void markSaved();

signals:
    void modifiedChanged(bool modified);
    // Letters, shape or size changed and the grid has been renumbered.
    void gridChanged();
    // A selection rectangle appeared or went away.
    void selectionChanged(bool present);

private:
    Grid& grid_;
    QUndoStack* undoStack_;
};

} // namespace quill
