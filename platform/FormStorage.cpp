#include "platform/FormStorage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QWidget>

#include <cmath>

namespace quill {

namespace {
// Largest window side we take from the settings; X11 stops at 32767.
constexpr int MaxSide = 32767;
// How much of a window must lie on a screen for it to be reachable.
constexpr int MinOnScreen = 32;

QSize screenSize()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize();
}

int screenPixelsPerInch()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(std::lround(s->logicalDotsPerInch())) : 96;
}

std::optional<int> readInt(const QSettings& s, const QString& name)
{
    if (!s.contains(name))
        return std::nullopt;
    bool ok = false;
    const int v = s.value(name).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString quad(int a, int b, int c, int d)
{
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}
} // namespace

FormStorage::FormStorage(QWidget* window) : window_(window) {}

std::unique_ptr<QSettings> FormStorage::OpenSettings()
{
    // No application name: the file is named after the key, directly in
    // the user's configuration folder.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Organisation);
}

QStringList FormStorage::LoadRecentFiles(int max)
{
    auto s = OpenSettings();
    s->beginGroup(Section + QLatin1Char('/') + MruSection);
    QStringList files;
    // Read in key order up to a gap, as written; a hand-edited file may
    // hold more or repeat one.
    for (int i = 0; files.size() < max; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (!s->contains(key))
            break;
        const QString path = s->value(key).toString();
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    }
    return files;
}

void FormStorage::StoreRecentFiles(const QStringList& files)
{
    auto s = OpenSettings();
    s->beginGroup(Section);
    s->remove(MruSection);
    s->beginGroup(MruSection);
    for (int i = 0; i < files.size(); ++i)
        s->setValue(QStringLiteral("File%1").arg(i), files[i]);
    s->endGroup();
    s->endGroup();
    s->sync();
}

std::optional<std::array<int, 4>> FormStorage::ParseQuad(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return v;
}

QString FormStorage::ScreenSuffix(const QSize& screen)
{
    return QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height());
}

bool FormStorage::Placeable(const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0 || r.width() > MaxSide || r.height() > MaxSide)
        return false;
    const int needW = std::min(r.width(), MinOnScreen);
    const int needH = std::min(r.height(), MinOnScreen);
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect on = r.intersected(s->availableGeometry());
        if (on.width() >= needW && on.height() >= needH)
            return true;
    }
    return false;
}

void FormStorage::RestorePlacement()
{
    restored_ = true;
    auto s = OpenSettings();
    s->beginGroup(Section);

    const QString suffix = ScreenSuffix(screenSize());
    auto position = [&](const QString& name) {
        auto v = ParseQuad(s->value(name + suffix).toString());
        return v ? v : ParseQuad(s->value(name).toString());
    };
    const auto minMax = position(QStringLiteral("MinMaxPos"));
    const auto norm = position(QStringLiteral("NormPos"));
    const auto ppi = readInt(*s, QStringLiteral("PixelsPerInch"));

    // Positions apply only with normal bounds stored for this resolution
    // (a missing resolution counts as this one), and only where they can
    // be shown.
    if ((minMax || norm) && norm && (!ppi || *ppi == screenPixelsPerInch())) {
        const auto [left, top, right, bottom] = *norm;
        const long long w = static_cast<long long>(right) - left;
        const long long h = static_cast<long long>(bottom) - top;
        if (w > 0 && h > 0 && w <= MaxSide && h <= MaxSide) {
            const QRect r(left, top, static_cast<int>(w), static_cast<int>(h));
            if (Placeable(r))
                window_->setGeometry(r);
        }
    }

    Qt::WindowStates state = window_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (readInt(*s, QStringLiteral("ShowCmd")).value_or(0)) {
    case 1: case 5: case 9: break;
    case 2: case 6: case 7: state |= Qt::WindowMinimized; break;
    default: state |= Qt::WindowMaximized; break;  // also the first run
    }
    window_->setWindowState(state);
}

void FormStorage::SavePlacement(bool atDestroy)
{
    if (!restored_)
        return;
    auto s = OpenSettings();
    s->beginGroup(Section);

    const Qt::WindowStates state = window_->windowState();
    int showCmd = 1;
    int flags = 0;
    if (state & Qt::WindowMinimized) {
        showCmd = 2;
        if (state & Qt::WindowMaximized)
            flags = 2;  // restores to maximised
    } else if (state & Qt::WindowMaximized) {
        showCmd = 3;
    }
    QRect norm = window_->normalGeometry();
    if (!norm.isValid())
        norm = window_->geometry();
    // Qt chooses where minimised and maximised windows go: "not set".
    const QString minMaxPos = quad(-1, -1, -1, -1);
    const QString normPos = quad(norm.left(), norm.top(), norm.left() + norm.width(), norm.top() + norm.height());
    const QString suffix = ScreenSuffix(screenSize());

    s->setValue(QStringLiteral("Flags"), flags);
    s->setValue(QStringLiteral("ShowCmd"), showCmd);
    s->setValue(QStringLiteral("PixelsPerInch"), screenPixelsPerInch());
    s->setValue(QStringLiteral("MinMaxPos"), minMaxPos);
    s->setValue(QStringLiteral("MinMaxPos") + suffix, minMaxPos);
    s->setValue(QStringLiteral("NormPos"), normPos);
    s->setValue(QStringLiteral("NormPos") + suffix, normPos);
    s->setValue(QStringLiteral("Visible"), atDestroy ? 1 : 0);
    s->endGroup();
    s->sync();
    saved_ = true;
}

} // namespace quill
