// The undo commands of a grid window, one class for each kind of edit.
// Each is made once its edit is done, from the grid's state before and
// after; the first redo, on the push, leaves the grid alone. Whole states
// make undo exact whatever the edit touched, and cost a few kilobytes.
#pragma once

#include <QUndoCommand>

#include "document/GridState.h"

namespace quill {

class GridDocument;

class GridEditCommand : public QUndoCommand {
public:
    GridEditCommand(GridDocument* doc, const QString& text, GridState before, GridState after);

    void undo() override;
    void redo() override;

    bool Unchanged() const { return before_ == after_; }
    const GridState& Before() const { return before_; }
    const GridState& After() const { return after_; }

protected:
    // Takes over the other's end state. A merge that brings the grid back
    // to where this command started leaves nothing to undo: the stack drops it.
    void Extend(const GridEditCommand& other)
    {
        after_ = other.after_;
        setObsolete(Unchanged());
    }

    GridDocument* doc_;
    GridState before_;
    GridState after_;
    bool done_ = true;
};

enum CommandId { PaintStrokeId = 1, TypingId = 2 };

// One drag of the paint tool: every cell it paints joins the same step.
class PaintStrokeCommand : public GridEditCommand {
public:
    PaintStrokeCommand(GridDocument* doc, int stroke, GridState before, GridState after);
    int id() const override { return PaintStrokeId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int stroke_;
};

// Letters typed in one word, one after another, undo together.
class TypingCommand : public GridEditCommand {
public:
    // word: any value that tells the word apart (its first cell and direction).
    TypingCommand(GridDocument* doc, int word, GridState before, GridState after);
    int id() const override { return TypingId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int word_;
};

#define QUILL_EDIT_COMMAND(Name, Text)                                           \
    class Name : public GridEditCommand {                                        \
    public:                                                                      \
        Name(GridDocument* doc, GridState before, GridState after)               \
            : GridEditCommand(doc, QStringLiteral(Text), std::move(before), std::move(after)) {} \
    };

QUILL_EDIT_COMMAND(LiftSelectionCommand, "Select")
QUILL_EDIT_COMMAND(MoveSelectionCommand, "Move selection")
QUILL_EDIT_COMMAND(StampSelectionCommand, "Stamp selection")
QUILL_EDIT_COMMAND(ClearSelectionCommand, "Clear")
QUILL_EDIT_COMMAND(DropSelectionCommand, "Drop selection")
QUILL_EDIT_COMMAND(CutCommand, "Cut")
QUILL_EDIT_COMMAND(PasteCommand, "Paste")
QUILL_EDIT_COMMAND(ResizeCommand, "Resize")
QUILL_EDIT_COMMAND(FillRunCommand, "Fill")
// Easy, Normal and Hard about to replace fixed letters: the marks go first.
QUILL_EDIT_COMMAND(ClearFixedCommand, "Clear fixed marks")
QUILL_EDIT_COMMAND(MirrorCommand, "Mirror")
QUILL_EDIT_COMMAND(CircleCommand, "Circle")
QUILL_EDIT_COMMAND(ShadeCommand, "Shade")
QUILL_EDIT_COMMAND(RebusCommand, "Rebus")
// Black squares to the edge: a drawing setting, but kept in the file.
QUILL_EDIT_COMMAND(BlackSquaresCommand, "Black squares")

#undef QUILL_EDIT_COMMAND

// A flip or a rotation, of the floating block or of the whole grid.
class TransformCommand : public GridEditCommand {
public:
    using GridEditCommand::GridEditCommand;
};

} // namespace quill
