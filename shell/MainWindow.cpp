// The main window: frame, toolbars, menus, command state, start-up and
// shutdown.
#include "shell/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QMessageBox>
#include <QStatusBar>
#include <QSettings>
#include <QTextBrowser>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

#include "assist/gui/WordsDock.h"
#include "clues/ClueDock.h"
#include "dictionary/gui/WordListManager.h"
#include "dictionary/DictionaryPath.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "grid/Symmetry.h"
#include "document/GridDocument.h"
#include "filler/FillState.h"
#include "filler/SmartFill.h"
#include "filler/gui/FillCommand.h"
#include "filler/gui/FillProgressDialog.h"
#include "checks/gui/StatisticsPanel.h"
#include "files/gui/FileCommands.h"
#include "edit/EditCommands.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/Fitting.h"
#include "gridwindow/ToolManager.h"
#include "gridwindow/ViewCommands.h"
#include "gridwindow/GridView.h"
#include "platform/ActionManager.h"
#include "templates/gui/NewFromTemplate.h"
#include "platform/FormStorage.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"
#include "files/Puzzle.h"
#include "publish/PublishCommands.h"

// The pictures are linked from a static library: only a reference keeps
// them in the program. Q_INIT_RESOURCE must be used outside a namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(guide);
}

namespace quill {

namespace {
QToolBar* makeToolBar(const QString& caption, const QString& name)
{
    auto* bar = new QToolBar(caption);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setFloatable(false);
    return bar;
}
} // namespace

MainWindow::MainWindow(QWidget* parent, const QString& startList) : QMainWindow(parent)
{
    initResources();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(ProgramTitle);
    setGeometry(247, 132, 746, 357);
    setContextMenuPolicy(Qt::NoContextMenu);

    FormStorage1 = new FormStorage(this);
    Lists = new WordListManager(this, startList);

    MdiArea = new QMdiArea;
    MdiArea->setBackground(palette().color(QPalette::Dark));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RefitWhenRoomGrows(MdiArea);
    Tools = new ToolManager(this);
    Tools->wordActions = &Lists->Actions();
    Documents = new DocumentManager(MdiArea, *Tools, this);
    Documents->words = &Lists->Words();
    Files = new FileCommands(this, *Documents);
    Publish = new PublishCommands(this, *Documents);
    Edit = new EditCommands(this, *Documents);
    View = new ViewCommands(*Documents, this);
    // A mode chosen shows or hides the selection's toolbar.
    connect(View, &ViewCommands::modeChosen, this, [this] { UpdateMenus(); });
    Fill = new FillCommand(this, *Documents, Lists->Words());
    connect(Fill, &FillCommand::ended, this, [this] { FillEnded(); });
    // A close that stopped a fill says what saving would keep.
    Files->SaveNote = [this](GridView& W) {
        if (&W != FillNoteFor)
            return QString();
        return Fill->LastEnd() == FillCommand::End::Filled
            ? QStringLiteral("The fill finished before the close: %1 holds the filled grid.")
            : QStringLiteral("The fill was stopped: %1 is as it was before the fill.");
    };
    // A grid window closes once its changes are saved or given up, and
    // never while the search works on it.
    Documents->closeGuard = [this](GridView& W) { return !Fill->Filling && Files->MaybeSave(&W); };
    connect(Files, &FileCommands::fileUsed, this, [this](const QString& path) { AddRecentFile(path); });
    connect(Files, &FileCommands::fileGone, this, [this](const QString& path) { RemoveRecentFile(path); });

    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CB);
    column->addWidget(MdiArea, 1);
    setCentralWidget(central);
    Clues = new ClueDock(&Lists->Actions(), this);
    addDockWidget(Qt::RightDockWidgetArea, Clues);
    // The panel's toggle is the dock's own action: registered like the rest.
    QAction* statistics = CreateStatisticsPanel(*this, *Documents, Lists->Words())->toggleViewAction();
    ActionManager::registerAction(statistics, QStringLiteral("view.statistics"));
    statistics->setText(tr("Statis&tics"));
    ViewMenu->addSeparator();
    ViewMenu->addAction(statistics);
    Words = CreateWordsDock(*this, *Documents, Lists->Words(), &Lists->Actions(), Clues, *ViewMenu);

    Start();
}

MainWindow::~MainWindow()
{
    StopFollowing();
    if (FormStorage1 && !FormStorage1->Saved())
        FormStorage1->SavePlacement(true);
    delete FormStorage1;
    // Its worker reads the words in use, which go with the word lists,
    // made before it.
    delete Words;
    Words = nullptr;
}

QAction* MainWindow::Action(const char* id)
{
    return ActionManager::action(QLatin1String(id));
}

namespace {

// A menu or toolbar naming an id no command registered is a fault of the
// build, not of the user's data: stop at once rather than lose the item.
QAction* Known(const char* id)
{
    QAction* a = ActionManager::action(QLatin1String(id));
    if (!a)
        qFatal("No command registered as %s", id);
    return a;
}

} // namespace

void MainWindow::CreateActions()
{
    // One action for each command: the menu item and the toolbar button
    // are the same object, so they agree on being enabled and checked.
    // Keys are spelled out rather than taken from the platform's standard
    // keys, so that every desktop shows the same ones.
    using K = QKeySequence;
    const auto add = [this](const char* id, const QString& text, const char* icon = nullptr,
                            const QList<QKeySequence>& keys = {}, const QString& hint = {}) {
        return ActionManager::create(this, QLatin1String(id), text, icon ? QLatin1String(icon) : QString(), keys,
                                     hint);
    };
    QAction* exit = add("file.exit", tr("E&xit"), nullptr, {K(Qt::CTRL | Qt::Key_Q)});
    exit->setMenuRole(QAction::QuitRole);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    for (QAction*& a : RecentFileActs) {
        a = new QAction(this);
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] { Files->OpenRecent(a->data().toString()); });
    }
    QAction* clearRecent = add("file.clearRecent", tr("&Clear Recent Files"));
    connect(clearRecent, &QAction::triggered, this, [this] { ClearRecentFiles(); });
    QAction* about = add("help.about", tr("&About Quillory"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this,
            [this] { QMessageBox::about(this, QStringLiteral("About Quillory"), AboutText()); });
    QAction* aboutQt = add("help.aboutQt", tr("About &Qt"));
    aboutQt->setMenuRole(QAction::AboutQtRole);
    connect(aboutQt, &QAction::triggered, this, [this] { QMessageBox::aboutQt(this); });
    QAction* guide = add("help.guide", tr("User &Guide"), nullptr, {K(Qt::Key_F1)});
    connect(guide, &QAction::triggered, this, [this] { ShowUserGuide(); });

    QAction* tile = add("window.tile", tr("&Tile"));
    QAction* cascade = add("window.cascade", tr("&Cascade"));
    QAction* next = add("window.next", tr("Ne&xt"), nullptr, {K(Qt::CTRL | Qt::Key_Tab)});
    QAction* previous = add("window.previous", tr("Pre&vious"), nullptr,
                            {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    connect(tile, &QAction::triggered, MdiArea, &QMdiArea::tileSubWindows);
    connect(cascade, &QAction::triggered, MdiArea, &QMdiArea::cascadeSubWindows);
    connect(next, &QAction::triggered, MdiArea, &QMdiArea::activateNextSubWindow);
    connect(previous, &QAction::triggered, MdiArea, &QMdiArea::activatePreviousSubWindow);

    // Every edit moves the active stack: the counts follow it too.
    connect(Edit->undoGroup(), &QUndoGroup::indexChanged, this, [this] { UpdateStatus(); });
}

void MainWindow::CreateMenus()
{
    const auto addAll = [](QMenu* menu, std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            if (id)
                menu->addAction(Known(id));
            else
                menu->addSeparator();
        }
    };
    FileMenu = menuBar()->addMenu(tr("&File"));
    addAll(FileMenu, {"file.new"});
    FileMenu->addAction(CreateNewFromTemplateAction(this, *Documents));
    addAll(FileMenu, {"file.open"});
    RecentMenu = FileMenu->addMenu(tr("Open &Recent"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    RecentMenu->setToolTipsVisible(true);
    for (QAction* a : RecentFileActs)
        RecentMenu->addAction(a);
    RecentMenu->addSeparator();
    RecentMenu->addAction(Action("file.clearRecent"));
    UpdateRecentFileActions();
    addAll(FileMenu, {"file.save", "file.saveAs", "file.properties", nullptr, "file.export", "file.print",
                      "file.printPreview", nullptr, "file.close", "file.closeAll", nullptr, "file.exit"});

    EditMenu = menuBar()->addMenu(tr("&Edit"));
    addAll(EditMenu, {"edit.undo", "edit.redo", nullptr, "edit.cut", "edit.copy", "edit.paste", "edit.clear",
                      nullptr, "edit.flipHorizontal", "edit.flipVertical", "edit.rotateRight", "edit.rotateLeft",
                      "edit.mirror", nullptr, "edit.circle", "edit.shade", "edit.rebus", nullptr,
                      "edit.resize"});

    ViewMenu = menuBar()->addMenu(tr("&View"));
    addAll(ViewMenu, {"mode.paint", "mode.selection", "mode.letters", nullptr, "view.lines", "view.blackSquares"});
    QMenu* symmetry = ViewMenu->addMenu(tr("S&ymmetry"));
    symmetry->setObjectName(QStringLiteral("SymmetryMenu"));
    symmetry->addActions(View->symmetryGroup()->actions());
    connect(ViewMenu, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });

    FillMenu = menuBar()->addMenu(tr("F&ill"));
    FillMenu->addActions(Fill->MethodActions());
    addAll(FillMenu, {nullptr, "fill.smartSelection"});

    SettingsMenu = menuBar()->addMenu(tr("&Settings"));
    addAll(SettingsMenu, {"settings.wordLists"});

    WindowMenu = menuBar()->addMenu(tr("&Window"));
    connect(WindowMenu, &QMenu::aboutToShow, this, [this] { UpdateWindowMenu(); });
    UpdateWindowMenu();

    HelpMenu = menuBar()->addMenu(tr("&Help"));
    addAll(HelpMenu, {"help.guide", nullptr, "help.about", "help.aboutQt"});

    // F10 opens the menu bar, as Alt and an access key do.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        menuBar()->setActiveAction(FileMenu->menuAction());
    });
}

// The Window menu as in the MDI example: the arrangement commands, then
// one checkable item for each open grid, the active one checked.
void MainWindow::UpdateWindowMenu()
{
    WindowMenu->clear();
    for (const char* id : {"window.tile", "window.cascade", "window.next", "window.previous"})
        WindowMenu->addAction(Action(id));
    const QList<GridView*> windows = Documents->windows();
    const bool any = !windows.isEmpty();
    for (const char* id : {"window.tile", "window.cascade"})
        Action(id)->setEnabled(any);
    for (const char* id : {"window.next", "window.previous"})
        Action(id)->setEnabled(windows.size() > 1);
    if (!any)
        return;
    WindowMenu->addSeparator();
    auto* group = new QActionGroup(WindowMenu);
    for (int i = 0; i < windows.size(); ++i) {
        GridView* W = windows[i];
        QString title = W->windowTitle();
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        const QString text = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title)
                                   : QStringLiteral("%1 %2").arg(i + 1).arg(title);
        QAction* a = WindowMenu->addAction(text);
        a->setCheckable(true);
        a->setChecked(W == ActiveView());
        group->addAction(a);
        QPointer<GridView> target(W);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                Documents->activate(target);
        });
    }
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // The panes in Tab order: the active grid, then each visible dock's
    // widgets that take the focus by Tab.
    QList<QWidget*> panes;
    if (GridView* W = ActiveView())
        panes << W;
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!dock->isVisible() || !dock->widget())
            continue;
        for (QWidget* w : dock->widget()->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                panes << w;
    }
    if (panes.isEmpty())
        return QMainWindow::focusNextPrevChild(next);
    QWidget* focus = QApplication::focusWidget();
    int at = -1;
    for (int i = 0; i < panes.size(); ++i)
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus)))
            at = i;
    // From outside the panes (a toolbar's field) Tab goes to the grid.
    const int n = static_cast<int>(panes.size());
    const int to = at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n;
    panes[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void MainWindow::CreateToolBars()
{
    // The control bar is a frame of its own so that its bars can be moved
    // about within it and its height is that of the bars.
    auto* bar = new QMainWindow;
    bar->setWindowFlags(Qt::Widget);
    bar->setObjectName(QStringLiteral("ControlBar"));
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    CB = bar;

    const auto addAll = [](QToolBar* t, std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            if (id)
                t->addAction(Known(id));
            else
                t->addSeparator();
        }
    };
    StandardBar = makeToolBar(tr("Standard"), QStringLiteral("StandardToolBar"));
    addAll(StandardBar, {"file.new", "file.open", "file.save", "edit.resize", nullptr, "edit.undo", "edit.redo"});

    ToolsBar = makeToolBar(tr("Modes and fill"), QStringLiteral("ToolsToolBar"));
    addAll(ToolsBar, {"mode.paint", "mode.selection", "mode.letters", nullptr});
    ToolsBar->addActions(Fill->MethodActions());

    ViewBar = makeToolBar(tr("View"), QStringLiteral("ViewToolBar"));
    addAll(ViewBar, {"view.lines"});
    CellSizeBox = View->cellSizeBox();
    ViewBar->addWidget(CellSizeBox);

    SelectionBar = makeToolBar(tr("Selection"), QStringLiteral("SelectionToolBar"));
    addAll(SelectionBar, {"edit.clear", nullptr, "edit.cut", "edit.copy", "edit.paste", nullptr,
                          "edit.flipHorizontal", "edit.flipVertical", "edit.rotateRight", "edit.rotateLeft",
                          "edit.mirror"});

    for (QToolBar* t : {StandardBar, ToolsBar, ViewBar, SelectionBar}) {
        t->setAllowedAreas(Qt::TopToolBarArea);
        bar->addToolBar(Qt::TopToolBarArea, t);
    }
    ToolsBar->hide();
    ViewBar->hide();
    SelectionBar->hide();
}

GridCounts CountGrid(const Grid& g)
{
    // A word is a run of two or more letter cells, across or down. A cell
    // is told by its number, as the drawing and the numbering tell it.
    GridCounts counts;
    for (int y = 0; y < g.RowCount; ++y) {
        int run = 0;
        for (int x = 0; x <= g.ColCount; ++x) {
            if (x < g.ColCount && g.Get(x, y) != 0) {
                ++run;
                continue;
            }
            if (x < g.ColCount)
                ++counts.Blocked;
            counts.Words += run >= 2 ? 1 : 0;
            run = 0;
        }
    }
    for (int x = 0; x < g.ColCount; ++x) {
        int run = 0;
        for (int y = 0; y <= g.RowCount; ++y) {
            if (y < g.RowCount && g.Get(x, y) != 0) {
                ++run;
                continue;
            }
            counts.Words += run >= 2 ? 1 : 0;
            run = 0;
        }
    }
    return counts;
}

void MainWindow::CreateStatusBar()
{
    SB = statusBar();
    const auto panel = [this](const char* name) {
        auto* label = new QLabel;
        label->setObjectName(QLatin1String(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(60);
        SB->addWidget(label);
        return label;
    };
    SizePanel = panel("SizePanel");
    WordsPanel = panel("WordsPanel");
    BlockedPanel = panel("BlockedPanel");
    LettersPanel = panel("LettersPanel");
}

void MainWindow::UpdateStatus()
{
    GridView* W = ActiveView();
    for (QLabel* p : {SizePanel, WordsPanel, BlockedPanel})
        p->setVisible(W != nullptr);
    if (!W) {
        for (QLabel* p : {SizePanel, WordsPanel, BlockedPanel, LettersPanel})
            p->clear();
        LettersPanel->hide();
        return;
    }
    const GridCounts counts = CountGrid(W->grid());
    SizePanel->setText(QStringLiteral("%1 x %2").arg(W->grid().ColCount).arg(W->grid().RowCount));
    WordsPanel->setText(QStringLiteral("Words: %1").arg(counts.Words));
    BlockedPanel->setText(QStringLiteral("Blocked: %1").arg(counts.Blocked));
    const bool letters = Tools->mode() == EditMode::Letters;
    LettersPanel->setText(letters ? W->LettersStatus() : QString());
    LettersPanel->setVisible(letters);
}

void MainWindow::Start()
{
    activeViewChanged_ = connect(Documents, &DocumentManager::activeChanged, this, [this] { UpdateMenus(); });
    UpdateMenus();
    Lists->LoadStartWords();
}

namespace {
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

QString MainWindow::AboutText() const
{
    const QString words =
        Lists->DictionaryInUse.isEmpty()
            ? QStringLiteral("none loaded")
            : QStringLiteral("%1<br>%2 words").arg(Shown(Lists->DictionaryInUse).toHtmlEscaped()).arg(Lists->Words().WordCount);
    return QStringLiteral("<h3>Quillory %1</h3>"
                          "<p>A crossword compiler: draw the grid, fill it from a dictionary, "
                          "write the clues, print and export.</p>"
                          "<p>Qt %2</p>"
                          "<p>Dictionary: %3</p>")
        .arg(ProgramVersion, QString::fromLatin1(qVersion()), words);
}

void MainWindow::ShowUserGuide()
{
    if (!Guide) {
        Guide = new QDialog(this);
        Guide->setObjectName(QStringLiteral("UserGuide"));
        Guide->setWindowTitle(QStringLiteral("Quillory User Guide"));
        auto* text = new QTextBrowser;
        text->setObjectName(QStringLiteral("GuideText"));
        text->setOpenExternalLinks(true);
        QFile file(QStringLiteral(":/guide/guide.md"));
        if (file.open(QIODevice::ReadOnly))
            text->setMarkdown(QString::fromUtf8(file.readAll()));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
        connect(buttons, &QDialogButtonBox::rejected, Guide, &QDialog::hide);
        auto* column = new QVBoxLayout(Guide);
        column->addWidget(text);
        column->addWidget(buttons);
        Guide->resize(640, 560);
    }
    Guide->show();
    Guide->raise();
    Guide->activateWindow();
}

QStringList MainWindow::RecentFiles() const
{
    return FormStorage::LoadRecentFiles(MaxRecentFiles);
}

void MainWindow::AddRecentFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    FormStorage::StoreRecentFiles(files);
    UpdateRecentFileActions();
}

void MainWindow::RemoveRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    files.removeAll(path);
    FormStorage::StoreRecentFiles(files);
    UpdateRecentFileActions();
}

void MainWindow::ClearRecentFiles()
{
    FormStorage::StoreRecentFiles({});
    UpdateRecentFileActions();
}

void MainWindow::UpdateRecentFileActions()
{
    const QStringList files = RecentFiles();
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction* a = RecentFileActs[static_cast<std::size_t>(i)];
        if (i >= files.size()) {
            a->setVisible(false);
            a->setData(QString());
            continue;
        }
        const QString shown = Shown(files[i]);
        QString name = QFileInfo(files[i]).fileName();
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        a->setToolTip(shown);
        a->setStatusTip(shown);
        a->setData(files[i]);
        a->setVisible(true);
    }
    RecentMenu->menuAction()->setEnabled(!files.isEmpty());
}

void MainWindow::StopFollowing()
{
    if (activeViewChanged_)
        disconnect(activeViewChanged_);
}

GridView* MainWindow::ActiveView() const
{
    return Documents ? Documents->active() : nullptr;
}

GridView* MainWindow::NewView(const QString& path)
{
    return Documents->create(path);
}

// Sets every command from the active grid window, and listens to that
// window alone from now on.
void MainWindow::UpdateMenus()
{
    GridView* W = ActiveView();
    FollowWindow(W);
    const bool has = W != nullptr;
    Clues->setWindow(W);
    ToolsBar->setVisible(has);
    ViewBar->setVisible(has);
    SelectionBar->setVisible(has && Tools->mode() == EditMode::Selection);
    UpdateWindowMenu();
    UpdateStatus();
}

void MainWindow::FollowWindow(GridView* W)
{
    if (W == followed_)
        return;
    for (const QMetaObject::Connection& c : followConnections_)
        disconnect(c);
    followConnections_.clear();
    followed_ = W;
    if (!W)
        return;
    followConnections_ = {
        connect(&W->document(), &GridDocument::gridChanged, this, [this] { UpdateStatus(); }),
        connect(W, &GridView::cursorChanged, this, [this] { UpdateStatus(); }),
        connect(W, &GridView::focusLeaving, this, [this](bool next) { focusNextPrevChild(next); }),
    };
}

void MainWindow::setVisible(bool visible)
{
    // The stored placement applies before the window first appears.
    if (visible && !placementRestored_) {
        placementRestored_ = true;
        FormStorage1->RestorePlacement();
    }
    QMainWindow::setVisible(visible);
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (Fill->Filling) {
        // The fill stops first; once its grid is back as it stood (or
        // filled, had it just finished) the frame closes again and asks
        // about saving as at any close.
        Fill->CloseAfterFill = true;
        Fill->RequestStop(true);
        e->ignore();
        return;
    }
    if (!AskBeforeClose()) {
        e->ignore();
        return;
    }
    FormStorage1->SavePlacement(false);
    StopFollowing();
    e->accept();
}

void MainWindow::FillEnded()
{
    if (!Fill->CloseAfterFill)
        return;
    Fill->CloseAfterFill = false;
    FillNoteFor = Fill->LastTarget();
    close();
    FillNoteFor = nullptr;
}

// Every grid with unsaved work is asked about before anything closes: a
// Cancel keeps all windows as they are, those already answered included.
// The windows themselves go with the frame, not one by one.
bool MainWindow::AskBeforeClose()
{
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        auto* W = qobject_cast<GridView*>(sub->widget());
        if (!W || !W->document().isModified())
            continue;
        MdiArea->setActiveSubWindow(sub);
        if (!Files->MaybeSave(W))
            return false;
    }
    return true;
}

} // namespace quill
