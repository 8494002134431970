#include "platform/SpinEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace quill {

namespace {
QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    b->setFixedWidth(14);
    b->setIconSize(QSize(6, 6));
    return b;
}

bool IsWholeNumber(const QString& t)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    return whole.match(t).hasMatch();
}
} // namespace

SpinEdit::SpinEdit(QWidget* parent) : SpinEdit(0, 0, parent) {}

SpinEdit::SpinEdit(int minValue, int maxValue, QWidget* parent)
    : QWidget(parent), MinValue(minValue), MaxValue(maxValue)
{
    Edit = new QLineEdit(this);
    Edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Edit->installEventFilter(this);
    UpButton = makeArrow(Qt::UpArrow, this);
    DownButton = makeArrow(Qt::DownArrow, this);

    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(UpButton);
    buttons->addWidget(DownButton);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Edit, 1);
    row->addLayout(buttons);

    setFocusProxy(Edit);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(Edit, &QLineEdit::textChanged, this, [this] { emit Change(); });
    connect(UpButton, &QToolButton::clicked, this, &SpinEdit::StepUp);
    connect(DownButton, &QToolButton::clicked, this, &SpinEdit::StepDown);
}

void SpinEdit::SetRange(int minValue, int maxValue)
{
    MinValue = minValue;
    MaxValue = maxValue;
}

int SpinEdit::Value() const
{
    const QString t = Edit->text().trimmed();
    if (!IsWholeNumber(t))
        return MinValue;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)  // more digits than fit: saturate by sign
        return t.startsWith(QLatin1Char('-')) ? INT_MIN : INT_MAX;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

void SpinEdit::SetValue(int v)
{
    if (MinValue != MaxValue) {
        if (v > MaxValue)
            v = MaxValue;
        if (v < MinValue)
            v = MinValue;
    }
    SetText(QString::number(v));
}

bool SpinEdit::Acceptable() const
{
    if (!IsWholeNumber(Edit->text().trimmed()))
        return false;
    const int v = Value();
    return MinValue == MaxValue || (v >= MinValue && v <= MaxValue);
}

void SpinEdit::Commit()
{
    SetValue(Value());
}

QString SpinEdit::Text() const
{
    return Edit->text();
}

void SpinEdit::SetText(const QString& text)
{
    Edit->setText(text);
}

void SpinEdit::StepUp()
{
    Step(1);
}

void SpinEdit::StepDown()
{
    Step(-1);
}

void SpinEdit::Step(int delta)
{
    const int v = Value();
    const bool limited = MinValue != MaxValue;
    if (limited && ((delta > 0 && v >= MaxValue) || (delta < 0 && v <= MinValue)))
        return;
    const long long next = static_cast<long long>(v) + delta;
    if (next > INT_MAX || next < INT_MIN)
        return;
    SetValue(static_cast<int>(next));
}

void SpinEdit::RepaintNow()
{
    repaint();
    Edit->repaint();
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit && event->type() == QEvent::FocusOut)
        Commit();
    if (watched == Edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Committed, then passed on: in a dialog Enter still presses the
        // default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Commit();
        if (key == Qt::Key_Up) {
            StepUp();
            return true;
        }
        if (key == Qt::Key_Down) {
            StepDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quill
