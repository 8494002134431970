// The main window: the multiple-document frame with its toolbars, menus
// and status bar, and the command state that follows the active child.
#pragma once

#include <QMainWindow>
#include <QStringList>

class QAction;
class QActionGroup;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace quill {

class TFormCros;
class TSpinEdit;
class TFormStorage;
class TFileDialog;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Frame
    QMdiArea* MdiArea = nullptr;
    QWidget* CB = nullptr;      // the control bar: the four toolbars' area
    QStatusBar* SB = nullptr;
    QStringList Strings;        // index 0: "New crossword"

    // Toolbars
    QToolBar* ToolBar1 = nullptr;
    QToolBar* TBEdit = nullptr;
    QToolBar* TBVid = nullptr;
    QToolBar* TBSel = nullptr;

    // Toolbar buttons (actions)
    QAction* ToolButton1 = nullptr;   // New
    QAction* ButtonOpen = nullptr;
    QAction* ButtonSave = nullptr;
    QAction* ButtonResize = nullptr;
    QAction* ButtonPaint = nullptr;
    QAction* ButtonSel = nullptr;
    QAction* ToolButton3 = nullptr;   // Easy, Tag 1
    QAction* ToolButton5 = nullptr;   // Normal, Tag 2
    QAction* ToolButton6 = nullptr;   // Hard, Tag 3
    QAction* ButtonSetka = nullptr;
    TSpinEdit* Mas = nullptr;
    QAction* ButtonClear = nullptr;
    QAction* ButtonCut = nullptr;
    QAction* ButtonCopy = nullptr;
    QAction* ButtonPaste = nullptr;
    QAction* ButtonFlipH = nullptr;
    QAction* ButtonFlipV = nullptr;
    QAction* ButtonRotR = nullptr;
    QAction* ButtonRotL = nullptr;
    QAction* ButtonMir = nullptr;

    // Menu items
    QMenu* FileMenu = nullptr;
    QMenu* EditMenu = nullptr;
    QMenu* View1 = nullptr;
    QAction* NewItem = nullptr;
    QAction* OpenItem = nullptr;
    QAction* SaveItem = nullptr;
    QAction* SaveAsItem = nullptr;
    QAction* ExitItem = nullptr;
    QAction* Clear1 = nullptr;

    // Non-visual parts
    TFormStorage* FormStorage1 = nullptr;
    TFileDialog* OD = nullptr;
    TFileDialog* SDCrosword = nullptr;

    // The active child when it is a grid window, else null.
    TFormCros* ActiveCros() const;

    // Command state
    void ActiveFormChange();

    // Handlers
    void ToolButton1Click();                  // New
    void ExitItemClick();
    void ButtonOpenClick();                   // files/FileCommands.cpp
    void ButtonSaveClick(QObject* Sender);    // files/FileCommands.cpp
    void ButtonResizeClick();                 // shell/UnitRes.cpp
    void ButtonSetkaClick();                  // shell/ViewCommands.cpp
    void MasChange();                         // shell/ViewCommands.cpp
    void ButtonPaintClick();                  // shell/EditCommands.cpp
    void ButtonClearClick();                  // shell/EditCommands.cpp
    void ToolButton3Click(QObject* Sender);   // filler/FillCommand.cpp

    // Lays a grid window out anew after a change of its size or cell size.
    void ReMake(TFormCros* W);                // gridwindow/Fitting.cpp

    // Opens a grid window titled with a path (the opening constructor).
    TFormCros* NewCros(const QString& pendingTitle = {});

    // The fill command is running: closing waits for the search to stop.
    bool Filling = false;
    // A close arrived during a fill: the fill command closes once stopped.
    bool CloseAfterFill = false;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void FormClose();
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    bool placementRestored_ = false;
};

extern TFormMain* FormMain;

} // namespace quill
