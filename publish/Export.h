// Exports of a grid to PDF (the printed pages, as vectors), SVG and PNG,
// chosen by the file's extension.
#pragma once

#include <vector>

#include <QString>

namespace quill {

class Grid;
struct PuzzleInfo;
struct Entry;

enum class ExportKind { None, Pdf, Svg, Png };

// By extension, any case; None for any other.
ExportKind ExportKindOf(const QString& path);

struct ExportOptions {
    // Filled: the letters in the grid picture; for a PDF, a solution page.
    bool Filled = false;
    // Cell side of an SVG or PNG picture, in pixels.
    int CellSize = 25;
};

// Writes the file; on failure returns false with *error naming the file
// and the fault.
bool ExportPicture(const QString& path, const Grid& g, const PuzzleInfo& info,
                   const std::vector<Entry>& withClues, const ExportOptions& options,
                   QString* error = nullptr);

} // namespace quill
