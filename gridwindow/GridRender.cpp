// Drawing the cells of a grid into its picture.
#include <algorithm>
#include <cmath>

#include <QTimer>

#include "grid/CellLook.h"
#include "gridwindow/GridView.h"

namespace quill {

namespace {

int Scaled(int h, double factor)
{
    return static_cast<int>(std::lround(h * factor));
}

constexpr QRgb WordTint = 0xFFD8ECFF;
constexpr QRgb CursorTint = 0xFF9CCBFF;
constexpr QRgb FixedInk = clBlack;
constexpr QRgb DeadTint = 0xFFFF8A8A;
constexpr QRgb GivenEntryTint = 0xFFFFC8C0;  // given entries the word lists lack

const QString& ArialFace()
{
    static const QString face = QStringLiteral("Arial");
    return face;
}

} // namespace

void GridView::SetDeadMarks(const std::vector<std::pair<int, int>>& cells)
{
    RingLayer now;
    for (const auto& [x, y] : cells)
        if (grid().InGrid(x, y))
            now[x][y] = 1;
    bool changed = false;
    for (int x = 0; x < grid().ColCount; ++x)
        for (int y = 0; y < grid().RowCount; ++y)
            if (now[x][y] != DeadMarks[x][y]) {
                DeadMarks[x][y] = now[x][y];
                DrawCell(x, y);
                changed = true;
            }
    if (changed)
        ShowPicture();
}

void GridView::DrawCell(int x, int y)
{
    Grid& g = grid();
    const int L = x * CellWidth;
    const int T = y * CellHeight;
    const int R = (x + 1) * CellWidth;
    const int B = (y + 1) * CellHeight;
    // Cells off the picture (the ring the numbering pass and the editors
    // reach) leave no trace.
    if (R <= 0 || B <= 0 || L >= Image->BitmapWidth() || T >= Image->BitmapHeight())
        return;

    const CellLook look = LookOf(g, x, y);
    QRgb line = ShowLines ? clSilver : clWhite;
    QRgb fill = clWhite;
    if (look.Fill == CellLook::Ground::Black) {
        fill = clBlack;
        line = clBlack;
    } else if (look.Fill == CellLook::Ground::Lone) {
        fill = clYellow;
    } else if (look.Shaded) {
        fill = clShade;
    }

    if (look.Letter && DeadMarks[x][y])
        fill = DeadTint;

    if (g.SelActive && g.InSelection(x, y)) {
        if (fill == clBlack)
            fill = clNavy;
        else
            fill = clAqua;
        if (line == clWhite)
            line = clAqua;
        else if (line == clBlack)
            line = clNavy;
    }

    // The current word of Letters mode, its cursor cell a shade darker; a
    // given entry the lists lack shows in its own tint, also inside the word.
    if (ShowsCursor() && look.Letter && fill != clAqua && fill != DeadTint) {
        if (x == CursorX && y == CursorY)
            fill = CursorTint;
        else if (WordAt(CursorX, CursorY, CursorAcross).Contains(x, y))
            fill = WordTint;
    }
    if (fill != CursorTint && look.Letter && x >= 0 && y >= 0 && givenMark_[x + 1][y + 1] && InLettersMode())
        fill = GivenEntryTint;

    PaintCanvas& C = Image->Canvas;
    // The cell in its fill with the grid line along its top and left side:
    // one fill of the square, as the bottom and right lines belong to the
    // next cells.
    C.BrushColor = line;
    C.FillRect(L, T, R, T + 1);
    C.FillRect(L, T + 1, L + 1, B);
    C.BrushColor = fill;
    C.FillRect(L + 1, T + 1, R, B);
    C.PenColor = clBlack;

    const int h = CellHeight;
    if (look.Letter) {
        if (look.Number != 0) {
            C.Font.Name = ArialFace();
            C.Font.Style = fsRegular;
            C.Font.Color = clBlack;
            C.Font.Size = Scaled(h, 0.28);
            C.TextOut(L + 2, T, QString::number(look.Number));
        }
        if (!look.Text.empty()) {
            C.Font.Name = ArialFace();
            C.Font.Style = fsBold;
            // Letters the user typed in ink of their own, apart from the filler's.
            C.Font.Color = look.Fixed ? FixedInk : clBlue;
            C.Font.Size = Scaled(h, look.TextSize);
            QString text;
            for (const char c : look.Text)
                text += Cp1251Char(static_cast<std::uint8_t>(c));
            // The face in use decides the width: a rebus shrinks until it fits.
            while (look.Text.size() > 1 && C.Font.Size > 4 && C.TextWidth(text) > h - 3)
                --C.Font.Size;
            // One letter sits where it always has; a rebus is centred.
            const int tx = look.Text.size() == 1 ? L + Scaled(h, 0.24) : L + (h - C.TextWidth(text)) / 2;
            const int ty = look.Text.size() == 1 ? T + Scaled(h, 0.28) : T + Scaled(h, 0.4 + (0.48 - look.TextSize) / 2);
            C.TextRect(L, T + Scaled(h, 0.4), R - 1, B - 1, std::max(tx, L + 1), ty, text);
        }
        if (look.Circled) {
            C.PenColor = clCircle;
            C.Ellipse(L + 1, T + 1, R, B);
        }
        C.BrushColor = clBlack;
        C.FrameRect(L, T, R, B);
        return;
    }

    // The outline of the shape: marks on the sides that face letter cells.
    C.BrushColor = clBlack;
    const std::uint8_t e = look.Edges;
    if (e & CellLook::TopLeft) C.FillRect(L, T, L + 2, T + 2);
    if (e & CellLook::BottomLeft) C.FillRect(L, B - 2, L + 2, B);
    if (e & CellLook::BottomRight) C.FillRect(R - 2, B - 2, R, B);
    if (e & CellLook::TopRight) C.FillRect(R - 2, T, R, T + 2);
    if (e & CellLook::Left) C.FillRect(L, T, L + 2, B);
    if (e & CellLook::Right) C.FillRect(R - 2, T, R, B);
    if (e & CellLook::Top) C.FillRect(L, T, R, T + 2);
    if (e & CellLook::Bottom) C.FillRect(L, B - 2, R, B);
}

void GridView::DrawArea(int x1, int y1, int x2, int y2)
{
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), grid().ColCount);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), grid().RowCount);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            DrawCell(x, y);
}

void GridView::DrawCells(const CellSet& cells)
{
    Grid& g = grid();
    if (cells.all) {
        for (int y = 0; y < g.RowCount; ++y)
            for (int x = 0; x < g.ColCount; ++x)
                DrawCell(x, y);
        return;
    }
    // Below this many cells drawing them all is quick enough.
    constexpr int Batch = 1500;
    int count = 0;
    for (int x = 0; x < RingSide; ++x)
        for (int y = 0; y < RingSide; ++y)
            count += cells.cells[x][y];
    if (count == 0)
        return;
    // The cells in sight, with a cell's margin: the first and last column and row.
    const QRect seen = Image->visibleRegion().boundingRect();
    const int c1 = seen.isEmpty() ? 1 : seen.left() / CellWidth - 1;
    const int c2 = seen.isEmpty() ? 0 : seen.right() / CellWidth + 1;
    const int r1 = seen.isEmpty() ? 1 : seen.top() / CellHeight - 1;
    const int r2 = seen.isEmpty() ? 0 : seen.bottom() / CellHeight + 1;
    bool deferred = false;
    // Row by row: a band of cells shares the picture's memory lines.
    for (int y = -1; y < RingSide - 1; ++y)
        for (int x = -1; x < RingSide - 1; ++x) {
            if (!cells.cells[x + 1][y + 1])
                continue;
            if (count < Batch || (x >= c1 && x <= c2 && y >= r1 && y <= r2)) {
                DrawCell(x, y);
            } else {
                pending_[x + 1][y + 1] = true;
                deferred = true;
            }
        }
    if (deferred && !anyPending_) {
        anyPending_ = true;
        QTimer::singleShot(0, this, &GridView::DrawPending);
    }
}

void GridView::Renumber(bool show)
{
    CellSet changed;
    grid().Number(&changed);
    DrawCells(changed);
    if (show)
        ShowPicture();
}

void GridView::RenumberAll()
{
    grid().Number();
    CellSet all;
    all.all = true;
    DrawCells(all);
    ShowPicture();
}

void GridView::DrawPending()
{
    if (!anyPending_)
        return;
    anyPending_ = false;
    for (int y = 0; y < RingSide; ++y)
        for (int x = 0; x < RingSide; ++x)
            if (pending_[x][y]) {
                pending_[x][y] = false;
                DrawCell(x - 1, y - 1);
            }
}

void GridView::ShowPicture()
{
    Image->Repaint();
}

} // namespace quill
