// Letters mode: a cursor on a letter cell, the current word, and typed
// letters that go in as fixed letters and advance along the word.
#include "gridwindow/GridTools.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

#include "dictionary/gui/WordActions.h"
#include "gridwindow/ToolManager.h"
#include "document/UndoCommands.h"
#include "document/GridDocument.h"
#include "gridwindow/GridView.h"

namespace quill {

void LettersTool::Press(MouseButton button, int, int, int c, int r)
{
    Grid& grid = W.grid();
    W.setFocus(Qt::MouseFocusReason);
    if (button == MouseButton::Right && grid.Get(c, r) != 0) {
        // The personal list's commands for the word through the cell.
        W.SetCursor(c, r, W.CursorAcross);
        const GridView::Word word = W.WordAt(c, r, W.CursorAcross);
        QString text;
        for (int i = 0; i < word.Length; ++i) {
            const std::uint8_t ch = word.Across ? grid.GetA(word.X + i, word.Y) : grid.GetA(word.X, word.Y + i);
            text += ch >= 'A' && ch <= 'Z' ? QChar(ch) : QChar(u'?');
        }
        QMenu menu(&W);
        if (WordActions* actions = W.Tools().wordActions) {
            actions->AddTo(&menu, &W, text);
            menu.addSeparator();
        }
        W.AddCellActions(menu);
        menu.exec(QCursor::pos());
        return;
    }
    if (button != MouseButton::Left || grid.Get(c, r) == 0)
        return;
    if (W.CursorOn && W.CursorX == c && W.CursorY == r) {
        W.SetCursor(c, r, !W.CursorAcross);
        return;
    }
    // Keep the direction unless the word there is a single cell and the
    // other direction has a real word.
    bool across = W.CursorAcross;
    const auto len = [&](bool a) { const auto s = W.WordAt(c, r, a); return s.Length; };
    if (len(across) == 1 && len(!across) > 1)
        across = !across;
    W.SetCursor(c, r, across);
}

bool LettersTool::Key(QKeyEvent* e)
{
    if (!W.CursorOn) {
        if (!Resume(e))
            return false;
        // The key that brought the cursor moves it no further; a letter goes in.
        if (e->key() < Qt::Key_A || e->key() > Qt::Key_Z)
            return true;
    }
    switch (e->key()) {
    case Qt::Key_Left: W.CursorAcross ? Step(-1, 0) : W.SetCursor(W.CursorX, W.CursorY, true); return true;
    case Qt::Key_Right: W.CursorAcross ? Step(1, 0) : W.SetCursor(W.CursorX, W.CursorY, true); return true;
    case Qt::Key_Up: !W.CursorAcross ? Step(0, -1) : W.SetCursor(W.CursorX, W.CursorY, false); return true;
    case Qt::Key_Down: !W.CursorAcross ? Step(0, 1) : W.SetCursor(W.CursorX, W.CursorY, false); return true;
    case Qt::Key_Space: W.SetCursor(W.CursorX, W.CursorY, !W.CursorAcross); return true;
    case Qt::Key_Backspace: Erase(true); return true;
    case Qt::Key_Delete: Erase(false); return true;
    case Qt::Key_Escape: W.LeaveWord(); return true;
    case Qt::Key_Insert: W.EnterRebus(); return true;
    default: break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The dictionary's letters are A-Z: a key giving anything else is ignored.
    const QString text = e->text();
    if (text.size() != 1)
        return false;
    const char16_t ch = text.at(0).unicode();
    if (ch >= u'a' && ch <= u'z')
        Type(static_cast<std::uint8_t>(ch - u'a' + 'A'));
    else if (ch >= u'A' && ch <= u'Z')
        Type(static_cast<std::uint8_t>(ch));
    else
        return false;
    return true;
}

bool LettersTool::Resume(QKeyEvent* e)
{
    Grid& grid = W.grid();
    // Without a mouse the cursor must come from a key: an arrow, Space or a
    // letter brings it back where it was, or to the first letter cell.
    const int key = e->key();
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!plain || !(arrow || key == Qt::Key_Space || (key >= Qt::Key_A && key <= Qt::Key_Z)))
        return false;
    int x = W.CursorX, y = W.CursorY;
    for (int i = 0; grid.Get(x, y) == 0; ++i) {
        if (i == grid.ColCount * grid.RowCount)
            return false;
        x = i % grid.ColCount;
        y = i / grid.ColCount;
    }
    W.SetCursor(x, y, W.CursorAcross);
    return true;
}

void LettersTool::Type(std::uint8_t letter)
{
    Grid& grid = W.grid();
    const int x = W.CursorX, y = W.CursorY;
    const GridView::Word word = W.WordAt(x, y, W.CursorAcross);
    W.document().edit(QStringLiteral("Typing"), [&] {
        grid.SelDown();
        grid.Letters[x][y] = letter;
        grid.Rebus.Set(x, y, {});
        grid.Fixed[x][y] = 1;
    }, TypingId, word.Key());
    // On along the word; the last cell keeps the cursor.
    const int dx = W.CursorAcross ? 1 : 0, dy = W.CursorAcross ? 0 : 1;
    if (grid.Get(x + dx, y + dy) != 0) {
        W.SetCursor(x + dx, y + dy, W.CursorAcross);
    } else {
        W.CursorPastEnd = true;
        emit W.cursorChanged();
    }
}

void LettersTool::Erase(bool back)
{
    Grid& grid = W.grid();
    int x = W.CursorX, y = W.CursorY;
    const int dx = W.CursorAcross ? -1 : 0, dy = W.CursorAcross ? 0 : -1;
    // As in a text: typing puts the caret before the cursor's cell, so
    // Backspace erases the cell before it and Delete the cell itself. After
    // the word's last letter the caret stands past it: Backspace takes that one.
    if (back) {
        const bool pastEnd = W.CursorPastEnd && grid.GetA(x, y) != Blank;
        if (!pastEnd) {
            if (grid.Get(x + dx, y + dy) == 0)
                return;
            x += dx;
            y += dy;
        }
    }
    const GridView::Word word = W.WordAt(x, y, W.CursorAcross);
    if (grid.GetA(x, y) != Blank) {
        W.document().edit(QStringLiteral("Typing"), [&] {
            grid.SelDown();
            grid.Letters[x][y] = Blank;
            grid.Rebus.Set(x, y, {});
            grid.Fixed[x][y] = 0;
        }, TypingId, word.Key());
    }
    W.SetCursor(x, y, W.CursorAcross);
}

void LettersTool::Step(int dx, int dy)
{
    // Over blocked cells to the next letter cell of the row or column.
    for (int x = W.CursorX + dx, y = W.CursorY + dy; W.grid().InGrid(x, y); x += dx, y += dy)
        if (W.grid().Get(x, y) != 0) {
            W.SetCursor(x, y, W.CursorAcross);
            return;
        }
}

} // namespace quill
