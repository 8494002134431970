// The cell commands: circle and shade, and a rebus typed into one cell.
#include <QCursor>
#include <QInputDialog>
#include <QMenu>

#include "document/EditCommands.h"
#include "document/GridDocument.h"
#include "gridwindow/UnitCros.h"
#include "platform/Platform.h"

namespace quill {

void TFormCros::ToggleCellMark(std::uint8_t mark)
{
    int x1 = CursorX, y1 = CursorY, x2 = CursorX, y2 = CursorY;
    if (SelActive) {
        x1 = SelMinX();
        y1 = SelMinY();
        x2 = SelMaxX();
        y2 = SelMaxY();
    } else if (!ShowsCursor()) {
        return;
    }
    GridState before = GridState::Capture(*this);
    if (!ToggleMark(*this, x1, y1, x2, y2, mark))
        return;
    RePArea(x1, y1, x2, y2);
    ShowPicture();
    GridState after = GridState::Capture(*this);
    if (mark == MarkCircle)
        Document->push(new CircleCommand(Document, std::move(before), std::move(after)));
    else
        Document->push(new ShadeCommand(Document, std::move(before), std::move(after)));
}

void TFormCros::EnterRebus()
{
    if (!ShowsCursor() || Get(CursorX, CursorY) == 0)
        return;
    const int x = CursorX, y = CursorY;
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Enter rebus"),
                                               QStringLiteral("Letters of the cell (up to %1, A-Z and 0-9):").arg(MaxRebus),
                                               QLineEdit::Normal, QString::fromLatin1(CellText(x, y)), &ok)
                             .trimmed()
                             .toUpper();
    if (ok)
        PutRebus(text);
}

bool TFormCros::PutRebus(const QString& text)
{
    if (!ShowsCursor() || Get(CursorX, CursorY) == 0)
        return false;
    const int x = CursorX, y = CursorY;
    const QByteArray letters = text.toLatin1();
    const std::string_view s(letters.constData(), std::size_t(letters.size()));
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
    GridState before = GridState::Capture(*this);
    SelDown();
    Letters[x][y] = s.empty() ? Blank : static_cast<std::uint8_t>(s[0]);
    Rebus.Set(x, y, s);
    Fixed[x][y] = s.empty() ? 0 : 1;
    ReP(x, y);
    ShowPicture();
    Document->push(new RebusCommand(Document, std::move(before), GridState::Capture(*this)));
    emit cursorChanged();
    return true;
}

void TFormCros::AddCellActions(QMenu& menu)
{
    menu.addAction(QStringLiteral("Circle"), this, [this] { ToggleCellMark(MarkCircle); });
    menu.addAction(QStringLiteral("Shade"), this, [this] { ToggleCellMark(MarkShade); });
    menu.addAction(QStringLiteral("Enter rebus..."), this, [this] { EnterRebus(); });
}

} // namespace quill
