// A crossword being edited: it owns the grid, its clues and properties and
// the undo stack, and says when the grid, the selection or the saved state
// changes. Every edit goes through a command pushed here, so undo, the
// modified mark and the saved state all follow from the stack.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "dictionary/DefinitionClue.h"
#include "files/Puzzle.h"
#include "grid/Grid.h"

class QUndoCommand;
class QUndoStack;

namespace quill {

struct GridState;

class GridDocument : public QObject {
    Q_OBJECT
public:
    explicit GridDocument(QObject* parent = nullptr);
    ~GridDocument() override;

    Grid& grid() { return grid_; }
    const Grid& grid() const { return grid_; }
    QUndoStack* undoStack() const { return undoStack_; }

    // Runs the command (redo) and keeps it for undo. An edit command made
    // after its edit (GridEditCommand) that changed nothing is dropped.
    void push(QUndoCommand* command);

    // The one way an edit reaches the grid: change runs on it, the grid is
    // renumbered, the cells that changed are announced (cellsChanged), and
    // the state before and after becomes one undo step called text. Edits of the same non-zero merge id and key
    // (one paint stroke, typing in one word) undo as one step.
    void edit(const QString& text, const std::function<void()>& change, int mergeId = 0, int mergeKey = 0);
    // A gesture spanning several events (a selection drag) takes the state
    // it starts from, then records the step once it ends.
    GridState snapshot() const;
    void record(const QString& text, GridState before, int mergeId = 0, int mergeKey = 0);

    // Where the grid is kept: a path, or an untitled grid's name ("New
    // crossword (3)"), which Save never writes to.
    const QString& title() const { return title_; }
    bool isUntitled() const { return untitled_; }
    void setPath(const QString& path);
    void setUntitled(const QString& name);

    // Unsaved changes: the grid would write other bytes than it held when
    // last saved or opened. Steps that change nothing the file holds, such
    // as marking or lifting a selection, leave it unmodified.
    bool isModified() const { return modified_; }
    // The grid as it stands is what the file holds.
    void markSaved();

    // Puts a recorded state back, renumbered, and announces it with the
    // cells it changed.
    void restore(const GridState& state);

    // Announces a change made to the grid outside a command's undo or redo:
    // gridChanged, and selectionChanged when the selection came or went.
    void notify();

    bool selectionPresent() const { return selectionPresent_; }

    // The puzzle's properties; setInfo changes them without an undo step
    // (ClueCommands.h has the undoable edits).
    const PuzzleInfo& info() const { return info_; }
    void setInfo(const PuzzleInfo& info);
    // The grid's entries as last numbered, with their clues.
    const std::vector<Entry>& entries() const { return entries_; }
    // The clues of the entries as they stand, as the file holds them.
    ClueSet currentClues() const;
    // The clue of the entry with these cells and answer, without an undo
    // step. Clues are remembered by cells and answer, so an entry whose
    // answer comes back after an undo finds its clue again.
    // A clue set here is the user's own, no draft, unless draft says so (undo).
    void setClue(const Entry& entry, const std::string& clue, bool draft = false);
    // Clues drafted from definitions that no one has edited yet.
    int draftCount() const;
    // Replaces all clues (a file was opened) and renumbers.
    void setClues(const ClueSet& clues);

signals:
    void modifiedChanged(bool modified);
    // The path or the untitled name changed.
    void titleChanged();
    // An edit, undo or redo changed these cells: the view draws them.
    void cellsChanged(const quill::CellSet& cells);
    // Letters, shape or size changed and the grid has been renumbered.
    void gridChanged();
    // The number of columns or rows changed: the window lays itself out anew.
    void sizeChanged();
    // A selection rectangle appeared or went away.
    void selectionChanged(bool present);
    // An undo or redo put a recorded state back: a gesture under way ends.
    void restored();
    // Entries were renumbered, or a clue or property changed.
    void cluesChanged();

private:
    void updateModified();
    void refreshEntries();
    // Entries left without a clue by a fill take their word's definition.
    void defaultClues(const DefinitionLookup& definitions);

    Grid grid_;
    QUndoStack* undoStack_;
    bool selectionPresent_ = false;
    bool modified_ = false;
    // What the file holds, once known: taken at a save, and from the state
    // before the first edit made on a clean stack.
    std::vector<std::uint8_t> saved_;
    bool haveSaved_ = false;

    PuzzleInfo info_, savedInfo_;
    ClueSet memory_;  // every clue given, by cells and answer
    ClueSet savedClues_;
    std::vector<Entry> entries_;
    QString title_;
    bool untitled_ = true;
};

} // namespace quill
