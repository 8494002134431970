// The progress window of a fill.
#include "filler/gui/UnitRpog.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include "platform/Platform.h"

namespace quill {

TFormProg* FormProg = nullptr;

double GuiProgress::Clock() { return platform::Now(); }

void GuiProgress::ShowCount(std::int32_t count)
{
    if (FormProg)
        FormProg->Label2->setText(QString::number(count));
}

void GuiProgress::DispatchPending() { platform::ProcessMessages(); }

namespace {

// One, two or three rising bars: the deeper the look-ahead, the more bars.
QPixmap MethodPicture(int bars, const QColor& colour)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    for (int i = 0; i < 3; ++i) {
        const int h = 6 + 4 * i;
        const QRect bar(1 + 5 * i, 15 - h, 4, h);
        if (i < bars) {
            p.fillRect(bar, colour);
            p.setPen(colour.darker(160));
        } else {
            p.setPen(QColor(160, 160, 160));
        }
        p.drawRect(bar.adjusted(0, 0, -1, -1));
    }
    return pm;
}

QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QPushButton* PlaceButton(QWidget* parent, const QString& text, int x, int y)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(x, y, 113, 25);
    // Like the speed buttons they stand for: no focus, and Enter presses nothing.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

QToolButton* PlaceMethod(QWidget* parent, QButtonGroup* group, int tag, const QString& hint,
                         const QPixmap& picture, int x, int width)
{
    auto* button = new QToolButton(parent);
    button->setGeometry(x, 88, width, 23);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    button->setIcon(picture);
    group->addButton(button, tag);
    return button;
}

} // namespace

TFormProg::TFormProg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormProg"));
    setWindowTitle(QStringLiteral("Work..."));
    setModal(false);
    setFixedSize(266, 122);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    Label1 = PlaceLabel(this, QStringLiteral("Count of variants:"), 16, 16);
    Label2 = PlaceLabel(this, QStringLiteral("0"), 176, 16);
    // Room for the largest count without resizing on every refresh.
    Label2->resize(width() - 176 - 4, Label2->height());
    SpeedButton1 = PlaceButton(this, QStringLiteral("Stop"), 16, 48);
    SpeedButton2 = PlaceButton(this, QStringLiteral("Restart"), 136, 48);
    // In bold the caption would reach under the first method button at
    // x = 120: it ends a few pixels before the button instead.
    Label3 = PlaceLabel(this, QStringLiteral("Method:"), 120, 96);
    constexpr int MethodsLeft = 175, Gap = 4;
    Label3->move(std::min(120, MethodsLeft - Gap - Label3->width()), 96);

    Methods = new QButtonGroup(this);
    Methods->setExclusive(true);
    B1 = PlaceMethod(this, Methods, 1, QStringLiteral("Easy"), MethodPicture(1, QColor(0, 150, 0)), MethodsLeft, 25);
    B2 = PlaceMethod(this, Methods, 2, QStringLiteral("Normal"), MethodPicture(2, QColor(220, 150, 0)), 200, 24);
    B3 = PlaceMethod(this, Methods, 3, QStringLiteral("Hard"), MethodPicture(3, QColor(200, 0, 0)), 224, 24);
    // Exactly one is down from the start, as in any exclusive group.
    if (auto* current = Methods->button(Method))
        current->setChecked(true);
    else
        B3->setChecked(true);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Methods, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) { B1Click(b); });
}

void TFormProg::SpeedButton1Click() { StopState = StopPressed; }

void TFormProg::SpeedButton2Click() { StopState = RestartPressed; }

void TFormProg::B1Click(QObject* Sender)
{
    auto* button = qobject_cast<QAbstractButton*>(Sender);
    const int tag = button ? Methods->id(button) : -1;
    if (tag >= 1 && tag <= 3)
        Method = tag;
}

void TFormProg::FormShow()
{
    if (auto* current = Methods->button(Method))
        current->setChecked(true);
}

void TFormProg::showEvent(QShowEvent* e)
{
    if (!e->spontaneous()) {
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
        FormShow();
    }
    QDialog::showEvent(e);
}

} // namespace quill
