// The main window: the multiple-document frame with its toolbars, menus
// and status bar, and the command state that follows the active child.
#pragma once

#include <vector>


#include <QList>
#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

#include "dictionary/DictionaryPath.h"
#include "gridwindow/ToolManager.h"
#include "platform/Platform.h"

class QAction;
class QIcon;
class QActionGroup;
class QDialog;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace quill {

class Grid;
class GridView;
class SpinEdit;
class FormStorage;
class ClueDock;
class WordsDock;
class DocumentManager;
class EditCommands;
class FileCommands;
class PublishCommands;
class FillCommand;
class ToolManager;
class WordListManager;
class ViewCommands;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // startList: the word list loaded at start-up when none is chosen in
    // the settings (see WordListManager).
    explicit MainWindow(QWidget* parent = nullptr, const QString& startList = QLatin1String(DictionaryFileName));
    ~MainWindow() override;

    // Frame
    QMdiArea* MdiArea = nullptr;
    QWidget* CB = nullptr;      // the control bar: the four toolbars' area
    QStatusBar* SB = nullptr;

    // The parts the commands work through: the shared mode and symmetry,
    // the open grid windows, the file, edit, view and fill commands.
    ToolManager* Tools = nullptr;
    DocumentManager* Documents = nullptr;
    FileCommands* Files = nullptr;
    PublishCommands* Publish = nullptr;
    EditCommands* Edit = nullptr;
    ViewCommands* View = nullptr;
    FillCommand* Fill = nullptr;
    WordListManager* Lists = nullptr;  // the word lists in use

    // Status bar panels: the active grid's size, its words and blocked
    // cells, and in Letters mode the cursor's cell and word.
    QLabel* SizePanel = nullptr;
    QLabel* WordsPanel = nullptr;
    QLabel* BlockedPanel = nullptr;
    QLabel* LettersPanel = nullptr;

    // Toolbars, in the control bar.
    QToolBar* StandardBar = nullptr;   // New, Open, Save, Resize, Undo, Redo
    QToolBar* ToolsBar = nullptr;      // the modes and the fill methods
    QToolBar* ViewBar = nullptr;       // Show lines and the cell size
    QToolBar* SelectionBar = nullptr;  // Clear, clipboard, flips, Mirror
    SpinEdit* CellSizeBox = nullptr;  // the view commands' field, placed here

    // Menus
    QMenu* FileMenu = nullptr;
    QMenu* EditMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* FillMenu = nullptr;
    QMenu* SettingsMenu = nullptr;
    QMenu* WindowMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QMenu* RecentMenu = nullptr;        // File > Open Recent
    ClueDock* Clues = nullptr;          // follows the active grid window
    WordsDock* Words = nullptr;         // the current slot's words, beside the clue list
    // File > Open Recent: one action per slot, hidden while its slot is
    // empty, and Clear Recent Files after them.
    static constexpr int MaxRecentFiles = 8;
    std::array<QAction*, MaxRecentFiles> RecentFileActs{};

    // Every command's action by its id ("file.open", "fill.smart", ...);
    // see ActionManager.
    static QAction* Action(const char* id);

    // Non-visual parts
    FormStorage* FormStorage1 = nullptr;

    // The active child when it is a grid window, else null.
    GridView* ActiveView() const;

    // Command state: sets every action from the active grid window.
    void UpdateMenus();
    // The status bar from the active grid window.
    void UpdateStatus();

    // What Help > About shows: version, Qt, the dictionary in use.
    QString AboutText() const;
    // The user guide window (Help > User Guide), made on first use.
    QDialog* Guide = nullptr;
    void ShowUserGuide();

    // The recent-files list, newest first, as kept in the settings.
    QStringList RecentFiles() const;
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);
    void ClearRecentFiles();
    void UpdateRecentFileActions();

    // Opens a grid window titled with a path, or untitled.
    GridView* NewView(const QString& path = {});

    // The window a close after a fill asks about first, with how it ended.
    QPointer<GridView> FillNoteFor;
    // The fill command has ended: a close waiting for it goes on.
    void FillEnded();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Tab and Shift+Tab go round the panes: the active grid, then each dock.
    bool focusNextPrevChild(bool next) override;

private:
    void Start();
    void StopFollowing();
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void UpdateWindowMenu();
    void FollowWindow(GridView* W);
    bool AskBeforeClose();
    bool placementRestored_ = false;
    QMetaObject::Connection activeViewChanged_;
    // The window whose document the commands listen to.
    QPointer<GridView> followed_;
    QList<QMetaObject::Connection> followConnections_;
};

// What the status bar counts: words are runs of two or more letter cells
// across and down; blocked cells are those inside the grid.
struct GridCounts {
    int Words = 0;
    int Blocked = 0;
};
GridCounts CountGrid(const Grid& g);


} // namespace quill
