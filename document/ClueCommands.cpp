#include "document/ClueCommands.h"

#include <QCoreApplication>

#include <utility>

#include "document/GridDocument.h"

namespace quill {

ClueEditCommand::ClueEditCommand(GridDocument* doc, const Entry& entry, std::string clue)
    : doc_(doc), entry_(entry), before_(entry.Clue), after_(std::move(clue))
{
    setText(QCoreApplication::translate("ClueCommands", "Clue"));
}

void ClueEditCommand::undo() { doc_->setClue(entry_, before_, entry_.Draft); }
void ClueEditCommand::redo() { doc_->setClue(entry_, after_); }

PropertiesCommand::PropertiesCommand(GridDocument* doc, PuzzleInfo info)
    : doc_(doc), before_(doc->info()), after_(std::move(info))
{
    setText(QCoreApplication::translate("ClueCommands", "Properties"));
}

void PropertiesCommand::undo() { doc_->setInfo(before_); }
void PropertiesCommand::redo() { doc_->setInfo(after_); }

} // namespace quill
