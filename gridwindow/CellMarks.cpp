// The cell commands: circle and shade, and a rebus typed into one cell.
#include <QCursor>
#include <QInputDialog>
#include <QMenu>

#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "platform/ActionManager.h"
#include "platform/Platform.h"

namespace quill {

// Marks the whole selection if there is one, else the cursor's cell; with neither it does nothing.
// The range is inclusive, so a lone cursor at (3, 2) gives 3, 2, 3, 2.
void GridView::ToggleCellMark(std::uint8_t mark)
{
    int x1 = CursorX, y1 = CursorY, x2 = CursorX, y2 = CursorY;
    if (grid().SelActive) {
        x1 = grid().SelMinX();
        y1 = grid().SelMinY();
        x2 = grid().SelMaxX();
        y2 = grid().SelMaxY();
    } else if (!ShowsCursor()) {
        return;
    }
    document().edit(mark == MarkCircle ? QStringLiteral("Circle") : QStringLiteral("Shade"),
                   [&] { ToggleMark(grid(), x1, y1, x2, y2, mark); });
}

// Asks for the text, starting from what the cell holds now, and leaves checking and storing to
// PutRebus. Trimming and upper-casing happen here because PutRebus tests the text as it comes.
void GridView::EnterRebus()
{
    if (!ShowsCursor() || grid().Get(CursorX, CursorY) == 0)
        return;
    const int x = CursorX, y = CursorY;
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Enter rebus"),
                                               QStringLiteral("Letters of the cell (up to %1, A-Z and 0-9):").arg(MaxRebus),
                                               QLineEdit::Normal, QString::fromLatin1(grid().CellText(x, y)), &ok)
                             .trimmed()
                             .toUpper();
    // An accepted empty text clears the cell, so a cancelled dialog must not get through as one.
    if (ok)
        PutRebus(text);
}

// Returns false, with the grid untouched, when no letter cell is under the cursor or the text is
// refused.
bool GridView::PutRebus(const QString& text)
{
    if (!ShowsCursor() || grid().Get(CursorX, CursorY) == 0)
        return false;
    const int x = CursorX, y = CursorY;
    const QByteArray letters = text.toLatin1();
    const std::string_view s(letters.constData(), std::size_t(letters.size()));
    // One letter A-Z is accepted without asking IsRebusText, and empty text skips both tests.
    const bool one = s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z';
    if (!s.empty() && !one && !IsRebusText(s)) {
        platform::ShowMessage(this,
                              QStringLiteral("\"%1\" is no rebus: a cell holds up to %2 letters A-Z and digits, "
                                             "starting with a letter.")
                                  .arg(text)
                                  .arg(MaxRebus),
                              QStringLiteral("Enter rebus"), platform::MsgIcon::Warning);
        return false;
    }
    document().edit(QStringLiteral("Rebus"), [&] {
        // The floating block goes down before the cell is written, so it cannot land on top of the
        // new text.
        grid().SelDown();
        // "THE" stores T here, the full text in Rebus and 1 in Fixed; empty text stores Blank and
        // 0.
        grid().Letters[x][y] = s.empty() ? Blank : static_cast<std::uint8_t>(s[0]);
        grid().Rebus.Set(x, y, s);
        grid().Fixed[x][y] = s.empty() ? 0 : 1;
    });
    // The cursor stays put, but the word pattern LettersStatus builds may have changed.
    emit cursorChanged();
    return true;
}

void GridView::AddCellActions(QMenu& menu)
{
    // The Edit menu's own commands where a frame made them: same keys, same state.
    const auto add = [&](const char* id, const char* text, auto run) {
        // A shared action stays with its owner, as QMenu does not take it over; the fallback entry
        // belongs to the menu and runs on this view.
        if (QAction* shared = ActionManager::action(QLatin1String(id)))
            menu.addAction(shared);
        else
            menu.addAction(QString::fromLatin1(text), this, run);
    };
    add("edit.circle", "C&ircle", [this] { ToggleCellMark(MarkCircle); });
    add("edit.shade", "Sha&de", [this] { ToggleCellMark(MarkShade); });
    add("edit.rebus", "Enter re&bus...", [this] { EnterRebus(); });
}

} // namespace quill
