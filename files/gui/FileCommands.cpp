// Open, Save and Save as.
#include "files/gui/FileCommands.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSaveFile>
#include <QStringList>

#include "document/GridDocument.h"
#include "files/IpuzFormat.h"
#include "files/PuzFormat.h"
#include "files/Puzzle.h"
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

bool Untitled(const TFormMain& main, const TFormCros& W)
{
    return W.Title.left(UntitledPrefixLength) == main.Strings.value(0);
}

// The same file, however the two paths are written.
bool SameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The name the questions use: the file's name, or the untitled title.
QString ShownName(const TFormMain& main, const TFormCros& W)
{
    return Untitled(main, W) ? W.Title : QFileInfo(W.Title).fileName();
}

// Asks for a path until the user picks one that may be written: a new
// file, the window's own, or another one they agree to replace. Empty on
// Cancel.
QString ChooseSavePath(TFormMain& main, const TFormCros& W)
{
    QString preset = W.Title;
    for (;;) {
        main.SDCrosword->FileName = preset;
        if (!main.SDCrosword->Execute())
            return {};
        const QString path = main.SDCrosword->FileName;
        if ((!Untitled(main, W) && SameFile(path, W.Title)) || !QFileInfo(path).isFile())
            return path;
        const platform::Answer replace = platform::Ask(
            &main, QStringLiteral("%1 already exists. Replace it?").arg(QFileInfo(path).fileName()), ProgramTitle,
            {platform::Answer::Yes, platform::Answer::No}, platform::Answer::No);
        if (replace == platform::Answer::Yes)
            return path;
        preset = path;
    }
}

enum class SaveOutcome { Saved, Cancelled, Failed };

// Saves a grid window, asking for a name for Save as and for an untitled
// grid. The window takes the new name only once the file is written, so a
// failed Save as leaves its title and path as they were.
SaveOutcome SaveWindow(TFormMain& main, TFormCros& W, bool saveAs, QString& failure)
{
    QString path = W.Title;
    if (saveAs || Untitled(main, W)) {
        path = ChooseSavePath(main, W);
        if (path.isEmpty())
            return SaveOutcome::Cancelled;
    }

    // The window's own view settings: it need not be the active one.
    const PuzzleInfo info = W.Document->info();
    const ClueSet clues = W.Document->currentClues();
    const std::vector<std::uint8_t> bytes = WriteCrossword(W, W.CellHeight, W.ShowLines, &info, &clues);
    // Written beside the target and renamed over it on commit, so a failed
    // save leaves the previous file as it was.
    QSaveFile file(path);
    errno = 0;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), size) == size
        && file.commit()) {
        W.Title = path;
        W.Document->markSaved();
        W.UpdateCaption();
        main.AddRecentFile(path);
        return SaveOutcome::Saved;
    }
    const int sysError = errno;
    failure = QStringLiteral("Could not save \"%1\": %2.").arg(path, SaveFailure(file, sysError));
    return SaveOutcome::Failed;
}

struct Opened {
    QPointer<TFormCros> Window;  // null when none was created
    QString Message;             // empty when all went well
    platform::MsgIcon Icon = platform::MsgIcon::Error;
    bool Read = false;           // the whole file was read: it joins the recent files
};

// Reads a .puz or .ipuz file; the grid goes into g.
ReadResult ReadForeign(bool puz, const QByteArray& data, Grid& g, PuzzleInfo& info,
                       std::vector<Entry>& entries, std::vector<std::string>& warnings)
{
    if (puz)
        return ReadPuz(reinterpret_cast<const std::uint8_t*>(data.constData()),
                       static_cast<std::size_t>(data.size()), g, info, entries, warnings);
    return ReadIpuz(data.toStdString(), g, info, entries, warnings);
}

// A .puz or .ipuz opens untitled, so that Save asks for a .qzl name and
// never writes over the imported file. A refused file opens nothing.
Opened OpenForeign(TFormMain& main, const QString& path, bool puz, const QByteArray& data)
{
    PuzzleInfo info;
    std::vector<Entry> entries;
    std::vector<std::string> warnings;
    {
        // Checked first on a grid of its own: a window is made only for a
        // file that reads.
        const auto trial = std::make_unique<Grid>();
        const ReadResult r = ReadForeign(puz, data, *trial, info, entries, warnings);
        if (!r.ok())
            return {{}, QStringLiteral("Could not open \"%1\": %2.").arg(path, QString::fromStdString(r.Message))};
    }
    TFormCros* W = main.NewCros();
    info = {};
    entries.clear();
    std::vector<std::string> again;
    ReadForeign(puz, data, *W, info, entries, again);
    main.ReMake(W);
    // Matched by start and direction, then kept by cells and answer.
    std::vector<Entry> own = Entries(*W);
    TakeClues(own, entries);
    ClueSet clues;
    for (const Entry& e : own)
        if (!e.Clue.empty())
            clues.Add(e);
    W->Document->setInfo(info);
    W->Document->setClues(clues);
    W->Document->markSaved();
    W->UpdateGivenEntries();
    W->UpdateCaption();
    if (warnings.empty())
        return {W, {}, platform::MsgIcon::Error, true};
    QStringList lines;
    for (const std::string& w : warnings)
        lines << QString::fromStdString(w);
    return {W, QStringLiteral("\"%1\" opened with warnings:\n\n%2").arg(path, lines.join(QLatin1Char('\n'))),
            platform::MsgIcon::Warning, true};
}

// Opens a file into a new grid window.
Opened OpenPath(TFormMain& main, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Could not open \"%1\": %2.").arg(path, file.errorString())};
    // Far above any crossword; keeps a wrong choice from filling memory.
    constexpr qint64 MaxBytes = qint64(64) << 20;
    if (file.size() > MaxBytes)
        return {{}, QStringLiteral("Could not open \"%1\": it is %2 bytes, more than any crossword file.")
                        .arg(path).arg(file.size())};
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("Could not read \"%1\": %2.").arg(path, file.errorString())};
    file.close();
    const QString ext = QFileInfo(path).suffix().toLower();
    const bool isQzl = data.startsWith(QByteArrayView(QzlMagic, sizeof QzlMagic - 1));
    if (!isQzl && (ext == QLatin1String("puz") || ext == QLatin1String("ipuz")))
        return OpenForeign(main, path, ext == QLatin1String("puz"), data);
    // No window for a foreign file: one titled with its path would let the
    // next Save overwrite that file with an empty grid.
    if (!isQzl)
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
    PuzzleInfo info;
    ClueSet clues;
    const ReadResult result = ReadCrossword(
        *W, reinterpret_cast<const std::uint8_t*>(data.constData()),
        static_cast<std::size_t>(data.size()), [&] {
            main.ReMake(W);
            last.done = true;
            last.cols = W->ColCount;
            last.rows = W->RowCount;
            last.letters = W->Letters;
        },
        &info, &clues);
    if (!last.done || last.cols != W->ColCount || last.rows != W->RowCount
        || std::memcmp(last.letters.cells, W->Letters.cells, sizeof last.letters.cells) != 0)
        main.ReMake(W);
    W->Document->setInfo(info);
    W->Document->setClues(clues);
    // The grid as read is where the undo history starts.
    W->Document->markSaved();
    W->UpdateGivenEntries();
    if (!result.ok()) {
        // What was read is shown, under a new name: a Save must ask for
        // one and never write over the file that failed.
        W->Title = QStringLiteral("%1 (%2)").arg(main.Strings.value(0)).arg(NewCount);
        W->UpdateCaption();
        return {W,
                QStringLiteral("\"%1\" could not be read completely: %2.\n\n"
                               "What could be read opens as a new crossword.")
                    .arg(path, QString::fromStdString(result.Message)),
                platform::MsgIcon::Warning};
    }
    W->UpdateCaption();
    return {W, {}, platform::MsgIcon::Error, true};
}

const QString OpenFilter = QStringLiteral(
    "Crosswords (*.qzl *.puz *.ipuz);;Quillory crosswords (*.qzl);;Across Lite puzzles (*.puz);;"
    "ipuz puzzles (*.ipuz)");

// Opens the file chosen in the open dialog.
Opened OpenChosen(TFormMain& main)
{
    main.OD->Filter = OpenFilter;
    if (!main.OD->Execute())
        return {};
    Opened opened = OpenPath(main, main.OD->FileName);
    if (opened.Read)
        main.AddRecentFile(main.OD->FileName);
    return opened;
}

// Shows what opening reported, with the new window active.
void ShowOpened(TFormMain& main, const Opened& opened)
{
    // A disabled frame cannot activate a child, so the new window becomes
    // the active one only now.
    if (opened.Window)
        main.MdiArea->setActiveSubWindow(opened.Window->SubWindow());
    main.ActiveFormChange();
    if (!opened.Message.isEmpty())
        platform::ShowMessage(&main, opened.Message, ProgramTitle, opened.Icon);
}

} // namespace

void TFormMain::ButtonSaveClick(QObject* Sender)
{
    TFormCros* W = ActiveCros();
    if (!W)
        return;
    QString failure;
    {
        DisabledWhileRunning busy(this);
        SaveWindow(*this, *W, Sender == SaveAsItem, failure);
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
    ShowOpened(*this, opened);
}

void OpenFiles(TFormMain& main, const QStringList& paths)
{
    for (const QString& path : paths) {
        Opened opened;
        {
            DisabledWhileRunning busy(&main);
            opened = OpenPath(main, path);
        }
        if (opened.Read)
            main.AddRecentFile(path);
        ShowOpened(main, opened);
    }
}

void TFormMain::OpenRecentFile(const QString& path)
{
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        RemoveRecentFile(path);
        platform::ShowMessage(this,
                              QStringLiteral("\"%1\" no longer exists; it was taken off the recent files.")
                                  .arg(QDir::toNativeSeparators(path)),
                              ProgramTitle, platform::MsgIcon::Warning);
        return;
    }
    // The command line's way: the same opening, messages and list update.
    OpenFiles(*this, {path});
}

platform::Answer TFormMain::AskSaveChanges(TFormCros* W)
{
    return platform::Ask(this, QStringLiteral("Save changes to %1?").arg(ShownName(*this, *W)), ProgramTitle,
                         {platform::Answer::Save, platform::Answer::Discard, platform::Answer::Cancel},
                         platform::Answer::Save);
}

bool TFormMain::SaveBeforeClose(TFormCros* W)
{
    QString failure;
    SaveOutcome outcome;
    {
        DisabledWhileRunning busy(this);
        outcome = SaveWindow(*this, *W, false, failure);
    }
    if (outcome == SaveOutcome::Failed)
        platform::ShowMessage(this, failure, ProgramTitle, platform::MsgIcon::Error);
    return outcome == SaveOutcome::Saved;
}

bool TFormMain::MaybeSave(TFormCros* W)
{
    if (!W || !W->Document->isModified())
        return true;
    const platform::Answer answer = AskSaveChanges(W);
    if (answer == platform::Answer::Discard)
        return true;
    return answer == platform::Answer::Save && SaveBeforeClose(W);
}

} // namespace quill
