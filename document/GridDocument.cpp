#include "document/GridDocument.h"

#include <QUndoStack>

#include "grid/Grid.h"

namespace quill {

GridDocument::GridDocument(Grid& grid, QObject* parent)
    : QObject(parent), grid_(grid), undoStack_(new QUndoStack(this))
{
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

GridDocument::~GridDocument() = default;

void GridDocument::push(QUndoCommand* command) { undoStack_->push(command); }

bool GridDocument::isModified() const { return !undoStack_->isClean(); }

void GridDocument::markSaved() { undoStack_->setClean(); }

} // namespace quill
