// The progress window of a fill.
#include "filler/gui/UnitRpog.h"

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

#include "filler/SmartFill.h"
#include "platform/Platform.h"

namespace quill {

TFormProg* FormProg = nullptr;

void FillLink::Open()
{
    open_ = true;
    stop_ = StopNone;
    method_ = 0;
    const std::lock_guard lock(mutex_);
    picture_.HasLetters = false;
    picture_.Count = 0;
    taken_ = published_;
}

void FillLink::Close()
{
    open_ = false;
    stop_ = StopNone;
    method_ = 0;
}

void FillLink::RequestStop(std::int32_t state) { stop_ = state; }

void FillLink::RequestMethod(std::int32_t method) { method_ = method; }

bool FillLink::TakePicture(FillPicture& out)
{
    const std::lock_guard lock(mutex_);
    if (taken_ == published_)
        return false;
    taken_ = published_;
    out.Count = picture_.Count;
    out.HasLetters = picture_.HasLetters;
    if (picture_.HasLetters)
        out.Letters = picture_.Letters;
    return true;
}

void FillLink::SettleRequests()
{
    if (const std::int32_t stop = stop_.exchange(StopNone); stop != StopNone)
        StopState = stop;
    if (const std::int32_t method = method_.exchange(0); method != 0)
        Method = method;
}

void FillLink::PublishCount(std::int32_t count)
{
    const std::lock_guard lock(mutex_);
    picture_.Count = count;
    ++published_;
}

void FillLink::PublishLetters(const Grid& g)
{
    const std::lock_guard lock(mutex_);
    picture_.Letters = g.Letters;
    picture_.HasLetters = true;
    ++published_;
}

void FillLink::ApplyRequests()
{
    if (const std::int32_t stop = stop_.exchange(StopNone); stop != StopNone)
        StopState = stop;
    const std::int32_t method = method_.exchange(0);
    if (method == 0 || method == Method)
        return;
    const bool switches = (method == MethodSmart) != (Method == MethodSmart);
    Method = method;
    if (switches && StopState == StopNone)
        StopState = RestartPressed;
}

double GuiProgress::Clock() { return platform::Now(); }

void GuiProgress::ShowCount(std::int32_t count) { link_.PublishCount(count); }

void GuiProgress::DispatchPending()
{
    if (Work)
        link_.PublishLetters(*Work);
    link_.ApplyRequests();
}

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

TFormProg::TFormProg(QWidget* parent)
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
    if (auto* current = Methods->button(Method))
        current->setChecked(true);
    else
        B3->setChecked(true);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Methods, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) { B1Click(b); });
}

// While a fill runs its worker owns the state: the buttons leave requests.
void TFormProg::SpeedButton1Click()
{
    if (Link.IsOpen())
        Link.RequestStop(StopPressed);
    else
        StopState = StopPressed;
}

void TFormProg::SpeedButton2Click()
{
    if (Link.IsOpen())
        Link.RequestStop(RestartPressed);
    else
        StopState = RestartPressed;
}

void TFormProg::B1Click(QObject* Sender)
{
    auto* button = qobject_cast<QAbstractButton*>(Sender);
    const int tag = button ? Methods->id(button) : -1;
    if (tag < 1 || tag > MethodSmart)
        return;
    if (Link.IsOpen())
        Link.RequestMethod(tag);
    else
        Method = tag;
}

void TFormProg::ShowProgress(Grid* target)
{
    if (!Link.TakePicture(picture_))
        return;
    Label2->setText(QString::number(picture_.Count));
    if (!target || !picture_.HasLetters)
        return;
    // The search changes letters only, never blocks or numbers: the cells
    // whose letter changed are all there is to draw.
    bool drawn = false;
    for (int x = 0; x < target->ColCount; ++x)
        for (int y = 0; y < target->RowCount; ++y) {
            const std::uint8_t now = picture_.Letters[x][y];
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
