// The edit commands on the active grid window. Each change is one undo
// step of the window's document.
#include "edit/EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>
#include <cstring>
#include <optional>

#include "document/Clipboard.h"
#include "document/GridDocument.h"
#include "document/UndoCommands.h"
#include "edit/MirrorDialog.h"
#include "edit/ResizeDialog.h"
#include "grid/CellBlock.h"
#include "grid/Symmetry.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/GridView.h"
#include "gridwindow/ToolManager.h"
#include "platform/ActionManager.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"

namespace quill {

namespace {

// Empties the selection's cells: the block floats empty until dropped.
void ClearCells(GridView* W)
{
    Grid& grid = W->grid();
    grid.FloatLetters.Clear();
    grid.FloatFixed.Clear();
    grid.FloatMarks.Clear();
    grid.FloatRebus.Clear();
    std::memset(grid.FloatNumbers, 0, sizeof grid.FloatNumbers);
    // A rectangle the filler dropped is cleared where it lies.
    grid.SelFloating = true;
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
void Float(Grid& grid, const CellBlock& b, int x, int y, bool replaces)
{
    if (!replaces)
        grid.SelDown();
    x = std::max(0, std::min(x, grid.ColCount - b.Width()));
    y = std::max(0, std::min(y, grid.RowCount - b.Height()));
    grid.SelActive = grid.SelFloating = true;
    grid.SelX1 = x;
    grid.SelY1 = y;
    grid.SelX2 = x + b.Width() - 1;
    grid.SelY2 = y + b.Height() - 1;
    grid.FloatLetters.Clear();
    grid.FloatFixed.Clear();
    grid.FloatMarks.Clear();
    grid.FloatRebus.Clear();
    for (int by = 0; by < b.Height(); ++by)
        for (int bx = 0; bx < b.Width(); ++bx) {
            const std::uint8_t c = b.Letter(bx, by);
            grid.FloatLetters[x + bx][y + by] = c;
            grid.FloatNumbers[x + bx][y + by] = c == 0 ? 0 : NoNumber;
            grid.FloatFixed[x + bx][y + by] = b.IsFixed(bx, by) ? 1 : 0;
            grid.FloatMarks[x + bx][y + by] = b.Marks(bx, by);
            grid.FloatRebus.Set(x + bx, y + by, b.Rebus(bx, by));
        }
}

// Numbers rebuilt from Letters over the old size; everything outside it,
// including what a shrink left beyond the edge, becomes blocked.
void SetSize(Grid& grid, int cols, int rows)
{
    std::memset(grid.Numbers, 0, sizeof grid.Numbers);
    for (int x = 0; x < grid.ColCount; ++x)
        for (int y = 0; y < grid.RowCount; ++y)
            if (grid.Letters[x][y] != 0)
                grid.Numbers[x][y] = NoNumber;
    for (int x = 0; x < LayerSide; ++x)
        for (int y = 0; y < LayerSide; ++y)
            if (grid.Numbers[x][y] == 0)
                grid.Letters[x][y] = 0;
    grid.ColCount = std::clamp(cols, MinSide, MaxSide);
    grid.RowCount = std::clamp(rows, MinSide, MaxSide);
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
    GridState before = W->document().snapshot();
    if (W->grid().SelActive) {
        if (!W->grid().SelFloating)
            W->LiftBlock();
        const CellBlock b = Turned(CellBlock::CopyFrom(W->grid(), W->grid().SelX1, W->grid().SelY1, W->grid().SelX2, W->grid().SelY2), t);
        // A rotated block that cannot lie inside the grid stays as it is.
        if (b.Width() > W->grid().ColCount || b.Height() > W->grid().RowCount) {
            QApplication::beep();
            return;
        }
        Float(W->grid(), b, W->grid().SelMinX(), W->grid().SelMinY(), true);
    } else {
        ReplaceGrid(W->grid(), Turned(WholeGrid(W->grid()), t));
    }
    W->document().record(TurnName(t), std::move(before));
}

} // namespace

namespace {

QAction* Act(const char* id)
{
    return ActionManager::action(QLatin1String(id));
}

// Enabled while a grid window is active.
constexpr const char* WithGrid[] = {"edit.resize", "edit.paste", "edit.flipHorizontal", "edit.flipVertical",
                                    "edit.rotateRight", "edit.rotateLeft", "edit.mirror", "edit.circle",
                                    "edit.shade", "edit.rebus", "view.blackSquares"};
// Enabled while the active grid has a selection.
constexpr const char* WithSelection[] = {"edit.clear", "edit.cut", "edit.copy"};

void SetSelectionCommands(bool present)
{
    for (const char* id : WithSelection)
        Act(id)->setEnabled(present);
}

} // namespace

EditCommands::EditCommands(QWidget* frame, DocumentManager& documents)
    : QObject(frame), frame_(frame), documents_(documents), undoGroup_(new QUndoGroup(this))
{
    // Keys are spelled out rather than taken from the platform's standard
    // keys, so that every desktop shows the same ones.
    using K = QKeySequence;
    const auto add = [this](const char* id, const QString& text, const char* icon = nullptr,
                            const QList<QKeySequence>& keys = {}, const QString& hint = {}) {
        return ActionManager::create(this, QLatin1String(id), text, icon ? QLatin1String(icon) : QString(), keys,
                                     hint);
    };
    QAction* undo = add("edit.undo", tr("&Undo"), "undo", {K(Qt::CTRL | Qt::Key_Z)});
    QAction* redo = add("edit.redo", tr("&Redo"), "redo", {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), K(Qt::CTRL | Qt::Key_Y)});
    QAction* resize = add("edit.resize", tr("Re&size..."), "resize", {}, tr("Resize..."));
    QAction* blackSquares = add("view.blackSquares", tr("&Black squares to the edge"));
    blackSquares->setCheckable(true);
    QAction* clear = add("edit.clear", tr("Cle&ar"), "clear", {K(Qt::Key_Delete)});
    QAction* cut = add("edit.cut", tr("Cu&t"), "cut", {K(Qt::CTRL | Qt::Key_X)});
    QAction* copy = add("edit.copy", tr("&Copy"), "copy", {K(Qt::CTRL | Qt::Key_C)});
    QAction* paste = add("edit.paste", tr("&Paste"), "paste", {K(Qt::CTRL | Qt::Key_V)});
    QAction* flipH = add("edit.flipHorizontal", tr("Flip &horizontal"), "fliph");
    QAction* flipV = add("edit.flipVertical", tr("Flip &vertical"), "flipv");
    QAction* rotR = add("edit.rotateRight", tr("+&90° rotation"), "rotright");
    QAction* rotL = add("edit.rotateLeft", tr("-9&0° rotation"), "rotleft");
    QAction* mirror = add("edit.mirror", tr("&Mirror..."), "mirror");
    QAction* circle = add("edit.circle", tr("C&ircle"));
    QAction* shade = add("edit.shade", tr("Sha&de"));
    QAction* rebus = add("edit.rebus", tr("Enter re&bus..."));

    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(undoGroup_, &QUndoGroup::canUndoChanged, undo, &QAction::setEnabled);
    connect(undoGroup_, &QUndoGroup::canRedoChanged, redo, &QAction::setEnabled);
    connect(undo, &QAction::triggered, undoGroup_, &QUndoGroup::undo);
    connect(redo, &QAction::triggered, undoGroup_, &QUndoGroup::redo);

    connect(resize, &QAction::triggered, this, [this] { Resize(); });
    connect(blackSquares, &QAction::triggered, this, [this](bool on) {
        SetBlackSquares(on);
        // The check shows what the window does, whatever the click made of it.
        updateActions();
    });
    connect(clear, &QAction::triggered, this, [this] { Clear(); });
    connect(cut, &QAction::triggered, this, [this] { Cut(); });
    connect(copy, &QAction::triggered, this, [this] { Copy(); });
    connect(paste, &QAction::triggered, this, [this] { Paste(); });
    connect(flipH, &QAction::triggered, this, [this] { Flip(true); });
    connect(flipV, &QAction::triggered, this, [this] { Flip(false); });
    connect(rotR, &QAction::triggered, this, [this] { Rotate(true); });
    connect(rotL, &QAction::triggered, this, [this] { Rotate(false); });
    connect(mirror, &QAction::triggered, this, [this] { Mirror(); });
    connect(circle, &QAction::triggered, this, [this] {
        if (GridView* W = documents_.active())
            W->ToggleCellMark(MarkCircle);
    });
    connect(shade, &QAction::triggered, this, [this] {
        if (GridView* W = documents_.active())
            W->ToggleCellMark(MarkShade);
    });
    connect(rebus, &QAction::triggered, this, [this] {
        if (GridView* W = documents_.active())
            W->EnterRebus();
    });

    connect(&documents_, &DocumentManager::activeChanged, this, [this](GridView* W) { follow(W); });
    follow(documents_.active());
}

// Listens to the active window's document alone: its stack is the one
// undo and redo work on.
void EditCommands::follow(GridView* W)
{
    if (W != followed_) {
        for (const QMetaObject::Connection& c : followConnections_)
            disconnect(c);
        followConnections_.clear();
        followed_ = W;
        if (W) {
            undoGroup_->addStack(W->document().undoStack());
            undoGroup_->setActiveStack(W->document().undoStack());
            followConnections_ = {
                connect(&W->document(), &GridDocument::selectionChanged, this, [](bool present) { SetSelectionCommands(present); }),
                connect(&W->document(), &GridDocument::gridChanged, this,
                        [W] { Act("view.blackSquares")->setChecked(W->grid().BlackSquares); }),
            };
        } else {
            undoGroup_->setActiveStack(nullptr);
        }
    }
    updateActions();
}

void EditCommands::updateActions()
{
    GridView* W = documents_.active();
    for (const char* id : WithGrid)
        Act(id)->setEnabled(W != nullptr);
    SetSelectionCommands(W && W->grid().SelActive);
    Act("view.blackSquares")->setChecked(W && W->grid().BlackSquares);
}

void EditCommands::Resize()
{
    GridView* W = documents_.active();
    if (!W)
        return;
    // Made for each use: nothing of it outlives the answer.
    ResizeDialog dialog(frame_);
    dialog.Hor->SetValue(W->grid().ColCount);
    dialog.Ver->SetValue(W->grid().RowCount);
    if (dialog.ShowModal() != QDialog::Accepted)
        return;
    const int cols = dialog.Hor->Value(), rows = dialog.Ver->Value();
    W->document().edit(QStringLiteral("Resize"), [&] { SetSize(W->grid(), cols, rows); });
}

void EditCommands::Clear()
{
    GridView* W = documents_.active();
    if (!W || !W->grid().SelActive)
        return;
    W->document().edit(QStringLiteral("Clear"), [W] { ClearCells(W); });
}

void EditCommands::Cut()
{
    GridView* W = documents_.active();
    if (!W || !W->grid().SelActive)
        return;
    PutOnClipboard(CellBlock::CopyFrom(W->grid(), W->grid().SelX1, W->grid().SelY1, W->grid().SelX2, W->grid().SelY2));
    W->document().edit(QStringLiteral("Cut"), [W] { ClearCells(W); });
}

void EditCommands::Copy()
{
    GridView* W = documents_.active();
    if (!W || !W->grid().SelActive)
        return;
    PutOnClipboard(CellBlock::CopyFrom(W->grid(), W->grid().SelX1, W->grid().SelY1, W->grid().SelX2, W->grid().SelY2));
}

void EditCommands::Paste()
{
    GridView* W = documents_.active();
    if (!W)
        return;
    QString why;
    const std::optional<CellBlock> block = FromClipboard(&why);
    if (!block) {
        platform::ShowMessage(frame_,
                              QStringLiteral("Nothing was pasted: the clipboard holds no grid (%1).\n\n"
                                             "A grid is pasted as text, a line a row: # a blocked cell, "
                                             ". an empty one, or a letter.")
                                  .arg(why),
                              ProgramTitle, platform::MsgIcon::Warning);
        return;
    }
    // The pasted block is a selection: it drags and drops in Selection mode.
    if (documents_.tools().mode() != EditMode::Selection)
        ActionManager::action(QStringLiteral("mode.selection"))->trigger();
    int x, y;
    if (W->grid().SelActive) {
        x = W->grid().SelMinX();
        y = W->grid().SelMinY();
    } else {
        // The top-left cell whose whole square shows.
        const int sx = W->ScrollArea->horizontalScrollBar()->value();
        const int sy = W->ScrollArea->verticalScrollBar()->value();
        x = (sx + W->CellWidth - 1) / W->CellWidth;
        y = (sy + W->CellHeight - 1) / W->CellHeight;
    }
    W->document().edit(QStringLiteral("Paste"),
                      [&] { Float(W->grid(), Cropped(*block, W->grid().ColCount, W->grid().RowCount), x, y, false); });
    // What did not fit is said, not lost unseen.
    if (block->Width() > W->grid().ColCount || block->Height() > W->grid().RowCount)
        platform::ShowMessage(frame_,
                              QStringLiteral("The pasted block is %1 x %2, larger than this %3 x %4 grid: only its "
                                             "top-left %5 x %6 was pasted. Resize the grid first to paste it whole.")
                                  .arg(block->Width()).arg(block->Height()).arg(W->grid().ColCount).arg(W->grid().RowCount)
                                  .arg(std::min(block->Width(), W->grid().ColCount)).arg(std::min(block->Height(), W->grid().RowCount)),
                              ProgramTitle, platform::MsgIcon::Information);
}

void EditCommands::Flip(bool horizontal)
{
    if (GridView* W = documents_.active())
        TurnActive(W, horizontal ? Turn::FlipH : Turn::FlipV);
}

void EditCommands::Rotate(bool clockwise)
{
    if (GridView* W = documents_.active())
        TurnActive(W, clockwise ? Turn::RotateCW : Turn::RotateCCW);
}

void EditCommands::Mirror()
{
    GridView* W = documents_.active();
    if (!W)
        return;
    const Symmetry paint = documents_.tools().symmetry();
    const std::optional<Symmetry> s = MirrorDialog::Ask(frame_, paint == Symmetry::None ? Symmetry::Rotate180 : paint);
    if (!s)
        return;
    W->document().edit(QStringLiteral("Mirror"), [&] {
        MakeSymmetric(W->grid(), *s);
    });
}

void EditCommands::SetBlackSquares(bool on)
{
    GridView* W = documents_.active();
    if (!W || W->grid().BlackSquares == on)
        return;
    W->document().edit(QStringLiteral("Black squares"), [W, on] { W->SetBlackSquares(on); });
}

} // namespace quill
