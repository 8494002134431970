// File > Export..., Print... and Print preview... for a grid window's puzzle.
#pragma once

#include <vector>

#include <QObject>
#include <QString>

class QWidget;

namespace quill {

class DocumentManager;
class Grid;
struct PuzzleInfo;
struct Entry;

// How many clues are still drafts made from definitions, as Export and
// Print say it; empty when there are none.
QString DraftClueNote(const std::vector<Entry>& clues);

// Asks for a PDF, SVG or PNG file name, blank or filled and the cell size,
// then writes it; a failure is shown in a message box. The file dialog
// starts beside the puzzle's file (puzzlePath), when it has one. lines:
// the lines between letter cells, as the grid window shows them (also for
// printing).
void ExportCommand(QWidget* parent, const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& clues,
                   const QString& puzzlePath = {}, bool lines = true);
// Where the Export file dialog starts for a puzzle kept at puzzlePath: its
// folder and its name without the extension; empty for none.
QString ExportStartPath(const QString& puzzlePath);
// The puzzle and the solution page to a printer the user picks.
void PrintCommand(QWidget* parent, const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& clues,
                  bool lines = true);
void PrintPreviewCommand(QWidget* parent, const Grid& g, const PuzzleInfo& info,
                         const std::vector<Entry>& clues, bool lines = true);

// The three as commands on the active grid window: registers file.export,
// file.print and file.printPreview and keeps them enabled while a grid is
// active. The frame owns it and places the actions.
class PublishCommands : public QObject {
    Q_OBJECT
public:
    // frame: the parent of the dialogs.
    PublishCommands(QWidget* frame, DocumentManager& documents);

private:
    QWidget* frame_;
    DocumentManager& documents_;
};

} // namespace quill
