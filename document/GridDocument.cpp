#include "document/GridDocument.h"

#include <QUndoStack>

#include "document/EditCommands.h"
#include "document/GridState.h"
#include "grid/Grid.h"

namespace quill {

GridDocument::GridDocument(Grid& grid, QObject* parent)
    : QObject(parent), grid_(grid), undoStack_(new QUndoStack(this))
{
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

GridDocument::~GridDocument() = default;

void GridDocument::push(QUndoCommand* command)
{
    if (auto* edit = dynamic_cast<GridEditCommand*>(command); edit && edit->Unchanged()) {
        delete command;
        return;
    }
    undoStack_->push(command);
}

bool GridDocument::isModified() const { return !undoStack_->isClean(); }

void GridDocument::markSaved() { undoStack_->setClean(); }

void GridDocument::restore(const GridState& state)
{
    const bool resized = grid_.ColCount != state.Cols || grid_.RowCount != state.Rows;
    state.Restore(grid_);
    emit restored();
    if (resized)
        emit sizeChanged();
    notify();
}

void GridDocument::notify()
{
    emit gridChanged();
    if (grid_.SelActive != selectionPresent_) {
        selectionPresent_ = grid_.SelActive;
        emit selectionChanged(selectionPresent_);
    }
}

} // namespace quill
