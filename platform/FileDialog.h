// The open and save dialogs for crossword files. A name chosen without an
// extension gets the default one. Tests answer the dialog through a hook.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quill {

class FileDialog {
public:
    enum class Kind { Open, Save };

    explicit FileDialog(Kind kind, QWidget* parent = nullptr);

    Kind DialogKind;
    QWidget* Parent;
    QString Filter = QStringLiteral("Crosswords (*.qzl)");
    QString DefaultExt = QStringLiteral("qzl");
    // Preset before Execute; the chosen path after an accepted Execute.
    QString FileName;

    // Shows the dialog modally; true when the user chose a file.
    bool Execute();

    // Completes a name that has no extension with DefaultExt.
    QString WithDefaultExt(const QString& path) const;

    // Tests: the hook answers in place of a person (a path, or nullopt for
    // Cancel) and sees the dialog as preset. An empty hook restores the dialog.
    using Hook = std::function<std::optional<QString>(const FileDialog&)>;
    static void SetHook(Hook hook);
};

} // namespace quill
