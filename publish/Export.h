// Exports of a grid to PDF (the printed pages, as vectors), SVG and PNG,
// chosen by the file's extension.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace quill {

class Grid;
struct PuzzleInfo;
struct Entry;

enum class ExportKind { None, Pdf, Svg, Png };

// By extension, any case; None for any other.
ExportKind ExportKindOf(const QString& path);

struct ExportOptions {
    // Filled: the letters in the grid picture; for a PDF, a solution page;
    // for a puzzle file (.puz, .ipuz, .txt), the answers.
    bool Filled = false;
    // Cell side of an SVG or PNG picture, in pixels.
    int CellSize = 25;
    // The lines between letter cells, as the grid window shows them.
    bool Lines = true;
};

// Writes the file; on failure returns false with *error naming the file
// and the fault.
bool ExportPicture(const QString& path, const Grid& g, const PuzzleInfo& info,
                   const std::vector<Entry>& withClues, const ExportOptions& options,
                   QString* error = nullptr);

// Any format Export offers, by the path's extension: the pictures drawn
// here, the puzzle files written by the core's format table. Warnings of a
// file written anyway (a mark the format cannot hold) go to *warnings.
bool ExportFile(const QString& path, const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& withClues,
                const ExportOptions& options, QString* error = nullptr, QStringList* warnings = nullptr);

// Export's file dialog: every format it offers, and the path with the chosen
// filter's extension added when the typed name has none of them.
QString ExportDialogFilter();
// The filter chosen at first: the first picture's (PDF).
QString ExportFirstFilter();
QString ExportTarget(const QString& typed, const QString& chosenFilter);

} // namespace quill
