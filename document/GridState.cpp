#include "document/GridState.h"

#include <algorithm>
#include <cstring>

namespace quill {

namespace {

std::size_t At(int x, int y, int rows) { return std::size_t(x) * std::size_t(rows) + std::size_t(y); }

} // namespace

GridState GridState::Capture(const Grid& g)
{
    GridState s;
    s.Cols = g.ColCount;
    s.Rows = g.RowCount;
    s.BlackSquares = g.BlackSquares;
    const std::size_t n = std::size_t(g.ColCount) * std::size_t(g.RowCount);
    s.Letters.resize(n);
    s.Fixed.resize(n);
    s.Marks.resize(n);
    for (int x = 0; x < g.ColCount; ++x) {
        std::memcpy(&s.Letters[At(x, 0, g.RowCount)], g.Letters[x], std::size_t(g.RowCount));
        std::memcpy(&s.Fixed[At(x, 0, g.RowCount)], g.Fixed[x], std::size_t(g.RowCount));
        std::memcpy(&s.Marks[At(x, 0, g.RowCount)], g.Marks[x], std::size_t(g.RowCount));
        for (int y = 0; y < g.RowCount; ++y)
            if (const std::string_view r = g.Rebus.At(x, y); !r.empty())
                s.Rebus.emplace_back(At(x, y, g.RowCount), std::string(r));
    }
    s.SelActive = g.SelActive;
    s.SelFloating = g.SelActive && g.SelFloating;
    if (s.SelActive) {
        s.SelX1 = g.SelX1;
        s.SelY1 = g.SelY1;
        s.SelX2 = g.SelX2;
        s.SelY2 = g.SelY2;
    }
    if (s.SelFloating)
        for (int x = g.SelMinX(); x <= g.SelMaxX(); ++x)
            for (int y = g.SelMinY(); y <= g.SelMaxY(); ++y)
            {
                if (const std::string_view r = g.FloatRebus.At(x, y); !r.empty())
                    s.FloatRebus.emplace_back(s.FloatLetters.size(), std::string(r));
                s.FloatLetters.push_back(g.FloatLetters[x][y]);
                s.FloatFixed.push_back(g.FloatFixed[x][y]);
                s.FloatMarks.push_back(g.FloatMarks[x][y]);
            }
    return s;
}

void GridState::Restore(Grid& g, CellSet& changed) const
{
    // One per thread, kept: its cells are reused from one restore to the next.
    static thread_local CellsShown shown;
    shown.Take(g);
    g.BlackSquares = BlackSquares;

    g.SelDragging = false;
    g.ColCount = Cols;
    g.RowCount = Rows;
    // Beyond the size every cell is blocked, as a new or resized grid has it.
    for (int x = -1; x <= LayerSide; ++x)
        for (int y = -1; y <= LayerSide; ++y) {
            const bool in = x >= 0 && y >= 0 && x < Cols && y < Rows;
            g.Letters[x][y] = in ? Letters[At(x, y, Rows)] : 0;
            g.Fixed[x][y] = in ? Fixed[At(x, y, Rows)] : 0;
            g.Marks[x][y] = in ? Marks[At(x, y, Rows)] : 0;
            // A number kept where the cell stays a letter cell spares the
            // numbering pass a repaint of every numbered cell.
            if (x >= 0 && y >= 0 && x < LayerSide && y < LayerSide) {
                std::uint16_t& n = g.Numbers[x][y];
                n = g.Letters[x][y] == 0 ? 0 : n != 0 ? n : NoNumber;
            }
        }

    g.Rebus.Clear();
    for (const auto& [i, r] : Rebus)
        g.Rebus.Set(int(i / std::size_t(Rows)), int(i % std::size_t(Rows)), r);

    g.SelActive = SelActive;
    g.SelFloating = SelFloating;
    g.SelX1 = SelX1;
    g.SelY1 = SelY1;
    g.SelX2 = SelX2;
    g.SelY2 = SelY2;
    if (SelFloating) {
        std::size_t i = 0, r = 0;
        for (int x = g.SelMinX(); x <= g.SelMaxX(); ++x)
            for (int y = g.SelMinY(); y <= g.SelMaxY(); ++y, ++i) {
                g.FloatLetters[x][y] = FloatLetters[i];
                g.FloatFixed[x][y] = FloatFixed[i];
                g.FloatMarks[x][y] = FloatMarks[i];
                const bool here = r < FloatRebus.size() && FloatRebus[r].first == i;
                g.FloatRebus.Set(x, y, here ? std::string_view(FloatRebus[r++].second) : std::string_view());
                g.FloatNumbers[x][y] = FloatLetters[i] != 0 ? NoNumber : 0;
            }
    }

    g.Number();
    shown.Compare(g, changed);
}

// The layers read straight, as the accessors would show them: this runs
// over every cell twice per edit, a paint stroke's step included.
CellsShown::Cell CellsShown::Of(const Grid& g, int x, int y)
{
    const bool floats = g.SelFloating && g.InSelection(x, y);
    Cell c;
    c.letter = (floats ? g.FloatLetters : g.Letters)[x][y];
    c.number = floats ? g.FloatNumbers[x][y] : g.Numbers[x][y];
    if (c.letter != 0) {
        c.marks = (floats ? g.FloatMarks : g.Marks)[x][y] & MarkBits;
        c.ink = c.letter != Blank && (floats ? g.FloatFixed : g.Fixed)[x][y] != 0;
        // The rebus's letters as kept: a change there or of the letter
        // covers every change of the rebus shown.
        std::memcpy(c.rebus, (floats ? g.FloatRebus : g.Rebus).cells[x][y], MaxRebus);
    }
    c.tint = g.SelActive && g.InSelection(x, y);
    c.outside = g.Outside[x][y] != 0;
    return c;
}

void CellsShown::Take(const Grid& g)
{
    cols_ = g.ColCount;
    rows_ = g.RowCount;
    black_ = g.BlackSquares;
    cells_.resize(std::size_t(cols_) * std::size_t(rows_));
    for (int x = 0; x < cols_; ++x)
        for (int y = 0; y < rows_; ++y)
            cells_[At(x, y, rows_)] = Of(g, x, y);
}

void CellsShown::Compare(const Grid& g, CellSet& changed) const
{
    if (g.ColCount != cols_ || g.RowCount != rows_ || g.BlackSquares != black_) {
        changed.all = true;
        return;
    }
    for (int x = 0; x < cols_; ++x)
        for (int y = 0; y < rows_; ++y) {
            const Cell& was = cells_[At(x, y, rows_)];
            const Cell now = Of(g, x, y);
            if ((was.letter == 0) != (now.letter == 0))
                changed.AddAround(x, y);
            else if (!(was == now))
                changed.Add(x, y);
        }
}

} // namespace quill
