// Undo steps for the puzzle's text: a clue and the properties. They change
// nothing of the grid, so undoing them leaves the cells alone.
#pragma once

#include <QUndoCommand>

#include <string>

#include "files/Puzzle.h"

namespace quill {

class GridDocument;

class ClueEditCommand : public QUndoCommand {
public:
    // The entry as numbered now; its clue becomes clue.
    ClueEditCommand(GridDocument* doc, const Entry& entry, std::string clue);
    void undo() override;
    void redo() override;

private:
    GridDocument* doc_;
    Entry entry_;
    std::string before_, after_;
};

class PropertiesCommand : public QUndoCommand {
public:
    PropertiesCommand(GridDocument* doc, PuzzleInfo info);
    void undo() override;
    void redo() override;

private:
    GridDocument* doc_;
    PuzzleInfo before_, after_;
};

} // namespace quill
