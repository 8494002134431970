// The progress window of a fill.
#include "filler/gui/FillProgressDialog.h"

#include <algorithm>
#include <iterator>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include "filler/FillState.h"
#include "platform/Platform.h"

namespace quill {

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

// A lightning bolt: not a deeper look-ahead but a search of another kind.
QPixmap SmartPicture(const QColor& colour)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF bolt[] = {{10, 0.5}, {2, 9.5}, {7, 9.5}, {4.5, 15.5}, {14.5, 6}, {9.3, 6}, {12.8, 0.5}};
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    p.drawPolygon(bolt, static_cast<int>(std::size(bolt)));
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

FillProgressDialog::FillProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormProg"));
    setWindowTitle(QStringLiteral("Work..."));
    setModal(false);
    setFixedSize(290, 122);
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
    B4 = PlaceMethod(this, Methods, MethodSmart, QStringLiteral("Smart"), SmartPicture(QColor(110, 60, 200)), 248, 24);
    // Exactly one is down from the start, as in any exclusive group.
    B3->setChecked(true);

    // Below the window's first size; it grows to show them.
    Suggestion = new QLabel(QStringLiteral("This grid is dense: Smart fills such grids in seconds."), this);
    Suggestion->setGeometry(16, 122, width() - 32, 20);
    Suggestion->setWordWrap(true);
    Suggestion->adjustSize();
    UseSmart = PlaceButton(this, QStringLiteral("Switch to Smart"), 16, Suggestion->geometry().bottom() + 6);
    UseSmart->setFocusPolicy(Qt::StrongFocus);
    Suggestion->hide();
    UseSmart->hide();

    connect(SpeedButton1, &QPushButton::clicked, this, &FillProgressDialog::stopClicked);
    connect(SpeedButton2, &QPushButton::clicked, this, &FillProgressDialog::restartClicked);
    connect(Methods, &QButtonGroup::idClicked, this, [this](int id) {
        Method = id;
        emit methodClicked(id);
    });
    connect(UseSmart, &QPushButton::clicked, this, [this] {
        SetMethod(MethodSmart);
        emit methodClicked(MethodSmart);
    });
}

void FillProgressDialog::SetMethod(int method)
{
    if (auto* button = Methods->button(method)) {
        Method = method;
        button->setChecked(true);
    }
}

void FillProgressDialog::SuggestSmart(bool shown)
{
    Suggestion->setVisible(shown);
    UseSmart->setVisible(shown);
    setFixedSize(290, shown ? UseSmart->geometry().bottom() + 12 : 122);
}

void FillProgressDialog::ShowProgress(const FillPicture& picture, Grid* target)
{
    Label2->setText(QString::number(picture.Count));
    if (!target || !picture.HasLetters)
        return;
    // The search changes letters only, never blocks or numbers: the cells
    // whose letter changed are all there is to draw.
    bool drawn = false;
    for (int x = 0; x < target->ColCount; ++x)
        for (int y = 0; y < target->RowCount; ++y) {
            const std::uint8_t now = picture.Letters[x][y];
            std::uint8_t& shown = target->Letters[x][y];
            if (now == shown || now == 0 || shown == 0)
                continue;
            shown = now;
            if (target->Painter) {
                target->Painter->ReP(x, y);
                drawn = true;
            }
        }
    if (drawn)
        target->Painter->ShowPicture();
}

void FillProgressDialog::showEvent(QShowEvent* e)
{
    if (!e->spontaneous()) {
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
        SetMethod(Method);
    }
    QDialog::showEvent(e);
}

} // namespace quill
