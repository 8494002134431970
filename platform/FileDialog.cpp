#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

namespace quill {

namespace {
FileDialog::Hook& hook()
{
    static FileDialog::Hook h;
    return h;
}
} // namespace

FileDialog::FileDialog(Kind kind, QWidget* parent) : DialogKind(kind), Parent(parent) {}

void FileDialog::SetHook(Hook h)
{
    hook() = std::move(h);
}

QString FileDialog::WithDefaultExt(const QString& path) const
{
    if (path.isEmpty() || DefaultExt.isEmpty())
        return path;
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    QString completed = path;
    if (!completed.endsWith(QLatin1Char('.')))
        completed += QLatin1Char('.');
    return completed + DefaultExt;
}

bool FileDialog::Execute()
{
    std::optional<QString> answer;
    if (hook()) {
        answer = hook()(*this);
    } else {
        // The file commands disable the frame while they run; a dialog
        // parented to a disabled window is disabled too.
        QWidget* owner = Parent && Parent->window()->isEnabled() ? Parent : nullptr;
        QFileDialog dialog(owner, DialogKind == Kind::Open ? QStringLiteral("Open") : QStringLiteral("Save As"));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setNameFilter(Filter);
        dialog.setDefaultSuffix(DefaultExt);
        if (DialogKind == Kind::Open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        }
        if (!FileName.isEmpty()) {
            const QFileInfo preset(FileName);
            if (preset.isAbsolute())
                dialog.setDirectory(preset.absolutePath());
            dialog.selectFile(preset.fileName());
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            answer = dialog.selectedFiles().constFirst();
    }
    if (!answer || answer->isEmpty())
        return false;
    FileName = WithDefaultExt(*answer);
    return true;
}

} // namespace quill
