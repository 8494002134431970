// Open, Save and Save as.
#include <cerrno>
#include <cstring>

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSaveFile>

#include "files/QzlFormat.h"
#include "gridwindow/UnitCros.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"
#include "shell/UnitMain.h"

namespace quill {

namespace {

constexpr int UntitledPrefixLength = 13;

// The main window stays disabled for the whole command, dialogs included,
// and comes back whatever way the command ends.
class DisabledWhileRunning {
public:
    explicit DisabledWhileRunning(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~DisabledWhileRunning()
    {
        platform::ProcessMessages();
        w_->setEnabled(true);
    }
    DisabledWhileRunning(const DisabledWhileRunning&) = delete;
    DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

private:
    QWidget* w_;
};

// QSaveFile reports a failed rename with no text of its own; the system's
// reason is then still in errno.
QString SaveFailure(const QSaveFile& f, int sysError)
{
    const QString reason = f.errorString();
    if (sysError != 0 && (reason.isEmpty() || reason == QFile().errorString()))
        return QString::fromLocal8Bit(std::strerror(sysError));
    return reason;
}

// Saves the active grid window; returns what went wrong, or nothing.
QString SaveActive(TFormMain& main, bool saveAs)
{
    TFormCros* W = main.ActiveCros();
    if (!W)
        return {};

    main.SDCrosword->FileName = W->Title;
    const bool untitled = W->Title.left(UntitledPrefixLength) == main.Strings.value(0);
    QString path = W->Title;
    if (saveAs || untitled) {
        if (!main.SDCrosword->Execute())
            return {};
        path = main.SDCrosword->FileName;
        W->Title = path;
        W->UpdateCaption();
    }

    const std::vector<std::uint8_t> bytes
        = WriteCrossword(*W, main.Mas->Value(), main.ButtonSetka->isChecked());
    // Written beside the target and renamed over it on commit, so a failed
    // save leaves the previous file as it was.
    QSaveFile file(path);
    errno = 0;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), size) == size
        && file.commit())
        return {};
    const int sysError = errno;
    return QStringLiteral("Could not save \"%1\": %2.").arg(path, SaveFailure(file, sysError));
}

struct Opened {
    QPointer<TFormCros> Window;  // null when none was created
    QString Failure;             // empty when all went well
};

// Opens a file chosen in the open dialog into a new grid window.
Opened OpenChosen(TFormMain& main)
{
    if (!main.OD->Execute())
        return {};
    const QString path = main.OD->FileName;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Could not open \"%1\": %2.").arg(path, file.errorString())};
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("Could not read \"%1\": %2.").arg(path, file.errorString())};
    file.close();
    // No window for a foreign file: one titled with its path would let the
    // next Save overwrite that file with an empty grid.
    if (!data.startsWith(QByteArrayView(QzlMagic, sizeof QzlMagic - 1)))
        return {{}, QStringLiteral("\"%1\" is not a crossword file.").arg(path)};

    TFormCros* W = main.NewCros(path);
    // Each options block lays the window out at once. A grid read after the
    // last layout, or in a file without options, is laid out and numbered
    // here, so that the window shows what it holds.
    struct Layout {
        bool done = false;
        int cols = 0, rows = 0;
        RingLayer letters;
    } last;
    const ReadResult result = ReadCrossword(
        *W, reinterpret_cast<const std::uint8_t*>(data.constData()),
        static_cast<std::size_t>(data.size()), [&] {
            main.ReMake(W);
            last.done = true;
            last.cols = W->ColCount;
            last.rows = W->RowCount;
            last.letters = W->Letters;
        });
    if (!last.done || last.cols != W->ColCount || last.rows != W->RowCount
        || std::memcmp(last.letters.cells, W->Letters.cells, sizeof last.letters.cells) != 0)
        main.ReMake(W);
    W->UpdateCaption();
    if (!result.ok())
        return {W, QStringLiteral("\"%1\" could not be read completely: %2.")
                       .arg(path, QString::fromStdString(result.Message))};
    return {W, {}};
}

} // namespace

void TFormMain::ButtonSaveClick(QObject* Sender)
{
    QString failure;
    {
        DisabledWhileRunning busy(this);
        failure = SaveActive(*this, Sender == SaveAsItem);
    }
    if (!failure.isEmpty())
        platform::ShowMessage(this, failure, ProgramTitle, platform::MsgIcon::Error);
}

void TFormMain::ButtonOpenClick()
{
    Opened opened;
    {
        DisabledWhileRunning busy(this);
        opened = OpenChosen(*this);
    }
    // A disabled frame cannot activate a child, so the new window becomes
    // the active one only now.
    if (opened.Window)
        MdiArea->setActiveSubWindow(opened.Window->SubWindow());
    ActiveFormChange();
    if (!opened.Failure.isEmpty())
        platform::ShowMessage(this, opened.Failure, ProgramTitle, platform::MsgIcon::Error);
}

// Until the document tracks changes every window counts as unmodified.
bool TFormMain::MaybeSave(TFormCros*) { return true; }

} // namespace quill
