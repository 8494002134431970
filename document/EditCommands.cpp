#include "document/EditCommands.h"

#include <utility>

#include "document/GridDocument.h"

namespace quill {

GridEditCommand::GridEditCommand(GridDocument* doc, const QString& text, GridState before, GridState after)
    : QUndoCommand(text), doc_(doc), before_(std::move(before)), after_(std::move(after))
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

PaintStrokeCommand::PaintStrokeCommand(GridDocument* doc, int stroke, GridState before, GridState after)
    : GridEditCommand(doc, QStringLiteral("Paint"), std::move(before), std::move(after)), stroke_(stroke)
{
}

bool PaintStrokeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* o = static_cast<const PaintStrokeCommand*>(other);
    if (o->stroke_ != stroke_)
        return false;
    Extend(*o);
    return true;
}

TypingCommand::TypingCommand(GridDocument* doc, int word, GridState before, GridState after)
    : GridEditCommand(doc, QStringLiteral("Typing"), std::move(before), std::move(after)), word_(word)
{
}

bool TypingCommand::mergeWith(const QUndoCommand* other)
{
    const auto* o = static_cast<const TypingCommand*>(other);
    if (o->word_ != word_)
        return false;
    Extend(*o);
    return true;
}

} // namespace quill
