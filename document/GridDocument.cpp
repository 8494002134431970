#include "document/GridDocument.h"

#include <QUndoStack>

#include <algorithm>

#include "dictionary/DefinitionClue.h"
#include "document/UndoCommands.h"
#include "document/GridState.h"
#include "grid/Grid.h"

namespace quill {

namespace {

const std::string* RebusAt(const std::vector<std::pair<std::size_t, std::string>>& cells, std::size_t i)
{
    for (const auto& [at, r] : cells)
        if (at == i)
            return &r;
    return nullptr;
}

// The cells as the file holds them: a floating block where it floats, its
// fixed marks with it, and the black-squares view; nothing of the
// selection itself.
std::vector<std::uint8_t> FileContent(const GridState& s)
{
    std::vector<std::uint8_t> out = {static_cast<std::uint8_t>(s.Cols), static_cast<std::uint8_t>(s.Rows),
                                     static_cast<std::uint8_t>(s.BlackSquares)};
    const int x1 = std::min(s.SelX1, s.SelX2), x2 = std::max(s.SelX1, s.SelX2);
    const int y1 = std::min(s.SelY1, s.SelY2), y2 = std::max(s.SelY1, s.SelY2);
    for (int x = 0; x < s.Cols; ++x)
        for (int y = 0; y < s.Rows; ++y) {
            const std::size_t at = static_cast<std::size_t>(x) * s.Rows + y;
            std::uint8_t letter = s.Letters[at], fixed = s.Fixed[at], marks = s.Marks[at];
            const std::string* rebus = RebusAt(s.Rebus, at);
            if (s.SelFloating && x >= x1 && x <= x2 && y >= y1 && y <= y2) {
                const std::size_t f = static_cast<std::size_t>(x - x1) * (y2 - y1 + 1) + (y - y1);
                letter = f < s.FloatLetters.size() ? s.FloatLetters[f] : 0;
                fixed = f < s.FloatFixed.size() ? s.FloatFixed[f] : 0;
                marks = f < s.FloatMarks.size() ? s.FloatMarks[f] : 0;
                rebus = RebusAt(s.FloatRebus, f);
            }
            out.push_back(letter);
            out.push_back(letter != 0 && letter != Blank && fixed != 0);
            out.push_back(letter != 0 ? marks : 0);
            if (rebus && letter != 0 && static_cast<std::uint8_t>((*rebus)[0]) == letter)
                out.insert(out.end(), rebus->begin(), rebus->end());
            out.push_back(0);
        }
    return out;
}

} // namespace

GridDocument::GridDocument(QObject* parent)
    : QObject(parent), undoStack_(new QUndoStack(this))
{
    connect(undoStack_, &QUndoStack::indexChanged, this, [this] { updateModified(); });
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this] { updateModified(); });
    // First connection: the entries are renumbered before anyone else hears of it.
    connect(this, &GridDocument::gridChanged, this, [this] { refreshEntries(); });
    refreshEntries();
}

GridDocument::~GridDocument() = default;

void GridDocument::push(QUndoCommand* command)
{
    if (auto* edit = dynamic_cast<GridEditCommand*>(command); edit && edit->Unchanged()) {
        delete command;
        return;
    }
    if (auto* edit = dynamic_cast<GridEditCommand*>(command); edit && undoStack_->isClean()) {
        saved_ = FileContent(edit->Before());
        haveSaved_ = true;
    } else if (!edit && undoStack_->isClean()) {
        saved_ = FileContent(GridState::Capture(grid_));
        haveSaved_ = true;
    }
    // Kept past the push, which may merge or drop the command.
    DefinitionLookup definitions;
    if (auto* fill = dynamic_cast<FillRunCommand*>(command))
        definitions = fill->Definitions();
    undoStack_->push(command);
    if (definitions)
        defaultClues(definitions);
}

void GridDocument::edit(const QString& text, const std::function<void()>& change, int mergeId, int mergeKey)
{
    // Edits come on the window's thread only, one at a time: one kept
    // picture of the cells serves them all.
    static CellsShown shown;
    GridState before = GridState::Capture(grid_);
    shown.Take(grid_);
    change();
    grid_.Number();
    CellSet changed;
    shown.Compare(grid_, changed);
    emit cellsChanged(changed);
    record(text, std::move(before), mergeId, mergeKey);
}

GridState GridDocument::snapshot() const
{
    return GridState::Capture(grid_);
}

void GridDocument::record(const QString& text, GridState before, int mergeId, int mergeKey)
{
    push(new GridEditCommand(this, text, std::move(before), GridState::Capture(grid_), mergeId, mergeKey));
}

void GridDocument::setPath(const QString& path)
{
    title_ = path;
    untitled_ = false;
    emit titleChanged();
}

void GridDocument::setUntitled(const QString& name)
{
    title_ = name;
    untitled_ = true;
    emit titleChanged();
}

void GridDocument::refreshEntries()
{
    entries_ = Entries(grid_);
    memory_.Give(entries_);
    emit cluesChanged();
}

void GridDocument::defaultClues(const DefinitionLookup& definitions)
{
    std::vector<Entry> now = Entries(grid_);
    memory_.Give(now);
    bool any = false;
    for (const Entry& e : now) {
        // A linked clue's other entries are clued by it.
        if (e.Answer.find('?') != std::string::npos || !e.Clue.empty() || e.LinkedTo)
            continue;
        std::string draft = ValidUtf8(DraftClue(SpelledAnswer(grid_, e), definitions));
        if (draft.empty())
            continue;
        Entry given = e;
        given.Clue = std::move(draft);
        given.Draft = true;
        memory_.Add(given);
        any = true;
    }
    if (any)
        refreshEntries();
}

void GridDocument::setInfo(const PuzzleInfo& info)
{
    info_ = info;
    emit cluesChanged();
    updateModified();
}

ClueSet GridDocument::currentClues() const
{
    return ClueSet::Of(entries_);
}

void GridDocument::setClue(const Entry& entry, const std::string& clue, bool draft)
{
    Entry e = entry;
    e.Clue = clue;
    e.Draft = draft;
    memory_.Add(e);
    refreshEntries();
    updateModified();
}

int GridDocument::draftCount() const
{
    int n = 0;
    for (const Entry& e : entries_)
        n += e.Draft && !e.Clue.empty();
    return n;
}

void GridDocument::setClues(const ClueSet& clues)
{
    memory_ = clues;
    refreshEntries();
}

void GridDocument::markSaved()
{
    saved_ = FileContent(GridState::Capture(grid_));
    haveSaved_ = true;
    savedInfo_ = info_;
    savedClues_ = currentClues();
    undoStack_->setClean();
    updateModified();
}

void GridDocument::updateModified()
{
    bool modified = false;
    if (!undoStack_->isClean())
        modified = !haveSaved_ || FileContent(GridState::Capture(grid_)) != saved_ || info_ != savedInfo_
                   || currentClues() != savedClues_;
    if (modified != modified_) {
        modified_ = modified;
        emit modifiedChanged(modified_);
    }
}

void GridDocument::restore(const GridState& state)
{
    const bool resized = grid_.ColCount != state.Cols || grid_.RowCount != state.Rows;
    CellSet changed;
    state.Restore(grid_, changed);
    emit cellsChanged(changed);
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
