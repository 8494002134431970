// The File menu's commands on grids.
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

#include "document/ClueCommands.h"
#include "document/GridDocument.h"
#include "document/PropertiesDialog.h"
#include "files/FileFormats.h"
#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "gridwindow/DocumentManager.h"
#include "platform/ActionManager.h"
#include "gridwindow/GridView.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"

namespace quill {

namespace {

QString Caption()
{
    return ProgramTitle;
}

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

bool Untitled(const GridView& W)
{
    return W.document().isUntitled();
}

// The same file, however the two paths are written.
bool SameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The name the questions use: the file's name, or the untitled title.
QString ShownName(const GridView& W)
{
    if (!W.ImportedFrom.isEmpty())
        return QFileInfo(W.ImportedFrom).fileName();
    return Untitled(W) ? W.document().title() : QFileInfo(W.document().title()).fileName();
}

// Asks for a path until the user picks one that may be written: a new
// file, the window's own, or another one they agree to replace. Empty on
// Cancel.
QString ChooseSavePath(QWidget* frame, FileDialog* dialog, const GridView& W)
{
    QString preset = W.document().title();
    // An imported grid is offered its own name and folder, as a .qzl.
    if (!W.ImportedFrom.isEmpty()) {
        const QFileInfo from(W.ImportedFrom);
        preset = from.dir().filePath(from.completeBaseName() + QStringLiteral(".qzl"));
    }
    for (;;) {
        dialog->FileName = preset;
        if (!dialog->Execute())
            return {};
        const QString path = dialog->FileName;
        if ((!Untitled(W) && SameFile(path, W.document().title())) || !QFileInfo(path).isFile())
            return path;
        const platform::Answer replace = platform::Ask(
            frame, QStringLiteral("%1 already exists. Replace it?").arg(QFileInfo(path).fileName()), Caption(),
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
SaveOutcome SaveWindow(QWidget* frame, FileDialog* dialog, GridView& W, bool saveAs, QString& failure)
{
    QString path = W.document().title();
    if (saveAs || Untitled(W)) {
        path = ChooseSavePath(frame, dialog, W);
        if (path.isEmpty())
            return SaveOutcome::Cancelled;
    }

    // The window's own view settings: it need not be the active one.
    const PuzzleInfo info = W.document().info();
    const ClueSet clues = W.document().currentClues();
    const std::vector<std::uint8_t> bytes = WriteCrossword(W.grid(), ViewOptions{W.CellHeight, W.ShowLines}, &info,
                                                           &clues);
    // Written beside the target and renamed over it on commit, so a failed
    // save leaves the previous file as it was.
    QSaveFile file(path);
    errno = 0;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), size) == size
        && file.commit()) {
        W.document().setPath(path);
        W.ImportedFrom.clear();
        W.document().markSaved();
        W.UpdateCaption();
        return SaveOutcome::Saved;
    }
    const int sysError = errno;
    failure = QStringLiteral("Could not save \"%1\": %2.").arg(path, SaveFailure(file, sysError));
    return SaveOutcome::Failed;
}

struct Opened {
    QPointer<GridView> Window;  // null when none was created
    QString Message;             // empty when all went well
    platform::MsgIcon Icon = platform::MsgIcon::Error;
    bool Read = false;           // the whole file was read: it joins the recent files
};

// Reads a file of another program's format; the grid goes into g.
ReadResult ReadForeign(const FileFormat& format, const QByteArray& data, Grid& g, PuzzleInfo& info,
                       ClueSet& clues, std::vector<std::string>& warnings)
{
    ViewOptions view;  // the window keeps its own: these formats have none
    return format.Read(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size()),
                       g, view, info, clues, warnings);
}

// A .puz or .ipuz opens untitled, so that Save asks for a .qzl name and
// never writes over the imported file. A refused file opens nothing.
Opened OpenForeign(DocumentManager& windows, const QString& path, const FileFormat& format, const QByteArray& data)
{
    PuzzleInfo info;
    ClueSet clues;
    std::vector<std::string> warnings;
    {
        // Checked first on a grid of its own: a window is made only for a
        // file that reads.
        const auto trial = std::make_unique<Grid>();
        const ReadResult r = ReadForeign(format, data, *trial, info, clues, warnings);
        if (!r.ok())
            return {{}, QStringLiteral("Could not open \"%1\": %2.").arg(path, QString::fromStdString(r.Message))};
    }
    GridView* W = windows.create();
    info = {};
    clues = {};
    std::vector<std::string> again;
    ReadForeign(format, data, W->grid(), info, clues, again);
    W->ReMake();
    W->document().setInfo(info);
    W->document().setClues(clues);
    W->document().markSaved();
    W->UpdateGivenEntries();
    W->ImportedFrom = path;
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
Opened OpenPath(DocumentManager& windows, const QString& path)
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
    const bool isQzl = data.startsWith(QByteArrayView(QzlMagic, sizeof QzlMagic - 1));
    const FileFormat* format = FormatOfPath(path.toStdString());
    if (!isQzl && format && format->Read && !format->Working)
        return OpenForeign(windows, path, *format, data);
    // No window for a foreign file: one titled with its path would let the
    // next Save overwrite that file with an empty grid.
    if (!isQzl)
        return {{}, QStringLiteral("\"%1\" is not a crossword file.").arg(path)};

    GridView* W = windows.create(path);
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
    ViewOptions view{W->CellHeight, W->ShowLines};
    const ReadResult result = ReadCrossword(
        W->grid(), reinterpret_cast<const std::uint8_t*>(data.constData()),
        static_cast<std::size_t>(data.size()), [&] {
            W->CellWidth = W->CellHeight = view.CellSize;
            W->ShowLines = view.ShowLines;
            W->ReMake();
            last.done = true;
            last.cols = W->grid().ColCount;
            last.rows = W->grid().RowCount;
            last.letters = W->grid().Letters;
        },
        &info, &clues, &view);
    if (!last.done || last.cols != W->grid().ColCount || last.rows != W->grid().RowCount
        || std::memcmp(last.letters.cells, W->grid().Letters.cells, sizeof last.letters.cells) != 0)
        W->ReMake();
    else
        W->RenumberAll();  // the fixed letters and black squares come after the options
    W->document().setInfo(info);
    W->document().setClues(clues);
    // The grid as read is where the undo history starts.
    W->document().markSaved();
    W->UpdateGivenEntries();
    if (!result.ok()) {
        // What was read is shown, under a new name: a Save must ask for
        // one and never write over the file that failed.
        W->document().setUntitled(windows.untitledName());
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

const QString OpenFilter = QString::fromStdString(DialogFilter(FormatUse::Open, "Crosswords"));

// Shows what opening reported, with the new window active.
void ShowOpened(QWidget* frame, DocumentManager& windows, const Opened& opened)
{
    // A disabled frame cannot activate a child, so the new window becomes
    // the active one only now.
    windows.activate(opened.Window);
    windows.refresh();
    if (!opened.Message.isEmpty())
        platform::ShowMessage(frame, opened.Message, Caption(), opened.Icon);
}

} // namespace

FileCommands::FileCommands(QWidget* frame, DocumentManager& windows)
    : QObject(frame), OpenDialog(new FileDialog(FileDialog::Kind::Open, frame)),
      SaveDialog(new FileDialog(FileDialog::Kind::Save, frame)), frame_(frame), windows_(windows)
{
    SaveDialog->Filter = QString::fromStdString(DialogFilter(FormatUse::Save));
    QAction* open = ActionManager::create(this, QStringLiteral("file.open"), tr("&Open..."), QStringLiteral("open"),
                                          {QKeySequence(Qt::CTRL | Qt::Key_O)});
    QAction* save = ActionManager::create(this, QStringLiteral("file.save"), tr("&Save"), QStringLiteral("save"),
                                          {QKeySequence(Qt::CTRL | Qt::Key_S)});
    QAction* saveAs = ActionManager::create(this, QStringLiteral("file.saveAs"), tr("Save &as..."), {},
                                            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    connect(open, &QAction::triggered, this, &FileCommands::Open);
    connect(save, &QAction::triggered, this, [this] { Save(false); });
    connect(saveAs, &QAction::triggered, this, [this] { Save(true); });
    QAction* newGrid = ActionManager::create(this, QStringLiteral("file.new"), tr("&New"), QStringLiteral("new"),
                                             {QKeySequence(Qt::CTRL | Qt::Key_N)});
    QAction* properties = ActionManager::create(this, QStringLiteral("file.properties"), tr("Propert&ies..."));
    QAction* close = ActionManager::create(this, QStringLiteral("file.close"), tr("&Close"), {},
                                           {QKeySequence(Qt::CTRL | Qt::Key_W)});
    QAction* closeAll = ActionManager::create(this, QStringLiteral("file.closeAll"), tr("Close A&ll"), {},
                                              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)});
    connect(newGrid, &QAction::triggered, this, [this] { windows_.create(); });
    connect(properties, &QAction::triggered, this, &FileCommands::EditProperties);
    // The current grid, as the other commands take it: a dialog may have
    // left the area with no active child.
    connect(close, &QAction::triggered, this, [this] {
        if (GridView* W = windows_.active())
            W->SubWindow()->close();
    });
    connect(closeAll, &QAction::triggered, this, &FileCommands::CloseAll);
    // These need a grid to act on.
    const auto update = [=](GridView* W) {
        for (QAction* a : {save, saveAs, properties, close, closeAll})
            a->setEnabled(W != nullptr);
    };
    connect(&windows_, &DocumentManager::activeChanged, this, update);
    update(windows_.active());
}

void FileCommands::EditProperties()
{
    GridView* W = windows_.active();
    if (!W)
        return;
    PropertiesDialog dialog(W->document().info(), frame_);
    if (dialog.exec() == QDialog::Accepted && dialog.info() != W->document().info())
        W->document().push(new PropertiesCommand(&W->document(), dialog.info()));
}

// Each window in turn, so that its question shows over it; a Cancel keeps
// it and those after it open.
void FileCommands::CloseAll()
{
    QMdiArea* area = windows_.area();
    for (QMdiSubWindow* sub : area->subWindowList()) {
        area->setActiveSubWindow(sub);
        if (!sub->close())
            return;
    }
}

FileCommands::~FileCommands()
{
    delete OpenDialog;
    delete SaveDialog;
}

void FileCommands::Save(bool saveAs)
{
    GridView* W = windows_.active();
    if (!W)
        return;
    QString failure;
    SaveOutcome outcome;
    {
        DisabledWhileRunning busy(frame_);
        outcome = SaveWindow(frame_, SaveDialog, *W, saveAs, failure);
    }
    if (outcome == SaveOutcome::Saved)
        emit fileUsed(W->document().title());
    if (!failure.isEmpty())
        platform::ShowMessage(frame_, failure, Caption(), platform::MsgIcon::Error);
}

void FileCommands::Open()
{
    Opened opened;
    QString path;
    {
        DisabledWhileRunning busy(frame_);
        OpenDialog->Filter = OpenFilter;
        if (OpenDialog->Execute()) {
            path = OpenDialog->FileName;
            opened = OpenPath(windows_, path);
        }
    }
    if (opened.Read)
        emit fileUsed(path);
    ShowOpened(frame_, windows_, opened);
}

void FileCommands::OpenFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        Opened opened;
        {
            DisabledWhileRunning busy(frame_);
            opened = OpenPath(windows_, path);
        }
        if (opened.Read)
            emit fileUsed(path);
        ShowOpened(frame_, windows_, opened);
    }
}

void FileCommands::OpenRecent(const QString& path)
{
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        emit fileGone(path);
        platform::ShowMessage(frame_,
                              QStringLiteral("\"%1\" no longer exists; it was taken off the recent files.")
                                  .arg(QDir::toNativeSeparators(path)),
                              Caption(), platform::MsgIcon::Warning);
        return;
    }
    // The command line's way: the same opening, messages and list update.
    OpenFiles({path});
}

platform::Answer FileCommands::AskSaveChanges(GridView* W)
{
    QString text = QStringLiteral("Save changes to %1?").arg(ShownName(*W));
    if (SaveNote) {
        // Said before the question, when the frame has something to add.
        if (const QString note = SaveNote(*W); !note.isEmpty())
            text = note.arg(ShownName(*W)) + QStringLiteral("\n\n") + text;
    }
    return platform::Ask(frame_, text, Caption(),
                         {platform::Answer::Save, platform::Answer::Discard, platform::Answer::Cancel},
                         platform::Answer::Save);
}

bool FileCommands::SaveBeforeClose(GridView* W)
{
    QString failure;
    SaveOutcome outcome;
    {
        DisabledWhileRunning busy(frame_);
        outcome = SaveWindow(frame_, SaveDialog, *W, false, failure);
    }
    if (outcome == SaveOutcome::Saved)
        emit fileUsed(W->document().title());
    if (outcome == SaveOutcome::Failed)
        platform::ShowMessage(frame_, failure, Caption(), platform::MsgIcon::Error);
    return outcome == SaveOutcome::Saved;
}

bool FileCommands::MaybeSave(GridView* W)
{
    if (!W || !W->document().isModified())
        return true;
    const platform::Answer answer = AskSaveChanges(W);
    if (answer == platform::Answer::Discard)
        return true;
    return answer == platform::Answer::Save && SaveBeforeClose(W);
}

} // namespace quill
