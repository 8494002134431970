// Keeps a main window's position, size and state between runs, in the
// user's settings (INI form): key "Vantor", section "VuzevIzov".
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QSettings;
class QWidget;

namespace quill {

class FormStorage {
public:
    explicit FormStorage(QWidget* window);

    // Where the values live.
    static inline const QString Organisation = QStringLiteral("Vantor");
    static inline const QString Section = QStringLiteral("VuzevIzov");
    // The recent-files list, newest first: keys File0, File1, ... of this
    // sub-section of Section.
    static inline const QString MruSection = QStringLiteral("TFormMain.MRUManager1");
    // The word list chosen in Settings > Dictionary, a key of Section.
    static inline const QString DictionaryKey = QStringLiteral("Dictionary");
    static std::unique_ptr<QSettings> OpenSettings();

    // The stored recent files in order; empty and repeated entries are
    // dropped, and no more than max are returned.
    static QStringList LoadRecentFiles(int max);
    static void StoreRecentFiles(const QStringList& files);

    // Applies the stored placement to the window, before it is first shown.
    void RestorePlacement();
    // Writes the placement; atDestroy marks a save from the destructor.
    // Does nothing before a restore.
    void SavePlacement(bool atDestroy = false);

    bool Restored() const { return restored_; }
    bool Saved() const { return saved_; }

    // "%d,%d,%d,%d" (for NormPos: left, top, right, bottom); nullopt for
    // anything else.
    static std::optional<std::array<int, 4>> ParseQuad(const QString& text);
    // "(%dx%d)", appended to the position names.
    static QString ScreenSuffix(const QSize& screen);
    // Whether a normal-state rectangle can be shown: sane size, on a screen.
    static bool Placeable(const QRect& r);

private:
    QWidget* window_;
    bool restored_ = false;
    bool saved_ = false;
};

} // namespace quill
