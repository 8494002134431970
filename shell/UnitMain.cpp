// The main window: frame, toolbars, menus, command state, start-up and
// shutdown.
#include "shell/UnitMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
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
#include "dictionary/UnitWord.h"
#include "dictionary/WordList.h"
#include "grid/Symmetry.h"
#include "document/ClueCommands.h"
#include "document/GridDocument.h"
#include "filler/FillState.h"
#include "filler/SmartFill.h"
#include "filler/gui/FillCommand.h"
#include "filler/gui/UnitRpog.h"
#include "checks/gui/StatisticsPanel.h"
#include "files/gui/FileCommands.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/Fitting.h"
#include "gridwindow/ToolManager.h"
#include "gridwindow/UnitCros.h"
#include "templates/gui/NewFromTemplate.h"
#include "platform/FormStorage.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"
#include "files/Puzzle.h"
#include "publish/PublishCommands.h"
#include "shell/DictionaryDialog.h"
#include "shell/PropertiesDialog.h"
#include "shell/UnitRes.h"

// The pictures are linked from a static library: only a reference keeps
// them in the program. Q_INIT_RESOURCE must be used outside a namespace.
static void initResources()
{
    // Called at the start of the constructor, because the icons and the guide text are later asked
    // for by ":/icons/" and ":/guide/" paths, which find nothing until the resources are
    // registered.
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(guide);
}

namespace quill {

// Three states steer start-up. Left at DictionaryFileName, the dictionary is searched for and the
// bundled scored list joins it. Any other name is used as a path without a search. Empty means
// that no words are loaded at start, and no message is shown.
QString DictionaryFile = QLatin1String(DictionaryFileName);

namespace {
// Image list pictures, by index.
constexpr std::array<const char*, 20> ImageNames = {
    "new", "open", "save", "resize", "paint", "select", "lines", "clear",
    "cut", "copy", "paste", "fliph", "flipv", "rotright", "rotleft",
    "undo", "redo", "easy", "normal", "hard"};

// A negative icon index means no picture, so menu-only commands leave it out. The owner deletes
// the action.
QAction* makeAction(QObject* owner, const QString& text, int icon = -1)
{
    auto* a = new QAction(text, owner);
    if (icon >= 0)
        a->setIcon(TFormMain::ImageListIcon(icon));
    return a;
}

// A toolbar button's action: the hint is a tool-tip only, since the status
// bar's panels stay empty.
QAction* makeButton(QObject* owner, const QString& hint, int icon)
{
    QAction* a = makeAction(owner, hint, icon);
    // Set apart from the text, so a button can later get a longer menu text while its tip stays
    // short.
    a->setToolTip(hint);
    return a;
}

// The symmetry of painting lives in the settings beside the placement.
const QString SymmetryKey = QStringLiteral("Editing/Symmetry");

// The setting holds the symmetry's name, not its number. A missing or unknown name gives
// Symmetry::None, so a damaged setting cannot yield an invalid value.
Symmetry StoredSymmetry()
{
    const auto s = TFormStorage::OpenSettings();
    // Kept in a named variable because the string_view below only points at these bytes and must
    // not outlive them.
    const QByteArray name = s->value(SymmetryKey).toString().toLatin1();
    return SymmetryFromName(std::string_view(name.constData(), static_cast<std::size_t>(name.size())))
        .value_or(Symmetry::None);
}

QToolBar* makeToolBar(const QString& caption, const QString& name)
{
    auto* bar = new QToolBar(caption);
    // Captions are not unique here, since TBEdit and TBSel share one; the object name is what
    // tells the bars apart.
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setFloatable(false);
    return bar;
}
} // namespace

QIcon TFormMain::ImageListIcon(int index)
{
    // A bad index yields a null icon instead of a read past the table. Index 3, for example, gives
    // ":/icons/resize.png".
    if (index < 0 || index >= static_cast<int>(ImageNames.size()))
        return {};
    return QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(ImageNames[index])));
}

// The order of construction matters. The managers come first because the actions connect to them,
// then the actions, which the menus and tool bars share. The tool bars create CB, which the
// central column needs. FormCreate runs last because it touches all of these.
TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent)
{
    initResources();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(ProgramTitle);
    setGeometry(247, 132, 746, 357);
    setContextMenuPolicy(Qt::NoContextMenu);

    FormStorage1 = new TFormStorage(this);

    MdiArea = new QMdiArea;
    MdiArea->setBackground(palette().color(QPalette::Dark));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Applied to the area before any grid window can be created in it.
    RefitWhenRoomGrows(MdiArea);
    Tools = new ToolManager(this);
    Documents = new DocumentManager(MdiArea, *Tools, this);
    Files = new FileCommands(this, *Documents);
    Fill = new FillCommand(this, *Documents);
    // A grid window closes once its changes are saved or given up, and
    // never while the search works on it.
    Documents->closeGuard = [this](TFormCros& W) { return !Fill->Filling && Files->MaybeSave(&W); };
    // The file commands only report which path was opened or has vanished; the recent list itself
    // is kept by this window.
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
    // Must exist before FormCreate, since ActiveFormChange hands the active window to it even when
    // there is none.
    Clues = new ClueDock(this);
    // A word added or banned counts from the next fill.
    connect(&WordActions::Instance(), &WordActions::personalListChanged, this, [this] { ReloadWords(); });
    addDockWidget(Qt::RightDockWidgetArea, Clues);
    View1->addSeparator();
    // A dock's toggleViewAction follows the panel by itself, so the menu tick stays right when the
    // panel is closed by its own button. View1 must have been built by CreateMenus by now.
    View1->addAction(CreateStatisticsPanel(*this)->toggleViewAction());
    Words = CreateWordsDock(*this);

    FormCreate();
}

// FormClose comes first: the grid windows are destroyed with the frame, and an activeChanged
// signal from them would otherwise run ActiveFormChange on a half-destroyed object.
TFormMain::~TFormMain()
{
    FormClose();
    // Covers an end without an accepted close event, such as a direct delete. The storage is asked
    // first so that a placement already saved by closeEvent is not written again.
    if (FormStorage1 && !FormStorage1->Saved())
        FormStorage1->SavePlacement(true);
    // Deleted by hand here, while the window it was made for still exists as a main window.
    delete FormStorage1;
}

// Needs Tools and Files to exist: the stored symmetry is passed to Tools, and the Open action is
// connected to Files directly. Fill is reached only when an action is triggered. CreateMenus and
// CreateToolBars then place the actions made here.
void TFormMain::CreateActions()
{
    // One action for each command: the menu item and the toolbar button
    // are the same object, so they agree on being enabled and checked.
    ToolButton1 = makeButton(this, QStringLiteral("New"), 0);
    ButtonOpen = makeButton(this, QStringLiteral("Open..."), 1);
    ButtonSave = makeButton(this, QStringLiteral("Save"), 2);
    ButtonResize = makeButton(this, QStringLiteral("Resize..."), 3);
    NewItem = ToolButton1;
    OpenItem = ButtonOpen;
    SaveItem = ButtonSave;
    SaveAsItem = makeAction(this, QStringLiteral("Save as..."));
    PropertiesItem = makeAction(this, QStringLiteral("Properties..."));
    ExitItem = makeAction(this, QStringLiteral("Exit"));
    ExitItem->setMenuRole(QAction::QuitRole);
    ExportItem = makeAction(this, QStringLiteral("Export..."));
    PrintItem = makeAction(this, QStringLiteral("Print..."));
    PrintItem->setShortcut(QKeySequence::Print);
    PrintPreviewItem = makeAction(this, QStringLiteral("Print preview..."));
    // The loop variable is a reference to the array slot, so the assignment fills RecentFileActs.
    // The slots are created once and reused: UpdateRecentFileActions changes their text, path and
    // visibility.
    for (QAction*& a : RecentFileActs) {
        a = makeAction(this, QString());
        a->setVisible(false);
        // The path is read from the action's data at the click, not captured, so the connection
        // stays valid when the slot is given another file.
        connect(a, &QAction::triggered, this, [this, a] { Files->OpenRecent(a->data().toString()); });
    }
    ClearRecentItem = makeAction(this, QStringLiteral("Clear Recent Files"));
    connect(ClearRecentItem, &QAction::triggered, this, [this] { ClearRecentFiles(); });
    DictionaryItem = makeAction(this, QStringLiteral("Word lists..."));
    connect(DictionaryItem, &QAction::triggered, this, [this] {
        DictionaryDialog dialog(this);
        dialog.exec();
    });
    AboutItem = makeAction(this, QStringLiteral("About Quillory"));
    AboutItem->setMenuRole(QAction::AboutRole);
    connect(AboutItem, &QAction::triggered, this,
            [this] { QMessageBox::about(this, QStringLiteral("About Quillory"), AboutText()); });
    AboutQtItem = makeAction(this, QStringLiteral("About Qt"));
    AboutQtItem->setMenuRole(QAction::AboutQtRole);
    connect(AboutQtItem, &QAction::triggered, this, [this] { QMessageBox::aboutQt(this); });
    GuideItem = makeAction(this, QStringLiteral("User Guide"));
    GuideItem->setShortcut(QKeySequence(Qt::Key_F1));
    connect(GuideItem, &QAction::triggered, this, [this] { ShowUserGuide(); });

    Undo1 = makeButton(this, QStringLiteral("Undo"), 15);
    Redo1 = makeButton(this, QStringLiteral("Redo"), 16);

    ButtonPaint = makeButton(this, QStringLiteral("Paint"), 4);
    ButtonSel = makeButton(this, QStringLiteral("Selection"), 5);
    ButtonLetters = makeButton(this, QStringLiteral("Letters"), -1);
    ButtonLetters->setIcon(QIcon(QStringLiteral(":/icons/letters.png")));
    // The longer texts are for the View menu. The tips set by makeButton stay as they were, so the
    // button says "Paint" and the menu "Paint mode".
    ButtonPaint->setText(QStringLiteral("Paint mode"));
    ButtonSel->setText(QStringLiteral("Selection mode"));
    ButtonLetters->setText(QStringLiteral("Letters mode"));
    auto* mode = new QActionGroup(this);
    mode->setExclusive(true);
    for (QAction* a : {ButtonPaint, ButtonSel, ButtonLetters}) {
        a->setCheckable(true);
        mode->addAction(a);
    }
    // Checked before the toggled signals are connected further down, so this first tick does not
    // call Tools->setMode.
    ButtonPaint->setChecked(true);
    // These are second names for the same objects. Showlines1 is the paint mode action; the action
    // that shows or hides the grid lines is Showlines2.
    Showlines1 = ButtonPaint;
    Selectionmode1 = ButtonSel;
    Lettersmode1 = ButtonLetters;

    ToolButton3 = makeButton(this, QStringLiteral("Easy"), 17);
    ToolButton5 = makeButton(this, QStringLiteral("Normal"), 18);
    ToolButton6 = makeButton(this, QStringLiteral("Hard"), 19);
    // The data is the method number that the shared handler passes to Fill->Run, so a new fill
    // button needs only its own number and a place in that handler's loop.
    ToolButton3->setData(1);
    ToolButton5->setData(2);
    ToolButton6->setData(3);
    ButtonSmart = makeButton(this, QStringLiteral("Smart"), -1);
    ButtonSmart->setIcon(QIcon(QStringLiteral(":/icons/smart.png")));
    ButtonSmart->setData(MethodSmart);

    ButtonSetka = makeButton(this, QStringLiteral("Show lines"), 6);
    ButtonSetka->setCheckable(true);
    Showlines2 = ButtonSetka;
    BlackSquares1 = makeAction(this, QStringLiteral("Black squares to the edge"));
    BlackSquares1->setCheckable(true);
    CircleCells1 = makeAction(this, QStringLiteral("Circle"));
    ShadeCells1 = makeAction(this, QStringLiteral("Shade"));
    EnterRebus1 = makeAction(this, QStringLiteral("Enter rebus..."));

    ButtonClear = makeButton(this, QStringLiteral("Clear"), 7);
    ButtonCut = makeButton(this, QStringLiteral("Cut"), 8);
    ButtonCopy = makeButton(this, QStringLiteral("Copy"), 9);
    ButtonPaste = makeButton(this, QStringLiteral("Paste"), 10);
    ButtonFlipH = makeButton(this, QStringLiteral("Flip horizontal"), 11);
    ButtonFlipV = makeButton(this, QStringLiteral("Flip vertical"), 12);
    ButtonRotR = makeButton(this, QStringLiteral("+90° rotation"), 13);
    ButtonRotL = makeButton(this, QStringLiteral("-90° rotation"), 14);
    ButtonMir = makeButton(this, QStringLiteral("Mirror..."), -1);
    ButtonMir->setIcon(QIcon(QStringLiteral(":/icons/mirror.png")));
    Clear1 = ButtonClear;
    Cut1 = ButtonCut;
    Copy1 = ButtonCopy;
    Paste1 = ButtonPaste;
    Fliphorizontal1 = ButtonFlipH;
    Flipvertical1 = ButtonFlipV;
    N901 = ButtonRotR;
    N90rotation1 = ButtonRotL;
    Mirror1 = ButtonMir;

    // Spelled out rather than taken from the platform's standard keys, so
    // that every desktop shows the same ones.
    const struct {
        QAction* action;
        // A list, because a command may have more than one key: Redo answers to both Ctrl+Shift+Z
        // and Ctrl+Y.
        QList<QKeySequence> keys;
    } shortcuts[] = {
        {NewItem, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {OpenItem, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {SaveItem, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {SaveAsItem, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {ExitItem, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {Undo1, {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {Redo1, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {Cut1, {QKeySequence(Qt::CTRL | Qt::Key_X)}},
        {Copy1, {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {Paste1, {QKeySequence(Qt::CTRL | Qt::Key_V)}},
        {Clear1, {QKeySequence(Qt::Key_Delete)}},
    };
    for (const auto& s : shortcuts)
        s.action->setShortcuts(s.keys);

    SymmetryGroup = new QActionGroup(this);
    SymmetryGroup->setExclusive(true);
    const struct {
        Symmetry value;
        const char* text;
    } symmetries[] = {{Symmetry::None, "None"}, {Symmetry::Rotate180, "180° rotation"},
                      {Symmetry::LeftRight, "Left-right"}, {Symmetry::TopBottom, "Top-bottom"}};
    for (const auto& sym : symmetries) {
        // The actions belong to the group, which also lists them for the View menu. The text goes
        // through fromUtf8 because of the degree sign.
        QAction* a = makeAction(SymmetryGroup, QString::fromUtf8(sym.text));
        a->setCheckable(true);
        // The enum value as an int is the link back: SetPaintSymmetry finds the item to tick by
        // it, and the group's handler reads the choice from it.
        a->setData(static_cast<int>(sym.value));
        SymmetryGroup->addAction(a);
    }
    // Has to follow the loop, since it looks for the matching item among the group's actions.
    SetPaintSymmetry(static_cast<int>(StoredSymmetry()));

    UndoGroup = new QUndoGroup(this);
    // The group's signals come only when the state changes, so the starting state, with nothing to
    // undo or redo, has to be set by hand.
    Undo1->setEnabled(false);
    Redo1->setEnabled(false);
    // QUndoGroup forwards the state of whichever stack is active, so these connections hold for
    // every grid window; FollowWindow only switches the stack.
    connect(UndoGroup, &QUndoGroup::canUndoChanged, Undo1, &QAction::setEnabled);
    connect(UndoGroup, &QUndoGroup::canRedoChanged, Redo1, &QAction::setEnabled);
    connect(Undo1, &QAction::triggered, UndoGroup, &QUndoGroup::undo);
    connect(Redo1, &QAction::triggered, UndoGroup, &QUndoGroup::redo);
    // Every edit moves the active stack: the counts follow it too.
    connect(UndoGroup, &QUndoGroup::indexChanged, this, [this] { GridEdited(); });

    connect(ToolButton1, &QAction::triggered, this, [this] { ToolButton1Click(); });
    connect(ButtonOpen, &QAction::triggered, Files, &FileCommands::Open);
    connect(ButtonSave, &QAction::triggered, this, [this] { Files->Save(false); });
    connect(SaveAsItem, &QAction::triggered, this, [this] { Files->Save(true); });
    connect(PropertiesItem, &QAction::triggered, this, [this] {
        TFormCros* W = ActiveCros();
        if (!W)
            return;
        PropertiesDialog dialog(W->Document->info(), this);
        // Accepting the dialog without a change pushes nothing, so it neither adds an undo step
        // nor marks the grid as modified.
        if (dialog.exec() == QDialog::Accepted && dialog.info() != W->Document->info())
            W->Document->push(new PropertiesCommand(W->Document, dialog.info()));
    });
    connect(ExitItem, &QAction::triggered, this, [this] { ExitItemClick(); });
    // Wires an action to a free function that takes the parent, the window, its info and its
    // entries. The active window is looked up at the click, and without one nothing happens.
    const auto publish = [this](QAction* a, auto command) {
        connect(a, &QAction::triggered, this, [this, command] {
            if (TFormCros* W = ActiveCros())
                command(this, *W, W->Document->info(), W->Document->entries());
        });
    };
    connect(ExportItem, &QAction::triggered, this, [this] {
        TFormCros* W = ActiveCros();
        if (!W)
            return;
        // A file of its own, or the one it was imported from: the export goes beside it.
        const QString file = !W->ImportedFrom.isEmpty() ? W->ImportedFrom
                             : QFileInfo(W->Title).isFile() ? W->Title : QString();
        // The title counts only when it names an existing file. A grid that was neither saved nor
        // imported therefore passes an empty name.
        ExportCommand(this, *W, W->Document->info(), W->Document->entries(), file);
    });
    publish(PrintItem, PrintCommand);
    publish(PrintPreviewItem, PrintPreviewCommand);
    connect(ButtonResize, &QAction::triggered, this, [this] { ButtonResizeClick(); });
    const std::pair<QAction*, EditMode> modes[] = {
        {ButtonPaint, EditMode::Paint}, {ButtonSel, EditMode::Selection}, {ButtonLetters, EditMode::Letters}};
    for (const auto& [a, m] : modes) {
        // A copy, because C++17 lambdas cannot capture a structured binding.
        const EditMode mode = m;
        // The toggled signal fires for clicks and for setChecked alike. In the exclusive group one
        // button goes off as another goes on; only the one going on sets the mode, so each switch
        // reaches Tools once.
        connect(a, &QAction::toggled, this, [this, mode](bool on) {
            if (on)
                Tools->setMode(mode);
        });
        // The triggered signal comes only from the user's choice, so the click handling and the
        // refresh of the tool bars do not run when the mode is changed from code.
        connect(a, &QAction::triggered, this, [this] {
            ButtonPaintClick();
            ActiveFormChange();
        });
    }
    // The way back: a mode set elsewhere moves the tick. This does not loop with the toggled
    // handler, because setChecked on an action that is already checked emits nothing.
    connect(Tools, &ToolManager::modeChanged, this, [this](EditMode mode) {
        QAction* a = mode == EditMode::Letters ? ButtonLetters : mode == EditMode::Selection ? ButtonSel : ButtonPaint;
        a->setChecked(true);
    });
    for (QAction* a : {ToolButton3, ToolButton5, ToolButton6, ButtonSmart})
        connect(a, &QAction::triggered, this, [this, a] { Fill->Run(a->data().toInt()); });
    connect(ButtonSetka, &QAction::triggered, this, [this] { ButtonSetkaClick(); });
    connect(BlackSquares1, &QAction::triggered, this, [this](bool on) {
        BlackSquaresClick(on);
        // The check shows what the window does, whatever the click made of it.
        TFormCros* W = ActiveCros();
        BlackSquares1->setChecked(W && W->BlackSquares);
    });
    connect(CircleCells1, &QAction::triggered, this, [this] {
        if (TFormCros* W = ActiveCros())
            W->ToggleCellMark(MarkCircle);
    });
    connect(ShadeCells1, &QAction::triggered, this, [this] {
        if (TFormCros* W = ActiveCros())
            W->ToggleCellMark(MarkShade);
    });
    connect(EnterRebus1, &QAction::triggered, this, [this] {
        if (TFormCros* W = ActiveCros())
            W->EnterRebus();
    });
    connect(ButtonClear, &QAction::triggered, this, [this] { ButtonClearClick(); });
    connect(ButtonCut, &QAction::triggered, this, [this] { CutClick(); });
    connect(ButtonCopy, &QAction::triggered, this, [this] { CopyClick(); });
    connect(ButtonPaste, &QAction::triggered, this, [this] { PasteClick(); });
    connect(ButtonFlipH, &QAction::triggered, this, [this] { FlipClick(true); });
    connect(ButtonFlipV, &QAction::triggered, this, [this] { FlipClick(false); });
    connect(ButtonRotR, &QAction::triggered, this, [this] { RotateClick(true); });
    connect(ButtonRotL, &QAction::triggered, this, [this] { RotateClick(false); });
    connect(ButtonMir, &QAction::triggered, this, [this] { MirrorClick(); });
    // Only a user's choice gets here, since setChecked does not emit triggered. Restoring the
    // symmetry at start-up thus does not write the setting again.
    connect(SymmetryGroup, &QActionGroup::triggered, this, [this](QAction* a) {
        SetPaintSymmetry(a->data().toInt());
        // The name is taken from Tools after the change, so the setting records the symmetry in
        // force, in the form that StoredSymmetry reads.
        TFormStorage::OpenSettings()->setValue(SymmetryKey, QLatin1String(SymmetryName(Tools->symmetry())));
    });
}

void TFormMain::CreateMenus()
{
    FileMenu = menuBar()->addMenu(QStringLiteral("File"));
    FileMenu->addAction(NewItem);
    FileMenu->addAction(CreateNewFromTemplateAction(this, *Documents));
    FileMenu->addAction(OpenItem);
    RecentMenu = FileMenu->addMenu(QStringLiteral("Open Recent"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // Menus hide tool tips by default. They are needed here because an item shows the bare file
    // name and only its tip gives the full path.
    RecentMenu->setToolTipsVisible(true);
    for (QAction* a : RecentFileActs)
        RecentMenu->addAction(a);
    RecentMenu->addSeparator();
    RecentMenu->addAction(ClearRecentItem);
    // Run here and not in CreateActions, because it also enables or disables the submenu, which
    // must exist first.
    UpdateRecentFileActions();
    FileMenu->addAction(SaveItem);
    FileMenu->addAction(SaveAsItem);
    FileMenu->addAction(PropertiesItem);
    FileMenu->addSeparator();
    FileMenu->addAction(ExportItem);
    FileMenu->addAction(PrintItem);
    FileMenu->addAction(PrintPreviewItem);
    FileMenu->addSeparator();
    FileMenu->addAction(ExitItem);

    EditMenu = menuBar()->addMenu(QStringLiteral("Edit"));
    EditMenu->addAction(Undo1);
    EditMenu->addAction(Redo1);
    EditMenu->addSeparator();
    EditMenu->addAction(Cut1);
    EditMenu->addAction(Copy1);
    EditMenu->addAction(Paste1);
    EditMenu->addAction(Clear1);
    EditMenu->addSeparator();
    EditMenu->addAction(Fliphorizontal1);
    EditMenu->addAction(Flipvertical1);
    EditMenu->addAction(N901);
    EditMenu->addAction(N90rotation1);
    EditMenu->addAction(Mirror1);
    EditMenu->addSeparator();
    EditMenu->addAction(CircleCells1);
    EditMenu->addAction(ShadeCells1);
    EditMenu->addAction(EnterRebus1);
    EditMenu->addSeparator();
    EditMenu->addAction(ButtonResize);

    View1 = menuBar()->addMenu(QStringLiteral("View"));
    View1->addAction(Showlines1);
    View1->addAction(Selectionmode1);
    View1->addAction(Lettersmode1);
    View1->addSeparator();
    View1->addAction(Showlines2);
    View1->addAction(BlackSquares1);
    QMenu* symmetry = View1->addMenu(QStringLiteral("Symmetry"));
    symmetry->setObjectName(QStringLiteral("SymmetryMenu"));
    symmetry->addActions(SymmetryGroup->actions());
    // Refreshes the ticks and enabled states each time the menu opens, in case a window's settings
    // changed without a signal this frame follows.
    connect(View1, &QMenu::aboutToShow, this, [this] { ActiveFormChange(); });

    SettingsMenu = menuBar()->addMenu(QStringLiteral("Settings"));
    SettingsMenu->addAction(DictionaryItem);

    HelpMenu = menuBar()->addMenu(QStringLiteral("Help"));
    HelpMenu->addAction(GuideItem);
    HelpMenu->addSeparator();
    HelpMenu->addAction(AboutItem);
    HelpMenu->addAction(AboutQtItem);
}

void TFormMain::CreateToolBars()
{
    // The control bar is a frame of its own so that its bars can be moved
    // about within it and its height is that of the bars.
    auto* bar = new QMainWindow;
    // A QMainWindow is a top-level window by default; this flag lets it sit in the central column
    // like any other widget.
    bar->setWindowFlags(Qt::Widget);
    bar->setObjectName(QStringLiteral("CB"));
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    // Fixed in height, so the MDI area below, which has the stretch, gets all the spare room.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    CB = bar;

    ToolBar1 = makeToolBar(QStringLiteral("Основная"), QStringLiteral("ToolBar1"));
    ToolBar1->addAction(ToolButton1);
    ToolBar1->addAction(ButtonOpen);
    ToolBar1->addAction(ButtonSave);
    ToolBar1->addAction(ButtonResize);
    ToolBar1->addSeparator();
    ToolBar1->addAction(Undo1);
    ToolBar1->addAction(Redo1);

    TBEdit = makeToolBar(QStringLiteral("Заполнение"), QStringLiteral("TBEdit"));
    TBEdit->addAction(ButtonPaint);
    TBEdit->addAction(ButtonSel);
    TBEdit->addAction(ButtonLetters);
    TBEdit->addSeparator();
    TBEdit->addAction(ToolButton3);
    TBEdit->addAction(ToolButton5);
    TBEdit->addAction(ToolButton6);
    TBEdit->addAction(ButtonSmart);

    TBVid = makeToolBar(QStringLiteral("TBVid"), QStringLiteral("TBVid"));
    TBVid->addAction(ButtonSetka);
    Mas = new TSpinEdit(MinCellSize, MaxCellSize);
    Mas->setObjectName(QStringLiteral("Mas"));
    Mas->setToolTip(QStringLiteral("Size of cell"));
    Mas->setFixedSize(42, 22);
    // Set before the Change signal is connected, so MasChange does not run while the frame is
    // still being built.
    Mas->SetValue(DefaultCellHeight);
    TBVid->addWidget(Mas);
    connect(Mas, &TSpinEdit::Change, this, [this] { MasChange(); });

    TBSel = makeToolBar(QStringLiteral("Заполнение"), QStringLiteral("TBSel"));
    TBSel->addAction(ButtonClear);
    TBSel->addSeparator();
    TBSel->addAction(ButtonCut);
    TBSel->addAction(ButtonCopy);
    TBSel->addAction(ButtonPaste);
    TBSel->addSeparator();
    TBSel->addAction(ButtonFlipH);
    TBSel->addAction(ButtonFlipV);
    TBSel->addAction(ButtonRotR);
    TBSel->addAction(ButtonRotL);
    TBSel->addAction(ButtonMir);

    // Top area only: a bar can be moved along and between the rows of the control bar, but not
    // docked at its sides or bottom.
    for (QToolBar* t : {ToolBar1, TBEdit, TBVid, TBSel}) {
        t->setAllowedAreas(Qt::TopToolBarArea);
        bar->addToolBar(Qt::TopToolBarArea, t);
    }
    // These three work on a grid, so they stay hidden until ActiveFormChange finds a window.
    // ToolBar1 stays, since New and Open need no grid.
    TBEdit->hide();
    TBVid->hide();
    TBSel->hide();
}

// Two passes, rows and then columns, because a cell can belong to one word in each direction.
// Blocked cells are counted in the row pass only, or each would count twice.
GridCounts CountGrid(const Grid& g)
{
    // A word is a run of two or more letter cells, across or down. A cell
    // is told by its number, as the drawing and the numbering tell it.
    GridCounts counts;
    for (int y = 0; y < g.RowCount; ++y) {
        int run = 0;
        // Goes one step past the last column, so that a run reaching the edge is closed by the
        // same code as one ended by a block. For cell numbers 1 2 0 3 4, x = 2 adds a blocked cell
        // and a word, and x = 5 adds the second word and no blocked cell.
        for (int x = 0; x <= g.ColCount; ++x) {
            // The range test must stay first: at x = ColCount there is no cell to read.
            if (x < g.ColCount && g.Get(x, y) != 0) {
                ++run;
                continue;
            }
            if (x < g.ColCount)
                ++counts.Blocked;
            // A run of one is a lone letter and a run of zero is the gap between two adjacent
            // blocks; neither adds a word.
            counts.Words += run >= 2 ? 1 : 0;
            run = 0;
        }
    }
    for (int x = 0; x < g.ColCount; ++x) {
        int run = 0;
        // The same extra step past the edge, here for words that end in the bottom row.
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

void TFormMain::CreateStatusBar()
{
    SB = statusBar();
    const auto panel = [this](const char* name) {
        auto* label = new QLabel;
        label->setObjectName(QLatin1String(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(60);
        // The status bar takes ownership of the label and lines the panels up from the left in the
        // order of the calls below.
        SB->addWidget(label);
        return label;
    };
    SizePanel = panel("SizePanel");
    WordsPanel = panel("WordsPanel");
    BlockedPanel = panel("BlockedPanel");
    LettersPanel = panel("LettersPanel");
}

// Counts the whole grid anew on every call, and a cursor move is enough to cause one, so anything
// added here should stay cheap.
void TFormMain::UpdateStatus()
{
    TFormCros* W = ActiveCros();
    for (QLabel* p : {SizePanel, WordsPanel, BlockedPanel})
        p->setVisible(W != nullptr);
    if (!W) {
        for (QLabel* p : {SizePanel, WordsPanel, BlockedPanel, LettersPanel})
            p->clear();
        // Hidden apart from the others, because with a window open it depends on the edit mode and
        // not on the window alone.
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

void TFormMain::FormCreate()
{
    // The connection is kept so that FormClose can cut it before the grid windows go.
    activeFormChanged_ = connect(Documents, &DocumentManager::activeChanged, this, [this] { ActiveFormChange(); });
    // Called once by hand, as no activeChanged signal has come yet; it puts the commands into the
    // state for no window.
    ActiveFormChange();
    // Last, because it may show message boxes, and the window has to be complete while they are
    // open.
    LoadStartWords();
}

// Text that is not a number gives DefaultMinimumScore, while a number out of range is pulled in:
// -5 becomes 0.
int TFormMain::MinimumScore()
{
    const auto s = TFormStorage::OpenSettings();
    bool ok = false;
    const int v = s->value(TFormStorage::Section + QStringLiteral("/MinimumScore"), DefaultMinimumScore).toInt(&ok);
    return ok ? std::clamp(v, 0, MaxWordScore) : DefaultMinimumScore;
}

// Besides storing the score, puts it into the loaded lists and rebuilds the fill words, so it
// takes effect without a LoadWords call.
void TFormMain::StoreMinimumScore(int score)
{
    const auto s = TFormStorage::OpenSettings();
    s->setValue(TFormStorage::Section + QStringLiteral("/MinimumScore"), std::clamp(score, 0, MaxWordScore));
    LoadedWordLists().MinimumScore = std::clamp(score, 0, MaxWordScore);
    RebuildFillWords();
}

std::vector<ListSource> TFormMain::AddedLists()
{
    const auto s = TFormStorage::OpenSettings();
    std::vector<ListSource> out;
    // "on|score|path" a list.
    for (const QString& item : s->value(TFormStorage::Section + QStringLiteral("/WordLists")).toStringList()) {
        // The path comes last and may hold the separator itself, so everything after the second
        // bar is joined again. "0|40|/w/a|b.txt" splits into four parts and gives a disabled list,
        // score 40, path "/w/a|b.txt".
        const QStringList parts = item.split(QLatin1Char('|'));
        // An entry with fewer than three parts has no path and is passed over; the rest are still
        // read.
        if (parts.size() < 3)
            continue;
        ListSource l;
        l.Enabled = parts[0] == QLatin1String("1");
        // A score that is not a number reads as 0, and one out of range is clamped.
        l.DefaultScore = std::clamp(parts[1].toInt(), 0, MaxWordScore);
        l.Path = QFile::encodeName(parts.mid(2).join(QLatin1Char('|'))).toStdString();
        out.push_back(l);
    }
    return out;
}

// Writes the form that AddedLists reads and keeps the order, which LoadWords follows when it
// stacks the sources. The words in memory are unchanged until the next load.
void TFormMain::StoreAddedLists(const std::vector<ListSource>& lists)
{
    QStringList items;
    // The path goes in with the last arg call, so a percent sign followed by a digit in a file
    // name is not taken for a placeholder.
    for (const ListSource& l : lists)
        items << QStringLiteral("%1|%2|%3")
                     .arg(l.Enabled ? 1 : 0)
                     .arg(l.DefaultScore)
                     .arg(QFile::decodeName(QByteArray::fromStdString(l.Path)));
    const auto s = TFormStorage::OpenSettings();
    s->setValue(TFormStorage::Section + QStringLiteral("/WordLists"), items);
}

void TFormMain::ReloadWords()
{
    // With no dictionary in use there is nothing to load again; the stored lists are read at the
    // next load anyway.
    if (DictionaryInUse.isEmpty())
        return;
    QString why;
    // A copy is needed: LoadWords takes its path by reference and clears DictionaryInUse first,
    // which would empty the very path it was given.
    const QString path = DictionaryInUse;
    if (!LoadWords(path, why, false, BundledInUse))
        platform::ShowMessage(this, QStringLiteral("Could not load the word lists again: %1").arg(why), ProgramTitle,
                              platform::MsgIcon::Error);
}

// Empty when the user has chosen no dictionary, which sends LoadStartWords to the default one.
QString TFormMain::ChosenDictionary()
{
    const auto s = TFormStorage::OpenSettings();
    return s->value(TFormStorage::Section + QLatin1Char('/') + TFormStorage::DictionaryKey).toString();
}

namespace {
void StoreChosenDictionary(const QString& path)
{
    const auto s = TFormStorage::OpenSettings();
    const QString key = TFormStorage::Section + QLatin1Char('/') + TFormStorage::DictionaryKey;
    // The key is removed rather than stored empty, so going back to the default leaves no trace of
    // a choice.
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

// Returns an empty path on failure and sets why only then, so callers test the path and not the
// message. A file named explicitly is returned without a check that it exists; LoadWords finds
// that out.
QString TFormMain::DefaultDictionary(QString& why) const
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

// Tries the user's choice first and then the default. Each failure is reported, but none stops the
// program: it runs on without words.
void TFormMain::LoadStartWords()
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
    // The bundled scored list joins only when the dictionary was found by the search, not when a
    // file was named explicitly.
    if (!LoadWords(path, why, false, DictionaryFile == QLatin1String(DictionaryFileName)))
        platform::ShowMessage(this,
                              why + QStringLiteral("\n\nDictionary: %1\nQuillory runs on with no words to fill with.")
                                        .arg(Shown(path)),
                              ProgramTitle, platform::MsgIcon::Error);
}

// Loading replaces the words in memory, so a failed switch leaves none. The previous list is
// therefore read again from its file, and the message says which list is in use afterwards.
bool TFormMain::SwitchWords(const QString& path, bool withBundled)
{
    // Both values are taken before the attempt, because LoadWords clears the path at once and the
    // old list must come back with the same bundled setting.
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
        // Quiet, since any skipped lines of this list were already reported when it was first
        // loaded and would only confuse the message below.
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

// The choice is stored only after the list has loaded, so a file that cannot be used never becomes
// the setting for the next start.
bool TFormMain::UseDictionary(const QString& path)
{
    // Made absolute, so the stored choice does not depend on the directory the program is started
    // from.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!SwitchWords(absolute))
        return false;
    StoreChosenDictionary(absolute);
    return true;
}

bool TFormMain::UseDefaultDictionary()
{
    QString why;
    const QString path = DefaultDictionary(why);
    if (path.isEmpty()) {
        // Nothing has been loaded at this point, so the list in use is untouched and the message
        // can say so.
        const QString kept = DictionaryInUse.isEmpty()
                                 ? QString()
                                 : QStringLiteral("\n\nThe word list in use stays %1.").arg(Shown(DictionaryInUse));
        platform::ShowMessage(this, why + kept, ProgramTitle, platform::MsgIcon::Error);
        return false;
    }
    if (!SwitchWords(path, DictionaryFile == QLatin1String(DictionaryFileName)))
        return false;
    // An empty path removes the stored choice, and only once the default list has loaded. After a
    // failure the earlier choice stays in the settings.
    StoreChosenDictionary({});
    return true;
}

// Returns rich text, so the path is escaped: a folder with "<" or "&" in its name would otherwise
// be read as markup.
QString TFormMain::AboutText() const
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

void TFormMain::ShowUserGuide()
{
    // Built at the first call and kept as a child of the frame. Later calls show the same dialog
    // again, so its size and reading position survive.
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
        // The Close button has the reject role and therefore emits rejected, not accepted.
        connect(buttons, &QDialogButtonBox::rejected, Guide, &QDialog::hide);
        auto* column = new QVBoxLayout(Guide);
        column->addWidget(text);
        column->addWidget(buttons);
        Guide->resize(640, 560);
    }
    // Not modal, so the guide can stay open beside the grid. Raising and activating it matters
    // when it is already open behind other windows.
    Guide->show();
    Guide->raise();
    Guide->activateWindow();
}

// Read from the settings on each call; no copy is kept in the window, so each change must be
// stored before the menu is updated.
QStringList TFormMain::RecentFiles() const
{
    return TFormStorage::LoadRecentFiles(MaxRecentFiles);
}

void TFormMain::AddRecentFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    // Removed before it is put in front, so a file used again moves up instead of appearing twice:
    // with a, b, c stored, using c gives c, a, b.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    TFormStorage::StoreRecentFiles(files);
    UpdateRecentFileActions();
}

void TFormMain::RemoveRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    // The path is compared as given, without being made absolute as in AddRecentFile, so it has to
    // match the stored text for an entry to go.
    files.removeAll(path);
    TFormStorage::StoreRecentFiles(files);
    UpdateRecentFileActions();
}

void TFormMain::ClearRecentFiles()
{
    TFormStorage::StoreRecentFiles({});
    UpdateRecentFileActions();
}

void TFormMain::UpdateRecentFileActions()
{
    const QStringList files = RecentFiles();
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction* a = RecentFileActs[static_cast<std::size_t>(i)];
        // Slots beyond the list are hidden and lose their old path, so a shorter list leaves no
        // stale file behind.
        if (i >= files.size()) {
            a->setVisible(false);
            a->setData(QString());
            continue;
        }
        const QString shown = Shown(files[i]);
        QString name = QFileInfo(files[i]).fileName();
        // A single ampersand in a menu text marks an access key and is not shown; doubled, "Q&A"
        // appears as written.
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The ampersand before the number makes the digit the access key, so the first entry reads
        // "1 name" and is chosen with 1.
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        a->setToolTip(shown);
        a->setStatusTip(shown);
        // The stored path unchanged, not the native form shown in the tip, since this is what gets
        // opened and what RemoveRecentFile compares.
        a->setData(files[i]);
        a->setVisible(true);
    }
    RecentMenu->menuAction()->setEnabled(!files.isEmpty());
}

// Stacks the lists in order of precedence, with the dictionary at path last, and loads them
// together. Only a failure of that last one fails the call; the others are reported and left out.
// On false, why is set, the words are cleared and no dictionary is in use.
bool TFormMain::LoadWords(const QString& path, QString& why, bool quiet, bool withBundled)
{
    // Cleared first and set again only at the very end, so every early return leaves it empty.
    DictionaryInUse.clear();
    const QString where = Shown(QFileInfo(path).absoluteFilePath());
    // The personal list first, so that its scores override; the bundled
    // scored list before dic.txt, so that its scores count.
    std::vector<ListSource> sources;
    // A personal list that does not exist yet is normal, so it is left out here rather than
    // reported as a failed load.
    if (const std::string personal = PersonalListPath();
        !personal.empty() && QFileInfo(QFile::decodeName(QByteArray::fromStdString(personal))).isFile())
        sources.push_back({personal, true, DefaultListScore});
    for (const ListSource& l : AddedLists())
        sources.push_back(l);
    // The scored list is optional: if the search does not find it, the load goes on without it and
    // without a message.
    if (withBundled)
        if (const std::string scored = FindDictionary({}, ScoredListFileName).Found; !scored.empty())
            sources.push_back({scored, true, DefaultListScore});
    // Must stay the last source, because the checks below take loads.back() for the main
    // dictionary.
    sources.push_back({QFile::encodeName(path).toStdString(), true, DefaultListScore});
    // Set before the load, so that the lists are read with the stored limit already in place.
    LoadedWordLists().MinimumScore = MinimumScore();
    LoadReport report;
    const std::vector<ListLoad> loads = LoadWordLists(sources, &report);
    if (!loads.back().Error.empty()) {
        ClearDictionary();
        why = QString::fromLocal8Bit(loads.back().Error.c_str());
        // Callers put more text after the reason, so it has to end as a sentence.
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
    // An emptied report silences both messages about skipped lines. The check for an empty
    // dictionary further down uses the list's own report and still works.
    if (quiet)
        report = {};
    if (report.BadScores > 0) {
        // Only the wording depends on the count; the message adds "skipped" after it, which is why
        // each form ends in "it was" or "they were".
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
    // A readable file without a single entry counts as a failure, even if other lists brought
    // words; those are cleared too, so that no fill runs on a dictionary reported as unusable.
    if (loads.back().Report.Entries == 0) {
        ClearDictionary();
        why = QStringLiteral("It holds no words; each line is \"WORD / definition\", \"WORD;SCORE\" or a word alone.");
        return false;
    }
    DictionaryInUse = QFileInfo(path).absoluteFilePath();
    // Remembered so that ReloadWords and a failed SwitchWords can load the same combination again.
    BundledInUse = withBundled;
    return true;
}

// Runs both from closeEvent and from the destructor. A connection already cut tests as false, so
// the second call does nothing.
void TFormMain::FormClose()
{
    if (activeFormChanged_)
        disconnect(activeFormChanged_);
}

TFormCros* TFormMain::ActiveCros() const
{
    // Null both when no grid window is active and before Documents has been created, so callers
    // need only one test.
    return Documents ? Documents->active() : nullptr;
}

TFormCros* TFormMain::NewCros(const QString& path)
{
    return Documents->create(path);
}

// Sets every command from the active grid window, and listens to that
// window alone from now on.
void TFormMain::ActiveFormChange()
{
    TFormCros* W = ActiveCros();
    // First of all, so that undo, redo and the signals already belong to the new window when the
    // commands are set.
    FollowWindow(W);
    const bool has = W != nullptr;
    // These need only a window. Clear, Cut and Copy also need a selection and are set at the end
    // by SetSelectionCommands.
    for (QAction* a : {ButtonSave, SaveAsItem, ButtonResize, ButtonPaste, ButtonFlipH, ButtonFlipV, ButtonRotR,
                       ButtonRotL, ButtonMir, BlackSquares1, CircleCells1, ShadeCells1, EnterRebus1})
        a->setEnabled(has);
    for (QAction* a : {ExportItem, PrintItem, PrintPreviewItem})
        a->setEnabled(has);
    PropertiesItem->setEnabled(has);
    Clues->setWindow(W);
    TBEdit->setVisible(has);
    TBVid->setVisible(has);
    // The selection bar needs both a window and selection mode, which is why the mode buttons call
    // this method after a click.
    TBSel->setVisible(has && ButtonSel->isChecked());
    if (W) {
        // ButtonSetka is connected by its triggered signal, so setting the tick here does not run
        // its click handler and change the window.
        ButtonSetka->setChecked(W->ShowLines);
        BlackSquares1->setChecked(W->BlackSquares);
        Mas->SetValue(W->CellHeight);
    } else {
        BlackSquares1->setChecked(false);
    }
    // MasChange has run in between; the window may be gone.
    W = ActiveCros();
    SetSelectionCommands(W && W->SelActive);
    UpdateStatus();
}

int TFormMain::PaintSymmetry() const
{
    return static_cast<int>(Tools->symmetry());
}

// Sets Tools and the menu tick together. A value that matches no item still reaches Tools but
// leaves the ticks as they were.
void TFormMain::SetPaintSymmetry(int symmetry)
{
    Tools->setSymmetry(static_cast<Symmetry>(symmetry));
    for (QAction* a : SymmetryGroup->actions())
        if (a->data().toInt() == symmetry)
            a->setChecked(true);
}

// Reached from the undo group and from the document's own signal, so one edit may run it twice.
// That does no harm, as it only reads the state again.
void TFormMain::GridEdited()
{
    TFormCros* W = ActiveCros();
    BlackSquares1->setChecked(W && W->BlackSquares);
    UpdateStatus();
}

void TFormMain::SetSelectionCommands(bool present)
{
    // A disabled action's shortcut does not fire either, so the plain Delete key clears nothing
    // while there is no selection.
    for (QAction* a : {ButtonClear, ButtonCut, ButtonCopy})
        a->setEnabled(present);
}

void TFormMain::FollowWindow(TFormCros* W)
{
    // ActiveFormChange also runs for the same window, for example when the View menu opens.
    // Without this return the signals would be connected again each time.
    if (W == followed_)
        return;
    for (const QMetaObject::Connection& c : followConnections_)
        disconnect(c);
    // Emptied even when no new window follows, so the next switch does not go through old
    // connections.
    followConnections_.clear();
    followed_ = W;
    if (!W) {
        // Without an active stack the group reports that nothing can be undone or redone, which
        // disables both actions.
        UndoGroup->setActiveStack(nullptr);
        return;
    }
    // A stack must belong to the group before it can be made active. Adding one that is already
    // there changes nothing, so returning to an earlier window is fine.
    UndoGroup->addStack(W->Document->undoStack());
    UndoGroup->setActiveStack(W->Document->undoStack());
    followConnections_ = {
        connect(W->Document, &GridDocument::selectionChanged, this, [this](bool present) { SetSelectionCommands(present); }),
        connect(W->Document, &GridDocument::gridChanged, this, [this] { GridEdited(); }),
        connect(W, &TFormCros::cursorChanged, this, [this] { UpdateStatus(); }),
    };
}

void TFormMain::ToolButton1Click()
{
    NewCros();
}

void TFormMain::ExitItemClick()
{
    close();
}

void TFormMain::setVisible(bool visible)
{
    // The stored placement applies before the window first appears.
    if (visible && !placementRestored_) {
        // Set before the call, so that a nested setVisible cannot restore a second time. Later
        // hiding and showing keeps the place the user gave the window.
        placementRestored_ = true;
        FormStorage1->RestorePlacement();
    }
    QMainWindow::setVisible(visible);
}

void TFormMain::closeEvent(QCloseEvent* e)
{
    // While a fill runs the close is never accepted here. The search is asked to stop, and the
    // fill command closes the frame again afterwards, which then takes the path below.
    if (Fill->Filling) {
        // Asked at once, while the search goes on, so that a Cancel leaves
        // the fill running; a second close waits with the first one's answers.
        if (!Fill->CloseAfterFill && !AskBeforeClose(true)) {
            e->ignore();
            return;
        }
        // The fill command runs below this handler and closes the frame
        // once the search has returned, with the fill's result in the grid.
        Fill->CloseAfterFill = true;
        Fill->RequestStop();
        e->ignore();
        return;
    }
    if (!AskBeforeClose(false)) {
        e->ignore();
        return;
    }
    // Only after the questions, so a cancelled close stores nothing, and while the window still
    // has its place on the screen.
    FormStorage1->SavePlacement(false);
    // From here on the grid windows go with the frame, and their going must no longer refresh the
    // commands.
    FormClose();
    e->accept();
}

// Every grid with unsaved work is asked about before anything closes: a
// Cancel keeps all windows as they are, those already answered included.
// The windows themselves go with the frame, not one by one. During a fill
// the grid being filled counts as changed, and the answers are only taken:
// the saving waits for the close that follows the search.
bool TFormMain::AskBeforeClose(bool duringFill)
{
    // The grid being filled may still be unmodified while the search works, so it is named here in
    // order to be asked about all the same.
    const TFormCros* filled = duringFill ? ActiveCros() : nullptr;
    // QPointer turns null when a window is destroyed, so an answer given for a closed window
    // cannot match another one later made at the same address.
    std::vector<std::pair<QPointer<TFormCros>, platform::Answer>> answers;
    // The swap empties closeAnswers_, so answers taken during a fill serve one close only and
    // cannot decide a later one.
    answers.swap(closeAnswers_);
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        auto* W = qobject_cast<TFormCros*>(sub->widget());
        if (!W)
            continue;
        const auto known = std::find_if(answers.begin(), answers.end(), [W](const auto& a) { return a.first == W; });
        if (known != answers.end()) {
            // A save that fails or is given up stops the close. For example, if A was answered
            // with save and B with discard during the fill, the next close saves A, passes over B
            // and asks about neither.
            if (known->second == platform::Answer::Save && !Files->SaveBeforeClose(W))
                return false;
            continue;
        }
        if (!W->Document->isModified() && W != filled)
            continue;
        if (duringFill) {
            const platform::Answer answer = Files->AskSaveChanges(W);
            if (answer == platform::Answer::Cancel) {
                // A Cancel drops the answers already given, so the next attempt asks about every
                // grid again.
                closeAnswers_.clear();
                return false;
            }
            closeAnswers_.emplace_back(W, answer);
            continue;
        }
        // Brought to the front, so the user sees which grid the question is about.
        MdiArea->setActiveSubWindow(sub);
        if (!Files->MaybeSave(W))
            return false;
    }
    return true;
}

// The result is not shown yet; that is left to the caller, which also has to hand it to
// DestroyForms in the end.
TFormMain* CreateForms()
{
    auto* main = new TFormMain;
    // Not children of the frame: the fill command disables the frame while
    // the progress window must stay usable.
    FormRes = new TFormRes;
    FormRes->hide();
    FormProg = new TFormProg;
    FormProg->hide();
    return main;
}

void DestroyForms(TFormMain* main)
{
    // The two helper windows have no parent and so must be deleted by hand. Their pointers are set
    // to null before the frame goes, so that nothing run by its destructor finds a dangling one.
    delete FormProg;
    FormProg = nullptr;
    delete FormRes;
    FormRes = nullptr;
    delete main;
}

} // namespace quill
