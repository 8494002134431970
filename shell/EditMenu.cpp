// The edit commands on the active grid window: the mode switch, Clear, the
// clipboard, flips and rotations, Mirror and black squares. Each change is
// one undo step of the window's document.
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <cstring>
#include <optional>

#include "document/Clipboard.h"
#include "document/EditCommands.h"
#include "document/GridDocument.h"
#include "grid/CellBlock.h"
#include "grid/Symmetry.h"
#include "gridwindow/GridView.h"
#include "shell/MirrorDialog.h"

namespace quill {

// The mode buttons land here after the group has moved the down state.
// Only the active grid window is touched: others keep their blocks.
void MainWindow::ModeClick()
{
    GridView* W = ActiveCros();
    if (!W)
        return;
    const EditMode mode = CurrentEditMode();
    if (mode != EditMode::Selection && W->SelActive) {
        W->Document->edit(QStringLiteral("Drop selection"), [W] {
            W->SelDown();
            W->SelActive = false;
            W->RePArea(W->SelX1, W->SelY1, W->SelX2, W->SelY2);
            W->ShowPicture();
        });
        W->Document->notify();
    }
    if (mode == EditMode::Letters)
        W->setFocus(Qt::OtherFocusReason);
    // Given entries the lists lack are marked in Letters mode only.
    W->UpdateGivenEntries();
    W->RePaintGivenEntries();
    W->ShowPicture();
    if (W->CursorOn) {
        // The cursor shows in Letters mode only; it comes back there.
        W->RePaintWord();
        W->ShowPicture();
        emit W->cursorChanged();
    }
    SelectionBar->setVisible(mode == EditMode::Selection);
    SetSelectionCommands(W->SelActive);
}

namespace {

// Empties the selection's cells: the block floats empty until dropped.
void ClearCells(GridView* W)
{
    W->FloatLetters.Clear();
    W->FloatFixed.Clear();
    W->FloatMarks.Clear();
    W->FloatRebus.Clear();
    std::memset(W->FloatNumbers, 0, sizeof W->FloatNumbers);
    // A rectangle the filler dropped is cleared where it lies.
    W->SelFloating = true;
    W->Re(ReMoved, 0);
    // One cell more on each side: the neighbours' outline marks change too.
    W->RePArea(W->SelMinX() - 1, W->SelMinY() - 1, W->SelMaxX() + 1, W->SelMaxY() + 1);
    W->ShowPicture();
}

// At most as large as the grid: a floating block lies inside it.
CellBlock Cropped(const CellBlock& b, int cols, int rows)
{
    if (b.Width() <= cols && b.Height() <= rows)
        return b;
    CellBlock out(std::min(b.Width(), cols), std::min(b.Height(), rows));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.CopyCell(x, y, b, x, y);
    return out;
}

// Makes the block the floating selection with its top-left at (x, y),
// moved in as far as it must to lie inside the grid. A floating block
// there before goes down first unless the new one replaces it (a flip).
void Float(GridView* W, const CellBlock& b, int x, int y, bool replaces)
{
    const int oldX1 = W->SelMinX(), oldY1 = W->SelMinY(), oldX2 = W->SelMaxX(), oldY2 = W->SelMaxY();
    const bool had = W->SelActive;
    if (!replaces)
        W->SelDown();
    x = std::max(0, std::min(x, W->ColCount - b.Width()));
    y = std::max(0, std::min(y, W->RowCount - b.Height()));
    W->SelActive = W->SelFloating = true;
    W->SelX1 = x;
    W->SelY1 = y;
    W->SelX2 = x + b.Width() - 1;
    W->SelY2 = y + b.Height() - 1;
    W->FloatLetters.Clear();
    W->FloatFixed.Clear();
    W->FloatMarks.Clear();
    W->FloatRebus.Clear();
    for (int by = 0; by < b.Height(); ++by)
        for (int bx = 0; bx < b.Width(); ++bx) {
            const std::uint8_t c = b.Letter(bx, by);
            W->FloatLetters[x + bx][y + by] = c;
            W->FloatNumbers[x + bx][y + by] = c == 0 ? 0 : NoNumber;
            W->FloatFixed[x + bx][y + by] = b.IsFixed(bx, by) ? 1 : 0;
            W->FloatMarks[x + bx][y + by] = b.Marks(bx, by);
            W->FloatRebus.Set(x + bx, y + by, b.Rebus(bx, by));
        }
    W->Re(ReMoved, 0);
    if (had)
        W->RePArea(oldX1 - 1, oldY1 - 1, oldX2 + 1, oldY2 + 1);
    W->RePArea(W->SelMinX() - 1, W->SelMinY() - 1, W->SelMaxX() + 1, W->SelMaxY() + 1);
    W->ShowPicture();
}

// The whole grid takes the block's size and cells.
void ReplaceAll(GridView* W, const CellBlock& b)
{
    const bool resized = b.Width() != W->ColCount || b.Height() != W->RowCount;
    ReplaceGrid(*W, b);
    if (resized) {
        W->UpdateCaption();
        W->ReMake();
    } else {
        W->Re(ReAll, 0);
    }
}

enum class Turn { FlipH, FlipV, RotateCW, RotateCCW };

CellBlock Turned(const CellBlock& b, Turn t)
{
    switch (t) {
    case Turn::FlipH: return b.FlippedHorizontally();
    case Turn::FlipV: return b.FlippedVertically();
    case Turn::RotateCW: return b.RotatedClockwise();
    case Turn::RotateCCW: return b.RotatedCounterClockwise();
    }
    return b;
}

QString TurnName(Turn t)
{
    switch (t) {
    case Turn::FlipH: return QStringLiteral("Flip horizontal");
    case Turn::FlipV: return QStringLiteral("Flip vertical");
    case Turn::RotateCW: return QStringLiteral("Rotate +90°");
    case Turn::RotateCCW: return QStringLiteral("Rotate −90°");
    }
    return {};
}

// The floating block turns where it lies; without a selection the whole
// grid turns, a rotation swapping its columns and rows.
void TurnActive(GridView* W, Turn t)
{
    GridState before = W->Document->snapshot();
    if (W->SelActive) {
        if (!W->SelFloating)
            W->LiftBlock();
        const CellBlock b = Turned(CellBlock::CopyFrom(*W, W->SelX1, W->SelY1, W->SelX2, W->SelY2), t);
        // A rotated block that cannot lie inside the grid stays as it is.
        if (b.Width() > W->ColCount || b.Height() > W->RowCount) {
            QApplication::beep();
            return;
        }
        Float(W, b, W->SelMinX(), W->SelMinY(), true);
    } else {
        ReplaceAll(W, Turned(WholeGrid(*W), t));
    }
    W->Document->record(TurnName(t), std::move(before));
}

} // namespace

void MainWindow::ClearClick()
{
    GridView* W = ActiveCros();
    if (!W || !W->SelActive)
        return;
    W->Document->edit(QStringLiteral("Clear"), [W] { ClearCells(W); });
}

void MainWindow::CutClick()
{
    GridView* W = ActiveCros();
    if (!W || !W->SelActive)
        return;
    PutOnClipboard(CellBlock::CopyFrom(*W, W->SelX1, W->SelY1, W->SelX2, W->SelY2));
    W->Document->edit(QStringLiteral("Cut"), [W] { ClearCells(W); });
}

void MainWindow::CopyClick()
{
    GridView* W = ActiveCros();
    if (!W || !W->SelActive)
        return;
    PutOnClipboard(CellBlock::CopyFrom(*W, W->SelX1, W->SelY1, W->SelX2, W->SelY2));
}

void MainWindow::PasteClick()
{
    GridView* W = ActiveCros();
    if (!W)
        return;
    QString why;
    const std::optional<CellBlock> block = FromClipboard(&why);
    if (!block) {
        platform::ShowMessage(this,
                              QStringLiteral("Nothing was pasted: the clipboard holds no grid (%1).\n\n"
                                             "A grid is pasted as text, a line a row: # a blocked cell, "
                                             ". an empty one, or a letter.")
                                  .arg(why),
                              ProgramTitle, platform::MsgIcon::Warning);
        return;
    }
    // The pasted block is a selection: it drags and drops in Selection mode.
    if (CurrentEditMode() != EditMode::Selection)
        Action("mode.selection")->trigger();
    int x, y;
    if (W->SelActive) {
        x = W->SelMinX();
        y = W->SelMinY();
    } else {
        // The top-left cell whose whole square shows.
        const int sx = W->ScrollBox1->horizontalScrollBar()->value();
        const int sy = W->ScrollBox1->verticalScrollBar()->value();
        x = (sx + W->CellWidth - 1) / W->CellWidth;
        y = (sy + W->CellHeight - 1) / W->CellHeight;
    }
    W->Document->edit(QStringLiteral("Paste"),
                      [&] { Float(W, Cropped(*block, W->ColCount, W->RowCount), x, y, false); });
    // What did not fit is said, not lost unseen.
    if (block->Width() > W->ColCount || block->Height() > W->RowCount)
        platform::ShowMessage(this,
                              QStringLiteral("The pasted block is %1 x %2, larger than this %3 x %4 grid: only its "
                                             "top-left %5 x %6 was pasted. Resize the grid first to paste it whole.")
                                  .arg(block->Width()).arg(block->Height()).arg(W->ColCount).arg(W->RowCount)
                                  .arg(std::min(block->Width(), W->ColCount)).arg(std::min(block->Height(), W->RowCount)),
                              ProgramTitle, platform::MsgIcon::Information);
}

void MainWindow::FlipClick(bool horizontal)
{
    if (GridView* W = ActiveCros())
        TurnActive(W, horizontal ? Turn::FlipH : Turn::FlipV);
}

void MainWindow::RotateClick(bool clockwise)
{
    if (GridView* W = ActiveCros())
        TurnActive(W, clockwise ? Turn::RotateCW : Turn::RotateCCW);
}

void MainWindow::MirrorClick()
{
    GridView* W = ActiveCros();
    if (!W)
        return;
    const Symmetry paint = Tools->symmetry();
    const std::optional<Symmetry> s = MirrorDialog::Ask(this, paint == Symmetry::None ? Symmetry::Rotate180 : paint);
    if (!s)
        return;
    W->Document->edit(QStringLiteral("Mirror"), [&] {
        MakeSymmetric(*W, *s);
        W->Re(ReAll, 0);
    });
}

void MainWindow::BlackSquaresClick(bool on)
{
    GridView* W = ActiveCros();
    if (!W || W->BlackSquares == on)
        return;
    W->Document->edit(QStringLiteral("Black squares"), [W, on] { W->SetBlackSquares(on); });
}

EditMode MainWindow::CurrentEditMode() const
{
    return Tools->mode();
}

} // namespace quill
