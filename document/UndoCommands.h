// The undo steps of a grid's edits. Each is made once its edit is done,
// from the grid's state before and after; the first redo, on the push,
// leaves the grid alone. Whole states make undo exact whatever the edit
// touched, and cost a few kilobytes.
#pragma once

#include <QUndoCommand>

#include "dictionary/DefinitionClue.h"
#include "document/GridState.h"

namespace quill {

class GridDocument;

// One edit of the grid. Commands with the same non-zero merge id and key
// (a paint stroke, typing in one word) merge into one step.
class GridEditCommand : public QUndoCommand {
public:
    GridEditCommand(GridDocument* doc, const QString& text, GridState before, GridState after, int mergeId = 0,
                    int mergeKey = 0);

    void undo() override;
    void redo() override;
    int id() const override { return mergeId_ != 0 ? mergeId_ : -1; }
    bool mergeWith(const QUndoCommand* other) override;

    bool Unchanged() const { return before_ == after_; }
    const GridState& Before() const { return before_; }
    const GridState& After() const { return after_; }

protected:
    GridDocument* doc_;
    GridState before_;
    GridState after_;
    int mergeId_;
    int mergeKey_;
    bool done_ = true;
};

// The kinds of edit that merge.
enum MergeId { PaintStrokeId = 1, TypingId = 2 };

// A whole fill run, restarts included: entries left without a clue take
// their word's definition, looked up in the words the fill used, once it is
// pushed.
class FillRunCommand : public GridEditCommand {
public:
    FillRunCommand(GridDocument* doc, GridState before, GridState after, DefinitionLookup definitions = {})
        : GridEditCommand(doc, QStringLiteral("Fill"), std::move(before), std::move(after)),
          definitions_(std::move(definitions))
    {
    }
    const DefinitionLookup& Definitions() const { return definitions_; }

private:
    DefinitionLookup definitions_;
};

} // namespace quill
