// The printed puzzle: a page with the title, author, the empty numbered
// grid and the clues in columns, and a page with the solution.
#pragma once

#include <cstddef>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QStringList>

class QFont;
class QPagedPaintDevice;
class QPainter;

namespace quill {

class Grid;
struct PuzzleInfo;
struct Entry;

// Paints the puzzle page, then (when withSolution) the solution page, on a
// printer or PDF writer. The entries are numbered afresh from the grid and
// take their clues from withClues by start and direction.
// False when no painter could be opened on the device.
// lines: the lines between letter cells, as the grid window shows them.
bool PaintPuzzle(QPagedPaintDevice& device, const Grid& g, const PuzzleInfo& info,
                 const std::vector<Entry>& withClues, bool withSolution = true, bool lines = true);

// The same on a painter already open on the device.
void PaintPuzzle(QPainter& p, QPagedPaintDevice& device, const Grid& g, const PuzzleInfo& info,
                 const std::vector<Entry>& withClues, bool withSolution = true, bool lines = true);

// Text broken into lines no wider than a width: at spaces, and inside a
// word too long for a line, so that nothing is cut off at the edge.
struct WrappedText {
    QStringList Lines;
    qreal LineHeight = 0;
    qreal Height = 0;
    qreal Width = 0;  // of the widest line
};
WrappedText WrapText(const QString& text, const QFont& font, qreal width);
// Draws the wrapped text from topLeft down; returns its height.
qreal DrawWrapped(QPainter& p, const QString& text, const QFont& font, QPointF topLeft, qreal width);

// The clue list as printed: headings ("Across", "Down") and clue lines.
struct ClueLine {
    QString Text;
    bool Heading = false;
};
// Where a line of the list goes: a column of the box, from its top down.
struct PlacedLine {
    std::size_t Line = 0;
    int Column = 0;
    qreal Top = 0;
    qreal Height = 0;
};
// Flows the lines from first on into the box's columns at a font size,
// as far as they fit.
std::vector<PlacedLine> FlowClues(const QRectF& box, const std::vector<ClueLine>& lines, std::size_t first,
                                  int columns, qreal size);

} // namespace quill
