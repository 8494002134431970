// The grid window's side of editing: events to the current tool, the
// Letters-mode cursor and its word, black squares.
#include <algorithm>
#include <iterator>

#include <QKeyEvent>

#include "document/GridDocument.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/GridTools.h"
#include "gridwindow/GridView.h"
#include "gridwindow/ToolManager.h"

namespace quill {

GridTool& GridView::CurrentTool() const
{
    switch (tools_->mode()) {
    case EditMode::Selection: return *selectionTool_;
    case EditMode::Letters: return *lettersTool_;
    case EditMode::Paint: break;
    }
    return *paintTool_;
}

void GridView::ImageMouseDown(MouseButton button, int X, int Y)
{
    // Division truncates toward zero: a held button a little left of or
    // above the picture still maps to column or row 0.
    const int c = X / CellWidth;
    const int r = Y / CellHeight;
    if (!grid().InGrid(c, r))
        return;
    CurrentTool().Press(button, X, Y, c, r);
}

void GridView::ImageMouseMove(MouseButtons held, int X, int Y)
{
    const int c = X / CellWidth;
    const int r = Y / CellHeight;
    if (!grid().InGrid(c, r))
        return;
    CurrentTool().Move(held, X, Y, c, r);
}

void GridView::ImageMouseUp(MouseButton button)
{
    // Every tool hears the release, so a drag ends even if the mode
    // changed while the button was down.
    paintTool_->Release(button);
    selectionTool_->Release(button);
    lettersTool_->Release(button);
}

void GridView::keyPressEvent(QKeyEvent* e)
{
    if (tools_->mode() == EditMode::Letters && lettersTool_->Key(e)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// In Letters mode the typing keys belong to the word, even where a menu
// command has the same key (Delete clears a selection).
bool GridView::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride && ShowsCursor()) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        switch (k->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Space:
        case Qt::Key_Escape:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (plain) {
                e->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::event(e);
}

// The grid is one pane of the frame: Tab leaves it rather than going
// round the window's own scroll area.
bool GridView::focusNextPrevChild(bool next)
{
    emit focusLeaving(next);
    return true;
}

void GridView::LiftBlock()
{
    Grid& g = grid();
    // Start from an empty layer: it may still hold the filler's marks or an
    // earlier block.
    g.FloatLetters.Clear();
    g.FloatFixed.Clear();
    g.FloatMarks.Clear();
    g.FloatRebus.Clear();
    for (int x = g.SelMinX(); x <= g.SelMaxX(); ++x)
        for (int y = g.SelMinY(); y <= g.SelMaxY(); ++y) {
            g.FloatLetters[x][y] = g.Letters[x][y];
            g.FloatNumbers[x][y] = g.Numbers[x][y];
            g.FloatFixed[x][y] = g.Fixed[x][y];
            g.FloatMarks[x][y] = g.Marks[x][y];
            g.FloatRebus.Set(x, y, g.Rebus.At(x, y));
            g.Letters[x][y] = 0;
            g.Numbers[x][y] = 0;
            g.Fixed[x][y] = 0;
            g.Marks[x][y] = 0;
            g.Rebus.Set(x, y, {});
        }
    g.SelFloating = true;
}

GridView::Word GridView::WordAt(int x, int y, bool across) const
{
    Word w;
    w.Across = across;
    if (grid().Get(x, y) == 0)
        return w;
    const int dx = across ? 1 : 0, dy = across ? 0 : 1;
    while (grid().Get(x - dx, y - dy) != 0) {
        x -= dx;
        y -= dy;
    }
    w.X = x;
    w.Y = y;
    while (grid().Get(x, y) != 0) {
        ++w.Length;
        x += dx;
        y += dy;
    }
    return w;
}

bool GridView::InLettersMode() const
{
    return tools_->mode() == EditMode::Letters;
}

bool GridView::ShowsCursor() const
{
    return CursorOn && InLettersMode();
}

void GridView::UpdateGivenEntries()
{
    std::vector<GivenEntry> now =
        GivenEntriesToName(grid(), manager_ && manager_->words ? LoadedWordLookup(*manager_->words) : WordLookup());
    if (now == given_)
        return;
    std::swap(now, given_);
    for (auto& column : givenMark_)
        std::fill(std::begin(column), std::end(column), false);
    for (const GivenEntry& e : given_)
        for (int i = 0; i < e.Length; ++i)
            givenMark_[e.X + (e.Across ? i : 0) + 1][e.Y + (e.Across ? 0 : i) + 1] = true;
    if (!InLettersMode())
        return;
    // The cells that lost their mark, then those that gained one.
    for (const GivenEntry& e : now)
        for (int i = 0; i < e.Length; ++i)
            DrawCell(e.X + (e.Across ? i : 0), e.Y + (e.Across ? 0 : i));
    DrawGivenEntries();
    ShowPicture();
}

void GridView::DrawGivenEntries()
{
    for (const GivenEntry& e : given_)
        for (int i = 0; i < e.Length; ++i)
            DrawCell(e.X + (e.Across ? i : 0), e.Y + (e.Across ? 0 : i));
}

void GridView::DrawWord()
{
    const Word w = WordAt(CursorX, CursorY, CursorAcross);
    for (int i = 0; i < w.Length; ++i)
        DrawCell(w.X + (w.Across ? i : 0), w.Y + (w.Across ? 0 : i));
    DrawCell(CursorX, CursorY);
}

void GridView::SetCursor(int x, int y, bool across)
{
    if (!grid().InGrid(x, y) || grid().Get(x, y) == 0)
        return;
    const bool was = CursorOn;
    CursorOn = false;
    CursorPastEnd = false;
    if (was)
        DrawWord();
    CursorOn = true;
    CursorX = x;
    CursorY = y;
    CursorAcross = across;
    DrawWord();
    ShowPicture();
    emit cursorChanged();
}

void GridView::LeaveWord()
{
    if (!CursorOn)
        return;
    CursorOn = false;
    CursorPastEnd = false;
    DrawWord();
    ShowPicture();
    emit cursorChanged();
}

QString GridView::LettersStatus() const
{
    if (!ShowsCursor())
        return {};
    const Word w = WordAt(CursorX, CursorY, CursorAcross);
    QString pattern;
    for (int i = 0; i < w.Length; ++i) {
        const std::uint8_t a = grid().GetA(w.X + (w.Across ? i : 0), w.Y + (w.Across ? 0 : i));
        pattern += a == Blank ? QChar('?') : QChar(Cp1251Char(a));
    }
    QString status = QStringLiteral("Cell %1, %2").arg(CursorX + 1).arg(CursorY + 1);
    const std::uint16_t n = grid().Get(w.X, w.Y);
    const QString dir = w.Across ? QStringLiteral("Across") : QStringLiteral("Down");
    if (w.Length > 1 && n != NoNumber)
        status += QStringLiteral("  %1 %2: %3").arg(n).arg(dir, pattern);
    else
        status += QStringLiteral("  %1: %2").arg(dir, pattern);
    for (const GivenEntry& e : given_)
        if (e.X == w.X && e.Y == w.Y && e.Across == w.Across)
            status += e.Listed ? QStringLiteral(" (two letters only)") : QStringLiteral(" (not in the word lists)");
    return status;
}

void GridView::SetBlackSquares(bool on)
{
    if (grid().BlackSquares == on)
        return;
    grid().BlackSquares = on;
    RenumberAll();
    document().notify();
}

} // namespace quill
