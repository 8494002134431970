#include "platform/Platform.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace quill {

const QString ProgramVersion = QStringLiteral(QUILL_VERSION);
const QString ProgramTitle = QStringLiteral("Quillory ") + ProgramVersion;

} // namespace quill

namespace quill::platform {

namespace {
MessageHook& messageHook()
{
    static MessageHook hook;
    return hook;
}
QuestionHook& questionHook()
{
    static QuestionHook hook;
    return hook;
}
int ctrlOverride = -1;

QMessageBox::Icon boxIconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A disabled window would disable the box with it (a command may have
// disabled the frame while it runs).
QWidget* boxOwner(QWidget* parent)
{
    return parent && parent->window()->isEnabled() ? parent : nullptr;
}

QMessageBox::StandardButton buttonOf(Answer a)
{
    switch (a) {
    case Answer::Save: return QMessageBox::Save;
    case Answer::Discard: return QMessageBox::Discard;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::UseSmart:
    case Answer::Replace:
    case Answer::AllowLower: break;
    }
    return QMessageBox::NoButton;
}

QStyle* style()
{
    return QApplication::style();
}
} // namespace

double Now()
{
    // Epoch based, so two readings compare correctly across midnight.
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 86400000.0;
}

std::uint32_t TimeOfDayMs()
{
    return static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay());
}

void ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ShowMessage(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon)
{
    if (messageHook()) {
        messageHook()(text, caption, icon);
        return;
    }
    QMessageBox box(boxIconOf(icon), caption, text, QMessageBox::Ok, boxOwner(parent));
    box.exec();
}

Answer Ask(QWidget* parent, const QString& text, const QString& caption,
           std::initializer_list<Answer> buttons, Answer defaultButton, MsgIcon icon)
{
    const std::vector<Answer> offered(buttons);
    const auto has = [&](Answer a) { return std::find(offered.begin(), offered.end(), a) != offered.end(); };
    const Answer escape = has(Answer::Cancel) ? Answer::Cancel : has(Answer::Ok) ? Answer::Ok : Answer::No;
    if (questionHook())
        return questionHook()(text, caption, offered);

    QMessageBox box(boxIconOf(icon), caption, text, QMessageBox::NoButton, boxOwner(parent));
    // Access keys, so that the answer is one key away (Escape cancels).
    std::vector<std::pair<Answer, QAbstractButton*>> made;
    for (Answer a : offered) {
        // The fill's own choices have no standard button.
        if (a == Answer::UseSmart) {
            made.emplace_back(a, box.addButton(QStringLiteral("Use &Smart"), QMessageBox::AcceptRole));
        } else if (a == Answer::Replace) {
            made.emplace_back(a, box.addButton(QStringLiteral("&Replace"), QMessageBox::DestructiveRole));
        } else if (a == Answer::AllowLower) {
            made.emplace_back(a, box.addButton(QStringLiteral("&Allow lower scores"), QMessageBox::AcceptRole));
        } else {
            QPushButton* b = box.addButton(buttonOf(a));
            switch (a) {
            case Answer::Save: b->setText(QStringLiteral("&Save")); break;
            case Answer::Discard: b->setText(QStringLiteral("&Discard")); break;
            case Answer::Yes: b->setText(QStringLiteral("&Yes")); break;
            case Answer::No: b->setText(QStringLiteral("&No")); break;
            default: break;
            }
            made.emplace_back(a, b);
        }
    }
    const auto button = [&](Answer a) -> QAbstractButton* {
        for (const auto& [answer, b] : made)
            if (answer == a)
                return b;
        return nullptr;
    };
    if (auto* b = qobject_cast<QPushButton*>(button(has(defaultButton) ? defaultButton : escape)))
        box.setDefaultButton(b);
    box.setEscapeButton(button(escape));
    box.exec();
    for (const auto& [answer, b] : made)
        if (box.clickedButton() == b)
            return answer;
    return escape;
}

void SetQuestionHook(QuestionHook hook)
{
    questionHook() = std::move(hook);
}

void SetMessageHook(MessageHook hook)
{
    messageHook() = std::move(hook);
}

bool CtrlDown()
{
    if (ctrlOverride >= 0)
        return ctrlOverride != 0;
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

void SetCtrlOverride(int down)
{
    ctrlOverride = down < 0 ? -1 : (down != 0 ? 1 : 0);
}

int EdgeWidth()
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

int EdgeHeight()
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

int VScrollWidth()
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int HScrollHeight()
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void SetCursorShape(QWidget* w, int shape)
{
    if (!w)
        return;
    switch (shape) {
    case crCross: w->setCursor(Qt::CrossCursor); break;
    case crDrag: w->setCursor(Qt::DragMoveCursor); break;
    case crMultiDrag: w->setCursor(Qt::DragCopyCursor); break;
    default: w->unsetCursor(); break;
    }
}

int CursorShapeOf(const QWidget* w)
{
    if (!w || !w->testAttribute(Qt::WA_SetCursor))
        return crDefault;
    switch (w->cursor().shape()) {
    case Qt::CrossCursor: return crCross;
    case Qt::DragMoveCursor: return crDrag;
    case Qt::DragCopyCursor: return crMultiDrag;
    default: return crDefault;
    }
}

} // namespace quill::platform
