#include "platform/Platform.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QMessageBox>
#include <QStyle>
#include <QTime>
#include <QWidget>

namespace quill::platform {

namespace {
MessageHook& messageHook()
{
    static MessageHook hook;
    return hook;
}
int ctrlOverride = -1;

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
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MsgIcon::None: boxIcon = QMessageBox::NoIcon; break;
    case MsgIcon::Information: boxIcon = QMessageBox::Information; break;
    case MsgIcon::Warning: boxIcon = QMessageBox::Warning; break;
    case MsgIcon::Error: boxIcon = QMessageBox::Critical; break;
    }
    // A disabled window would disable the box with it (a command may have
    // disabled the frame while it runs).
    QWidget* owner = parent && parent->window()->isEnabled() ? parent : nullptr;
    QMessageBox box(boxIcon, caption, text, QMessageBox::Ok, owner);
    box.exec();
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
