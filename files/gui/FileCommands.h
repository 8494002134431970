// The File menu's commands on grids: New, Open, Save, Save as, Properties,
// Close and Close all, the question before a changed grid closes, and the
// opening of files named outside the Open dialog (the command line, the
// recent files). The frame owns it, places its actions, and hears of every
// file opened or saved, for its recent-files list.
#pragma once

#include <functional>

#include <QObject>
#include <QStringList>

#include "platform/Platform.h"

class QWidget;

namespace quill {

class DocumentManager;
class FileDialog;
class GridView;

class FileCommands : public QObject {
    Q_OBJECT
public:
    // frame: the window disabled while a command runs and the parent of its
    // boxes. Registers file.new, file.open, file.save, file.saveAs,
    // file.properties, file.close and file.closeAll.
    FileCommands(QWidget* frame, DocumentManager& windows);
    ~FileCommands() override;

    FileDialog* OpenDialog = nullptr;
    FileDialog* SaveDialog = nullptr;

    // The Open dialog, then the file chosen.
    void Open();
    // Save (Save as when untitled) or Save as of the active grid window.
    void Save(bool saveAs);
    // Opens each file (.qzl, .puz, .ipuz) in a window of its own, in order.
    // A file that fails shows its message and the others still open.
    void OpenFiles(const QStringList& paths);
    // The active grid's properties in their dialog; a change is one undo step.
    void EditProperties();
    // Closes every grid window, asking about each changed one; stops at a
    // Cancel.
    void CloseAll();
    // Opens a file of the recent list; one that is gone says so and is
    // reported by fileGone.
    void OpenRecent(const QString& path);

    // Asks "Save changes to NAME?" for a modified window: true when the
    // window may close (saved or discarded), false on Cancel or a failed save.
    bool MaybeSave(GridView* W);
    // The question alone: Save, Discard or Cancel.
    platform::Answer AskSaveChanges(GridView* W);
    // What the frame says before asking to save W, %1 standing for its
    // name (a close that stopped a fill); empty: nothing.
    std::function<QString(GridView&)> SaveNote;
    // Saves W for a close (Save as when untitled); false when not saved.
    bool SaveBeforeClose(GridView* W);

signals:
    // A file was read whole or written: it joins the recent files.
    void fileUsed(const QString& path);
    // A recent file no longer exists.
    void fileGone(const QString& path);

private:
    QWidget* frame_;
    DocumentManager& windows_;
};

} // namespace quill
