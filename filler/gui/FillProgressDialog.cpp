// The progress window of a fill.
#include "filler/gui/FillProgressDialog.h"

#include <algorithm>
#include <iterator>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include "filler/FillMethods.h"
#include "platform/Platform.h"

namespace quill {

namespace {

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

QToolButton* PlaceMethod(QWidget* parent, QButtonGroup* group, const FillMethod& method, int x)
{
    auto* button = new QToolButton(parent);
    button->setGeometry(x, 88, 24, 23);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QString::fromLatin1(method.Shown));
    // The same picture as the method's menu item and toolbar button.
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(method.Name))));
    group->addButton(button, method.Id);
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

    PlaceLabel(this, QStringLiteral("Count of variants:"), 16, 16);
    Count = PlaceLabel(this, QStringLiteral("0"), 176, 16);
    // Room for the largest count without resizing on every refresh.
    Count->resize(width() - 176 - 4, Count->height());
    StopButton = PlaceButton(this, QStringLiteral("Stop"), 16, 48);
    RestartButton = PlaceButton(this, QStringLiteral("Restart"), 136, 48);

    // The method buttons end at the right edge; the bold caption ends a
    // few pixels before the first of them.
    constexpr int ButtonWidth = 24, Gap = 4;
    const int methodsLeft = 272 - ButtonWidth * static_cast<int>(std::size(FillMethods));
    QLabel* caption = PlaceLabel(this, QStringLiteral("Method:"), 120, 96);
    caption->move(std::min(120, methodsLeft - Gap - caption->width()), 96);
    Methods = new QButtonGroup(this);
    Methods->setExclusive(true);
    int x = methodsLeft;
    for (const FillMethod& m : FillMethods) {
        PlaceMethod(this, Methods, m, x);
        x += ButtonWidth;
    }
    // Exactly one is down from the start, as in any exclusive group.
    SetMethod(MethodHard);

    // Below the window's first size; it grows to show them.
    Suggestion = new QLabel(QStringLiteral("This grid is dense: Smart fills such grids in seconds."), this);
    Suggestion->setGeometry(16, 122, width() - 32, 20);
    Suggestion->setWordWrap(true);
    Suggestion->adjustSize();
    UseSmart = PlaceButton(this, QStringLiteral("Switch to Smart"), 16, Suggestion->geometry().bottom() + 6);
    UseSmart->setFocusPolicy(Qt::StrongFocus);
    // In bold its caption needs more than the other buttons' width.
    UseSmart->resize(std::max(UseSmart->width(), UseSmart->sizeHint().width()), UseSmart->height());
    Suggestion->hide();
    UseSmart->hide();

    connect(StopButton, &QPushButton::clicked, this, &FillProgressDialog::stopClicked);
    connect(RestartButton, &QPushButton::clicked, this, &FillProgressDialog::restartClicked);
    connect(Methods, &QButtonGroup::idClicked, this, [this](int id) {
        Method = id;
        emit methodClicked(id);
    });
    connect(UseSmart, &QPushButton::clicked, this, [this] {
        SetMethod(MethodSmart);
        emit methodClicked(MethodSmart);
    });
}

QAbstractButton* FillProgressDialog::MethodButton(int method) const { return Methods->button(method); }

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

void FillProgressDialog::ShowProgress(const FillPicture& picture, Grid* target, CellSet* changed)
{
    Count->setText(QString::number(picture.Count));
    if (!target || !picture.HasLetters)
        return;
    // The search changes letters only, never blocks or numbers: the cells
    // whose letter changed are all there is to draw.
    for (int x = 0; x < target->ColCount; ++x)
        for (int y = 0; y < target->RowCount; ++y) {
            const std::uint8_t now = picture.Letters[x][y];
            std::uint8_t& shown = target->Letters[x][y];
            if (now == shown || now == 0 || shown == 0)
                continue;
            shown = now;
            if (changed)
                changed->Add(x, y);
        }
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
