#include "document/UndoCommands.h"

#include <utility>

#include "document/GridDocument.h"

namespace quill {

GridEditCommand::GridEditCommand(GridDocument* doc, const QString& text, GridState before, GridState after,
                                 int mergeId, int mergeKey)
    : QUndoCommand(text), doc_(doc), before_(std::move(before)), after_(std::move(after)), mergeId_(mergeId),
      mergeKey_(mergeKey)
{
}

void GridEditCommand::undo() { doc_->restore(before_); }

void GridEditCommand::redo()
{
    // On the push the edit has been made already: it is only announced.
    if (done_) {
        done_ = false;
        doc_->notify();
        return;
    }
    doc_->restore(after_);
}

bool GridEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* o = static_cast<const GridEditCommand*>(other);
    if (o->mergeKey_ != mergeKey_)
        return false;
    // A merge that brings the grid back to where this step started leaves
    // nothing to undo: the stack drops it.
    after_ = o->after_;
    setObsolete(Unchanged());
    return true;
}

} // namespace quill
