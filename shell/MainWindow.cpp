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
#include "dictionary/gui/WordActions.h"
#include "dictionary/DictionaryPath.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordList.h"
#include "grid/Symmetry.h"
#include "document/ClueCommands.h"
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
#include "gridwindow/GridView.h"
#include "platform/ActionManager.h"
#include "templates/gui/NewFromTemplate.h"
#include "platform/FormStorage.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"
#include "files/Puzzle.h"
#include "publish/PublishCommands.h"
#include "shell/DictionaryDialog.h"
#include "shell/PropertiesDialog.h"

// The pictures are linked from a static library: only a reference keeps
// them in the program. Q_INIT_RESOURCE must be used outside a namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(guide);
}

namespace quill {

QString DictionaryFile = QLatin1String(DictionaryFileName);

namespace {
// The symmetry of painting lives in the settings beside the placement.
const QString SymmetryKey = QStringLiteral("Editing/Symmetry");

Symmetry StoredSymmetry()
{
    const auto s = FormStorage::OpenSettings();
    const QByteArray name = s->value(SymmetryKey).toString().toLatin1();
    return SymmetryFromName(std::string_view(name.constData(), static_cast<std::size_t>(name.size())))
        .value_or(Symmetry::None);
}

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

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    initResources();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(ProgramTitle);
    setGeometry(247, 132, 746, 357);
    setContextMenuPolicy(Qt::NoContextMenu);

    FormStorage1 = new FormStorage(this);

    MdiArea = new QMdiArea;
    MdiArea->setBackground(palette().color(QPalette::Dark));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RefitWhenRoomGrows(MdiArea);
    Tools = new ToolManager(this);
    Documents = new DocumentManager(MdiArea, *Tools, this);
    Files = new FileCommands(this, *Documents);
    Edit = new EditCommands(this, *Documents);
    Fill = new FillCommand(this, *Documents);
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
    Clues = new ClueDock(this);
    // A word added or banned counts from the next fill.
    connect(&WordActions::Instance(), &WordActions::personalListChanged, this, [this] { ReloadWords(); });
    addDockWidget(Qt::RightDockWidgetArea, Clues);
    // The panel's toggle is the dock's own action: registered like the rest.
    QAction* statistics = CreateStatisticsPanel(*this, *Documents)->toggleViewAction();
    ActionManager::registerAction(statistics, QStringLiteral("view.statistics"));
    statistics->setText(tr("Statis&tics"));
    ViewMenu->addSeparator();
    ViewMenu->addAction(statistics);
    Words = CreateWordsDock(*this, *Documents, Clues, *ViewMenu);

    FormCreate();
}

MainWindow::~MainWindow()
{
    FormClose();
    if (FormStorage1 && !FormStorage1->Saved())
        FormStorage1->SavePlacement(true);
    delete FormStorage1;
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
    QAction* newAction = add("file.new", tr("&New"), "new", {K(Qt::CTRL | Qt::Key_N)});
    QAction* properties = add("file.properties", tr("Propert&ies..."));
    QAction* close = add("file.close", tr("&Close"), nullptr, {K(Qt::CTRL | Qt::Key_W)});
    QAction* closeAll = add("file.closeAll", tr("Close A&ll"), nullptr, {K(Qt::CTRL | Qt::SHIFT | Qt::Key_W)});
    QAction* exit = add("file.exit", tr("E&xit"), nullptr, {K(Qt::CTRL | Qt::Key_Q)});
    exit->setMenuRole(QAction::QuitRole);
    QAction* exportAction = add("file.export", tr("&Export..."));
    add("file.print", tr("&Print..."), nullptr, {K(Qt::CTRL | Qt::Key_P)});
    add("file.printPreview", tr("Print pre&view..."));
    for (QAction*& a : RecentFileActs) {
        a = new QAction(this);
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] { Files->OpenRecent(a->data().toString()); });
    }
    QAction* clearRecent = add("file.clearRecent", tr("&Clear Recent Files"));
    connect(clearRecent, &QAction::triggered, this, [this] { ClearRecentFiles(); });
    QAction* dictionary = add("settings.wordLists", tr("&Word lists..."));
    connect(dictionary, &QAction::triggered, this, [this] {
        DictionaryDialog dialog(this);
        dialog.exec();
    });
    QAction* about = add("help.about", tr("&About Quillory"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this,
            [this] { QMessageBox::about(this, QStringLiteral("About Quillory"), AboutText()); });
    QAction* aboutQt = add("help.aboutQt", tr("About &Qt"));
    aboutQt->setMenuRole(QAction::AboutQtRole);
    connect(aboutQt, &QAction::triggered, this, [this] { QMessageBox::aboutQt(this); });
    QAction* guide = add("help.guide", tr("User &Guide"), nullptr, {K(Qt::Key_F1)});
    connect(guide, &QAction::triggered, this, [this] { ShowUserGuide(); });

    // The modes: F2, F3, F4 leave every letter key to typing.
    QAction* paint = add("mode.paint", tr("&Paint mode"), "paint", {K(Qt::Key_F2)}, tr("Paint"));
    QAction* selection = add("mode.selection", tr("&Selection mode"), "select", {K(Qt::Key_F3)}, tr("Selection"));
    QAction* letters = add("mode.letters", tr("&Letters mode"), "letters", {K(Qt::Key_F4)}, tr("Letters"));
    auto* mode = new QActionGroup(this);
    mode->setExclusive(true);
    for (QAction* a : {paint, selection, letters}) {
        a->setCheckable(true);
        mode->addAction(a);
    }
    paint->setChecked(true);

    QAction* lines = add("view.lines", tr("Show l&ines"), "lines");
    lines->setCheckable(true);

    QAction* tile = add("window.tile", tr("&Tile"));
    QAction* cascade = add("window.cascade", tr("&Cascade"));
    QAction* next = add("window.next", tr("Ne&xt"), nullptr, {K(Qt::CTRL | Qt::Key_Tab)});
    QAction* previous = add("window.previous", tr("Pre&vious"), nullptr,
                            {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    connect(tile, &QAction::triggered, MdiArea, &QMdiArea::tileSubWindows);
    connect(cascade, &QAction::triggered, MdiArea, &QMdiArea::cascadeSubWindows);
    connect(next, &QAction::triggered, MdiArea, &QMdiArea::activateNextSubWindow);
    connect(previous, &QAction::triggered, MdiArea, &QMdiArea::activatePreviousSubWindow);

    SymmetryGroup = new QActionGroup(this);
    SymmetryGroup->setExclusive(true);
    const struct {
        Symmetry value;
        const char* text;
    } symmetries[] = {{Symmetry::None, "&None"}, {Symmetry::Rotate180, "&180° rotation"},
                      {Symmetry::LeftRight, "&Left-right"}, {Symmetry::TopBottom, "&Top-bottom"}};
    for (const auto& sym : symmetries) {
        auto* a = new QAction(QString::fromUtf8(sym.text), SymmetryGroup);
        a->setCheckable(true);
        a->setData(static_cast<int>(sym.value));
        SymmetryGroup->addAction(a);
    }
    SetPaintSymmetry(static_cast<int>(StoredSymmetry()));

    // Every edit moves the active stack: the counts follow it too.
    connect(Edit->undoGroup(), &QUndoGroup::indexChanged, this, [this] { UpdateStatus(); });

    connect(newAction, &QAction::triggered, this, [this] { NewCros(); });
    // The current grid, as the other commands take it: a dialog may have
    // left the area with no active child.
    connect(close, &QAction::triggered, this, [this] {
        if (GridView* W = ActiveCros())
            W->SubWindow()->close();
    });
    connect(closeAll, &QAction::triggered, this, [this] { CloseAllClick(); });
    connect(properties, &QAction::triggered, this, [this] {
        GridView* W = ActiveCros();
        if (!W)
            return;
        PropertiesDialog dialog(W->Document->info(), this);
        if (dialog.exec() == QDialog::Accepted && dialog.info() != W->Document->info())
            W->Document->push(new PropertiesCommand(W->Document, dialog.info()));
    });
    connect(exit, &QAction::triggered, this, &QWidget::close);
    const auto publish = [this](const char* id, auto command) {
        connect(Action(id), &QAction::triggered, this, [this, command] {
            if (GridView* W = ActiveCros())
                command(this, *W, W->Document->info(), W->Document->entries());
        });
    };
    connect(exportAction, &QAction::triggered, this, [this] {
        GridView* W = ActiveCros();
        if (!W)
            return;
        // A file of its own, or the one it was imported from: the export goes beside it.
        const QString file = !W->ImportedFrom.isEmpty()                  ? W->ImportedFrom
                             : QFileInfo(W->Document->title()).isFile() ? W->Document->title()
                                                                         : QString();
        ExportCommand(this, *W, W->Document->info(), W->Document->entries(), file);
    });
    publish("file.print", PrintCommand);
    publish("file.printPreview", PrintPreviewCommand);
    const std::pair<QAction*, EditMode> modes[] = {
        {paint, EditMode::Paint}, {selection, EditMode::Selection}, {letters, EditMode::Letters}};
    for (const auto& [a, m] : modes) {
        const EditMode chosen = m;
        connect(a, &QAction::toggled, this, [this, chosen](bool on) {
            if (on)
                Tools->setMode(chosen);
        });
        connect(a, &QAction::triggered, this, [this] {
            ModeClick();
            ActiveFormChange();
        });
    }
    connect(Tools, &ToolManager::modeChanged, this, [paint, selection, letters](EditMode m) {
        (m == EditMode::Letters ? letters : m == EditMode::Selection ? selection : paint)->setChecked(true);
    });
    connect(lines, &QAction::triggered, this, [this] { ShowLinesClick(); });
    connect(SymmetryGroup, &QActionGroup::triggered, this, [this](QAction* a) {
        SetPaintSymmetry(a->data().toInt());
        FormStorage::OpenSettings()->setValue(SymmetryKey, QLatin1String(SymmetryName(Tools->symmetry())));
    });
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
    symmetry->addActions(SymmetryGroup->actions());
    connect(ViewMenu, &QMenu::aboutToShow, this, [this] { ActiveFormChange(); });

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
        a->setChecked(W == ActiveCros());
        group->addAction(a);
        QPointer<GridView> target(W);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                Documents->activate(target);
        });
    }
}

void MainWindow::CloseAllClick()
{
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        MdiArea->setActiveSubWindow(sub);
        if (!sub->close())
            return;
    }
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // The panes in Tab order: the active grid, then each visible dock's
    // widgets that take the focus by Tab.
    QList<QWidget*> panes;
    if (GridView* W = ActiveCros())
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
    CellSizeBox = new SpinEdit(MinCellSize, MaxCellSize);
    CellSizeBox->setObjectName(QStringLiteral("CellSizeBox"));
    CellSizeBox->setToolTip(tr("Size of cell"));
    CellSizeBox->setFixedSize(42, 22);
    CellSizeBox->SetValue(DefaultCellHeight);
    ViewBar->addWidget(CellSizeBox);
    connect(CellSizeBox, &SpinEdit::Change, this, [this] { CellSizeChange(); });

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
    GridView* W = ActiveCros();
    for (QLabel* p : {SizePanel, WordsPanel, BlockedPanel})
        p->setVisible(W != nullptr);
    if (!W) {
        for (QLabel* p : {SizePanel, WordsPanel, BlockedPanel, LettersPanel})
            p->clear();
        LettersPanel->hide();
        return;
    }
    const GridCounts counts = CountGrid(*W);
    SizePanel->setText(QStringLiteral("%1 x %2").arg(W->ColCount).arg(W->RowCount));
    WordsPanel->setText(QStringLiteral("Words: %1").arg(counts.Words));
    BlockedPanel->setText(QStringLiteral("Blocked: %1").arg(counts.Blocked));
    const bool letters = CurrentEditMode() == EditMode::Letters;
    LettersPanel->setText(letters ? W->LettersStatus() : QString());
    LettersPanel->setVisible(letters);
}

void MainWindow::FormCreate()
{
    activeFormChanged_ = connect(Documents, &DocumentManager::activeChanged, this, [this] { ActiveFormChange(); });
    ActiveFormChange();
    LoadStartWords();
}

int MainWindow::MinimumScore()
{
    const auto s = FormStorage::OpenSettings();
    bool ok = false;
    const int v = s->value(FormStorage::Section + QStringLiteral("/MinimumScore"), DefaultMinimumScore).toInt(&ok);
    return ok ? std::clamp(v, 0, MaxWordScore) : DefaultMinimumScore;
}

void MainWindow::StoreMinimumScore(int score)
{
    const auto s = FormStorage::OpenSettings();
    s->setValue(FormStorage::Section + QStringLiteral("/MinimumScore"), std::clamp(score, 0, MaxWordScore));
    LoadedWordLists().MinimumScore = std::clamp(score, 0, MaxWordScore);
    RebuildFillWords();
}

std::vector<ListSource> MainWindow::AddedLists()
{
    const auto s = FormStorage::OpenSettings();
    std::vector<ListSource> out;
    // "on|score|path" a list.
    for (const QString& item : s->value(FormStorage::Section + QStringLiteral("/WordLists")).toStringList()) {
        const QStringList parts = item.split(QLatin1Char('|'));
        if (parts.size() < 3)
            continue;
        ListSource l;
        l.Enabled = parts[0] == QLatin1String("1");
        l.DefaultScore = std::clamp(parts[1].toInt(), 0, MaxWordScore);
        l.Path = QFile::encodeName(parts.mid(2).join(QLatin1Char('|'))).toStdString();
        out.push_back(l);
    }
    return out;
}

void MainWindow::StoreAddedLists(const std::vector<ListSource>& lists)
{
    QStringList items;
    for (const ListSource& l : lists)
        items << QStringLiteral("%1|%2|%3")
                     .arg(l.Enabled ? 1 : 0)
                     .arg(l.DefaultScore)
                     .arg(QFile::decodeName(QByteArray::fromStdString(l.Path)));
    const auto s = FormStorage::OpenSettings();
    s->setValue(FormStorage::Section + QStringLiteral("/WordLists"), items);
}

void MainWindow::ReloadWords()
{
    if (DictionaryInUse.isEmpty())
        return;
    QString why;
    const QString path = DictionaryInUse;
    if (!LoadWords(path, why, false, BundledInUse))
        platform::ShowMessage(this, QStringLiteral("Could not load the word lists again: %1").arg(why), ProgramTitle,
                              platform::MsgIcon::Error);
}

QString MainWindow::ChosenDictionary()
{
    const auto s = FormStorage::OpenSettings();
    return s->value(FormStorage::Section + QLatin1Char('/') + FormStorage::DictionaryKey).toString();
}

namespace {
void StoreChosenDictionary(const QString& path)
{
    const auto s = FormStorage::OpenSettings();
    const QString key = FormStorage::Section + QLatin1Char('/') + FormStorage::DictionaryKey;
    if (path.isEmpty())
        s->remove(key);
    else
        s->setValue(key, path);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

QString MainWindow::DefaultDictionary(QString& why) const
{
    if (DictionaryFile.isEmpty()) {
        why = QStringLiteral("No dictionary is named.");
        return {};
    }
    if (DictionaryFile != QLatin1String(DictionaryFileName))
        return QFileInfo(DictionaryFile).absoluteFilePath();
    const DictionarySearch search = FindDictionary();
    if (search.Found.empty()) {
        why = QString::fromStdString(DictionaryNotFound(search.Places));
        return {};
    }
    return QFile::decodeName(QByteArray::fromStdString(search.Found));
}

void MainWindow::LoadStartWords()
{
    DictionaryInUse.clear();
    if (DictionaryFile.isEmpty())
        return;
    QString why;
    const QString chosen = ChosenDictionary();
    if (!chosen.isEmpty()) {
        if (LoadWords(chosen, why))
            return;
        // Kept in the settings: the file may come back (a drive not yet
        // mounted); the dialog offers the way back to the search.
        platform::ShowMessage(this,
                              QStringLiteral("The word list chosen in Settings > Dictionary cannot be used: %1\n\n"
                                             "Dictionary: %2\nQuillory looks for dic.txt in the usual places instead.")
                                  .arg(why, Shown(chosen)),
                              ProgramTitle, platform::MsgIcon::Error);
    }
    const QString path = DefaultDictionary(why);
    if (path.isEmpty()) {
        platform::ShowMessage(this, why + QStringLiteral("\n\nQuillory runs on with no words to fill with."),
                              ProgramTitle, platform::MsgIcon::Error);
        return;
    }
    if (!LoadWords(path, why, false, DictionaryFile == QLatin1String(DictionaryFileName)))
        platform::ShowMessage(this,
                              why + QStringLiteral("\n\nDictionary: %1\nQuillory runs on with no words to fill with.")
                                        .arg(Shown(path)),
                              ProgramTitle, platform::MsgIcon::Error);
}

bool MainWindow::SwitchWords(const QString& path, bool withBundled)
{
    const QString previous = DictionaryInUse;
    const bool previousBundled = BundledInUse;
    QString why;
    if (LoadWords(path, why, false, withBundled))
        return true;
    // Fills see the dictionary only while the frame is disabled, so the
    // old list can come back before any of them runs.
    QString kept = QStringLiteral("No word list was in use before; none is now.");
    if (!previous.isEmpty()) {
        QString again;
        if (LoadWords(previous, again, true, previousBundled))
            kept = QStringLiteral("The word list in use stays %1 (%2 words).").arg(Shown(previous)).arg(WordCount);
        else
            kept = QStringLiteral("The previous list %1 cannot be read again either: %2 "
                                  "Quillory runs on with no words to fill with.")
                       .arg(Shown(previous), again);
    }
    platform::ShowMessage(this,
                          QStringLiteral("Could not use the word list %1: %2\n\n%3").arg(Shown(path), why, kept),
                          ProgramTitle, platform::MsgIcon::Error);
    return false;
}

bool MainWindow::UseDictionary(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!SwitchWords(absolute))
        return false;
    StoreChosenDictionary(absolute);
    return true;
}

bool MainWindow::UseDefaultDictionary()
{
    QString why;
    const QString path = DefaultDictionary(why);
    if (path.isEmpty()) {
        const QString kept = DictionaryInUse.isEmpty()
                                 ? QString()
                                 : QStringLiteral("\n\nThe word list in use stays %1.").arg(Shown(DictionaryInUse));
        platform::ShowMessage(this, why + kept, ProgramTitle, platform::MsgIcon::Error);
        return false;
    }
    if (!SwitchWords(path, DictionaryFile == QLatin1String(DictionaryFileName)))
        return false;
    StoreChosenDictionary({});
    return true;
}

QString MainWindow::AboutText() const
{
    const QString words =
        DictionaryInUse.isEmpty()
            ? QStringLiteral("none loaded")
            : QStringLiteral("%1<br>%2 words").arg(Shown(DictionaryInUse).toHtmlEscaped()).arg(WordCount);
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

bool MainWindow::LoadWords(const QString& path, QString& why, bool quiet, bool withBundled)
{
    DictionaryInUse.clear();
    const QString where = Shown(QFileInfo(path).absoluteFilePath());
    // The personal list first, so that its scores override; the bundled
    // scored list before dic.txt, so that its scores count.
    std::vector<ListSource> sources;
    if (const std::string personal = PersonalListPath();
        !personal.empty() && QFileInfo(QFile::decodeName(QByteArray::fromStdString(personal))).isFile())
        sources.push_back({personal, true, DefaultListScore});
    for (const ListSource& l : AddedLists())
        sources.push_back(l);
    if (withBundled)
        if (const std::string scored = FindDictionary({}, ScoredListFileName).Found; !scored.empty())
            sources.push_back({scored, true, DefaultListScore});
    sources.push_back({QFile::encodeName(path).toStdString(), true, DefaultListScore});
    LoadedWordLists().MinimumScore = MinimumScore();
    LoadReport report;
    const std::vector<ListLoad> loads = LoadWordLists(sources, &report);
    if (!loads.back().Error.empty()) {
        ClearDictionary();
        why = QString::fromLocal8Bit(loads.back().Error.c_str());
        if (!why.endsWith(QLatin1Char('.')))
            why += QLatin1Char('.');
        return false;
    }
    ListsInUse.clear();
    for (const ListLoad& l : loads) {
        if (l.Error.empty()) {
            ListsInUse << QFile::decodeName(QByteArray::fromStdString(l.Path));
        } else if (!quiet) {
            platform::ShowMessage(this,
                                  QStringLiteral("The word list %1 cannot be used: %2")
                                      .arg(Shown(QFile::decodeName(QByteArray::fromStdString(l.Path))),
                                           QString::fromLocal8Bit(l.Error.c_str())),
                                  ProgramTitle, platform::MsgIcon::Warning);
        }
    }
    if (quiet)
        report = {};
    if (report.BadScores > 0) {
        const QString lines = report.BadScores == 1
                                  ? QStringLiteral("1 line whose score is not a whole number from 0 to 100; it was")
                                  : QStringLiteral("%1 lines whose score is not a whole number from 0 to 100; they were")
                                        .arg(report.BadScores);
        platform::ShowMessage(this,
                              QStringLiteral("The dictionary %1 has %2 skipped. The first is line %3: \"%4\".")
                                  .arg(where, lines, QString::number(report.FirstBadScoreLine),
                                       QString::fromUtf8(report.FirstBadScore)),
                              ProgramTitle, platform::MsgIcon::Warning);
    }
    if (report.WordsWithBadBytes > 0) {
        const QString words = report.WordsWithBadBytes == 1
                                  ? QStringLiteral("1 entry with a digit, a sign or a control byte; it was")
                                  : QStringLiteral("%1 entries with digits, signs or control bytes; they were")
                                        .arg(report.WordsWithBadBytes);
        platform::ShowMessage(this,
                              QStringLiteral("The dictionary %1 has %2 skipped, as a grid cannot hold them. "
                                             "The first is line %3: \"%4\".")
                                  .arg(where, words, QString::number(report.FirstWithBadBytesLine),
                                       QString::fromUtf8(report.FirstWithBadBytes)),
                              ProgramTitle, platform::MsgIcon::Warning);
    }
    if (loads.back().Report.Entries == 0) {
        ClearDictionary();
        why = QStringLiteral("It holds no words; each line is \"WORD / definition\", \"WORD;SCORE\" or a word alone.");
        return false;
    }
    DictionaryInUse = QFileInfo(path).absoluteFilePath();
    BundledInUse = withBundled;
    return true;
}

void MainWindow::FormClose()
{
    if (activeFormChanged_)
        disconnect(activeFormChanged_);
}

GridView* MainWindow::ActiveCros() const
{
    return Documents ? Documents->active() : nullptr;
}

GridView* MainWindow::NewCros(const QString& path)
{
    return Documents->create(path);
}

// Sets every command from the active grid window, and listens to that
// window alone from now on.
void MainWindow::ActiveFormChange()
{
    GridView* W = ActiveCros();
    FollowWindow(W);
    const bool has = W != nullptr;
    for (const char* id : {"file.export", "file.print", "file.printPreview", "file.properties", "file.close",
                           "file.closeAll"})
        Action(id)->setEnabled(has);
    Clues->setWindow(W);
    ToolsBar->setVisible(has);
    ViewBar->setVisible(has);
    SelectionBar->setVisible(has && Tools->mode() == EditMode::Selection);
    if (W) {
        Action("view.lines")->setChecked(W->ShowLines);
        CellSizeBox->SetValue(W->CellHeight);
    }
    UpdateWindowMenu();
    // CellSizeChange has run in between; the window may be gone.
    W = ActiveCros();
    SetSelectionCommands(W && W->SelActive);
    UpdateStatus();
}

// The mode buttons land here after the group has moved the down state.
// Only the active grid window is touched: others keep their blocks.
void MainWindow::ModeClick()
{
    GridView* W = ActiveCros();
    if (!W)
        return;
    const EditMode mode = CurrentEditMode();
    if (mode != EditMode::Selection && W->SelActive) {
        W->Document->edit(QStringLiteral("Drop selection"), [W] {
            W->SelDown();
            W->SelActive = false;
            W->RePArea(W->SelX1, W->SelY1, W->SelX2, W->SelY2);
            W->ShowPicture();
        });
        W->Document->notify();
    }
    if (mode == EditMode::Letters)
        W->setFocus(Qt::OtherFocusReason);
    // Given entries the lists lack are marked in Letters mode only.
    W->UpdateGivenEntries();
    W->RePaintGivenEntries();
    W->ShowPicture();
    if (W->CursorOn) {
        // The cursor shows in Letters mode only; it comes back there.
        W->RePaintWord();
        W->ShowPicture();
        emit W->cursorChanged();
    }
    SelectionBar->setVisible(mode == EditMode::Selection);
    SetSelectionCommands(W->SelActive);
}

EditMode MainWindow::CurrentEditMode() const
{
    return Tools->mode();
}

int MainWindow::PaintSymmetry() const
{
    return static_cast<int>(Tools->symmetry());
}

void MainWindow::SetPaintSymmetry(int symmetry)
{
    Tools->setSymmetry(static_cast<Symmetry>(symmetry));
    for (QAction* a : SymmetryGroup->actions())
        if (a->data().toInt() == symmetry)
            a->setChecked(true);
}

void MainWindow::SetSelectionCommands(bool present)
{
    Action("fill.smartSelection")->setEnabled(present);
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
        connect(W->Document, &GridDocument::selectionChanged, this, [this](bool present) { SetSelectionCommands(present); }),
        connect(W->Document, &GridDocument::gridChanged, this, [this] { UpdateStatus(); }),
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
    FormClose();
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
        if (!W || !W->Document->isModified())
            continue;
        MdiArea->setActiveSubWindow(sub);
        if (!Files->MaybeSave(W))
            return false;
    }
    return true;
}

} // namespace quill
