// The main window: frame, toolbars, menus, command state, start-up and
// shutdown.
#include "shell/UnitMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <exception>

#include "dictionary/UnitWord.h"
#include "document/GridDocument.h"
#include "filler/FillState.h"
#include "filler/SmartFill.h"
#include "filler/gui/UnitRpog.h"
#include "gridwindow/UnitCros.h"
#include "platform/FileDialog.h"
#include "platform/FormStorage.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"
#include "shell/UnitRes.h"

// The pictures are linked from a static library: only a reference keeps
// them in the program. Q_INIT_RESOURCE must be used outside a namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace quill {

TFormMain* FormMain = nullptr;
const QString ProgramTitle = QStringLiteral("Quillory 2.1");
QString DictionaryFile = QStringLiteral("dic.txt");

namespace {
// Image list pictures, by index.
constexpr std::array<const char*, 20> ImageNames = {
    "new", "open", "save", "resize", "paint", "select", "lines", "clear",
    "cut", "copy", "paste", "fliph", "flipv", "rotright", "rotleft",
    "undo", "redo", "easy", "normal", "hard"};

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
    a->setToolTip(hint);
    return a;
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

QIcon TFormMain::ImageListIcon(int index)
{
    if (index < 0 || index >= static_cast<int>(ImageNames.size()))
        return {};
    return QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(ImageNames[index])));
}

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent)
{
    initResources();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(ProgramTitle);
    setGeometry(247, 132, 746, 357);
    setContextMenuPolicy(Qt::NoContextMenu);

    Strings = {QStringLiteral("New crossword")};
    FormStorage1 = new TFormStorage(this);
    OD = new TFileDialog(TFileDialog::Kind::Open, this);
    SDCrosword = new TFileDialog(TFileDialog::Kind::Save, this);

    MdiArea = new QMdiArea;
    MdiArea->setBackground(palette().color(QPalette::Dark));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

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

    FormCreate();
}

TFormMain::~TFormMain()
{
    FormClose();
    if (FormStorage1 && !FormStorage1->Saved())
        FormStorage1->SavePlacement(true);
    delete FormStorage1;
    delete OD;
    delete SDCrosword;
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::CreateActions()
{
    ToolButton1 = makeButton(this, QStringLiteral("New"), 0);
    ButtonOpen = makeButton(this, QStringLiteral("Open..."), 1);
    ButtonSave = makeButton(this, QStringLiteral("Save"), 2);
    ButtonResize = makeButton(this, QStringLiteral("Resize..."), 3);
    ButtonSave->setEnabled(false);
    ButtonResize->setEnabled(false);

    ButtonPaint = makeButton(this, QStringLiteral("Paint"), 4);
    ButtonSel = makeButton(this, QStringLiteral("Selection"), 5);
    auto* mode = new QActionGroup(this);
    mode->setExclusive(true);
    for (QAction* a : {ButtonPaint, ButtonSel}) {
        a->setCheckable(true);
        mode->addAction(a);
    }
    ButtonPaint->setChecked(true);

    ToolButton3 = makeButton(this, QStringLiteral("Easy"), 17);
    ToolButton5 = makeButton(this, QStringLiteral("Normal"), 18);
    ToolButton6 = makeButton(this, QStringLiteral("Hard"), 19);
    ToolButton3->setData(1);
    ToolButton5->setData(2);
    ToolButton6->setData(3);
    ButtonSmart = makeButton(this, QStringLiteral("Smart"), -1);
    ButtonSmart->setIcon(QIcon(QStringLiteral(":/icons/smart.png")));
    ButtonSmart->setData(MethodSmart);

    ButtonSetka = makeButton(this, QStringLiteral("Show lines"), 6);
    ButtonSetka->setCheckable(true);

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

    // New and Open look and act the same in the menu and on the toolbar.
    // Save and Clear do not: the toolbar's are disabled by the command
    // state while the menu's never are, so they are actions of their own.
    NewItem = ToolButton1;
    OpenItem = ButtonOpen;
    SaveItem = makeAction(this, QStringLiteral("Save"), 2);
    SaveAsItem = makeAction(this, QStringLiteral("Save as..."));
    ExitItem = makeAction(this, QStringLiteral("Exit"));

    Undo1 = makeAction(this, QStringLiteral("Undo"), 15);
    Redo1 = makeAction(this, QStringLiteral("Redo"), 16);
    Cut1 = makeAction(this, QStringLiteral("Cut"), 8);
    Copy1 = makeAction(this, QStringLiteral("Copy"), 9);
    Paste1 = makeAction(this, QStringLiteral("Paste"), 10);
    Clear1 = makeAction(this, QStringLiteral("Clear"), 7);
    Flipvertical1 = makeAction(this, QStringLiteral("Flip vertical"), 11);
    Fliphorizontal1 = makeAction(this, QStringLiteral("Flip horizontal"), 12);
    N901 = makeAction(this, QStringLiteral("+90° rotation"), 13);
    N90rotation1 = makeAction(this, QStringLiteral("-90° rotation"), 14);
    Mirror1 = makeAction(this, QStringLiteral("Mirror"));

    // The View menu's checks are fixed: they show, they do not follow.
    Showlines1 = makeAction(this, QStringLiteral("Paint mode"), 4);
    Selectionmode1 = makeAction(this, QStringLiteral("Selection mode"), 5);
    Showlines2 = makeAction(this, QStringLiteral("Show lines"), 6);
    auto* radio = new QActionGroup(this);
    radio->setExclusive(true);
    Showlines1->setCheckable(true);
    Showlines1->setChecked(true);
    radio->addAction(Showlines1);
    Showlines2->setCheckable(true);
    Showlines2->setChecked(true);
    connect(Showlines2, &QAction::toggled, this, [this](bool on) {
        if (!on)
            Showlines2->setChecked(true);
    });

    connect(ToolButton1, &QAction::triggered, this, [this] { ToolButton1Click(); });
    connect(ButtonOpen, &QAction::triggered, this, [this] { ButtonOpenClick(); });
    connect(ButtonSave, &QAction::triggered, this, [this] { ButtonSaveClick(ButtonSave); });
    connect(SaveItem, &QAction::triggered, this, [this] { ButtonSaveClick(SaveItem); });
    connect(SaveAsItem, &QAction::triggered, this, [this] { ButtonSaveClick(SaveAsItem); });
    connect(ButtonResize, &QAction::triggered, this, [this] { ButtonResizeClick(); });
    connect(ButtonPaint, &QAction::triggered, this, [this] { ButtonPaintClick(); });
    connect(ButtonSel, &QAction::triggered, this, [this] { ButtonPaintClick(); });
    for (QAction* a : {ToolButton3, ToolButton5, ToolButton6, ButtonSmart})
        connect(a, &QAction::triggered, this, [this, a] { ToolButton3Click(a); });
    connect(ButtonSetka, &QAction::triggered, this, [this] { ButtonSetkaClick(); });
    connect(ButtonClear, &QAction::triggered, this, [this] { ButtonClearClick(); });
    connect(Clear1, &QAction::triggered, this, [this] { ButtonClearClick(); });
    connect(ExitItem, &QAction::triggered, this, [this] { ExitItemClick(); });
}

void TFormMain::CreateMenus()
{
    FileMenu = menuBar()->addMenu(QStringLiteral("File"));
    FileMenu->addAction(NewItem);
    FileMenu->addAction(OpenItem);
    FileMenu->addAction(SaveItem);
    FileMenu->addAction(SaveAsItem);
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
    EditMenu->addAction(Flipvertical1);
    EditMenu->addAction(Fliphorizontal1);
    EditMenu->addAction(N901);
    EditMenu->addAction(N90rotation1);
    EditMenu->addAction(Mirror1);

    View1 = menuBar()->addMenu(QStringLiteral("View"));
    View1->addAction(Showlines1);
    View1->addAction(Selectionmode1);
    View1->addSeparator();
    View1->addAction(Showlines2);
    connect(View1, &QMenu::aboutToShow, this, [this] { ActiveFormChange(); });
}

void TFormMain::CreateToolBars()
{
    // The control bar is a frame of its own so that its bars can be moved
    // about within it and its height is that of the bars.
    auto* bar = new QMainWindow;
    bar->setWindowFlags(Qt::Widget);
    bar->setObjectName(QStringLiteral("CB"));
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    CB = bar;

    ToolBar1 = makeToolBar(QStringLiteral("Основная"), QStringLiteral("ToolBar1"));
    ToolBar1->addAction(ToolButton1);
    ToolBar1->addAction(ButtonOpen);
    ToolBar1->addAction(ButtonSave);
    ToolBar1->addAction(ButtonResize);

    TBEdit = makeToolBar(QStringLiteral("Заполнение"), QStringLiteral("TBEdit"));
    TBEdit->addAction(ButtonPaint);
    TBEdit->addAction(ButtonSel);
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

    for (QToolBar* t : {ToolBar1, TBEdit, TBVid, TBSel}) {
        t->setAllowedAreas(Qt::TopToolBarArea);
        bar->addToolBar(Qt::TopToolBarArea, t);
    }
    TBEdit->hide();
    TBVid->hide();
    TBSel->hide();
}

void TFormMain::CreateStatusBar()
{
    SB = statusBar();
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel;
        panel->setFixedWidth(50);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        SB->addWidget(panel);
    }
}

void TFormMain::FormCreate()
{
    activeFormChanged_ = connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { ActiveFormChange(); });
    LoadWords();
}

void TFormMain::LoadWords()
{
    if (DictionaryFile.isEmpty())
        return;
    const QString where = QDir::toNativeSeparators(QFileInfo(DictionaryFile).absoluteFilePath());
    LoadReport report;
    try {
        report = LoadDictionaryFrom(QFile::encodeName(DictionaryFile).toStdString());
    } catch (const std::exception& e) {
        QString text = QString::fromLocal8Bit(e.what());
        if (!text.endsWith(QLatin1Char('.')))
            text += QLatin1Char('.');
        text += QStringLiteral("\n\nDictionary: %1\nQuillory runs on with no words to fill with.").arg(where);
        platform::ShowMessage(this, text, ProgramTitle, platform::MsgIcon::Error);
        return;
    }
    if (report.LinesLeftOut > 0) {
        const QString lines = report.LinesLeftOut == 1
                                  ? QStringLiteral("1 line was")
                                  : QStringLiteral("%1 lines were").arg(report.LinesLeftOut);
        platform::ShowMessage(this,
                              QStringLiteral("The dictionary %1 is larger than the dictionary holds: "
                                             "%2 left out. The words that fitted are used.")
                                  .arg(where, lines),
                              ProgramTitle, platform::MsgIcon::Warning);
    }
    // A file of other lines (say, one word a line) would otherwise load
    // nothing or too little without a word said.
    if (report.LinesWithoutSeparator > 0) {
        const QString lines = report.LinesWithoutSeparator == 1
                                  ? QStringLiteral("1 line without \" / \" between word and definition; it was")
                                  : QStringLiteral("%1 lines without \" / \" between word and definition; they were")
                                        .arg(report.LinesWithoutSeparator);
        platform::ShowMessage(this,
                              QStringLiteral("The dictionary %1 has %2 skipped. The first is line %3: \"%4\".")
                                  .arg(where, lines, QString::number(report.FirstWithoutSeparatorLine),
                                       QString::fromUtf8(report.FirstWithoutSeparator)),
                              ProgramTitle, platform::MsgIcon::Warning);
    }
}

void TFormMain::FormClose()
{
    if (activeFormChanged_)
        disconnect(activeFormChanged_);
}

TFormCros* TFormMain::ActiveCros() const
{
    // The current child, not the active one: while a dialog or a message
    // box is active the frame has no active child, yet its child stays.
    QMdiSubWindow* sub = MdiArea ? MdiArea->currentSubWindow() : nullptr;
    return sub ? qobject_cast<TFormCros*>(sub->widget()) : nullptr;
}

void TFormMain::ActiveFormChange()
{
    ButtonSave->setEnabled(ActiveCros() != nullptr);
    ButtonResize->setEnabled(ActiveCros() != nullptr);
    TBEdit->setVisible(ActiveCros() != nullptr);
    TBVid->setVisible(ActiveCros() != nullptr);
    TBSel->setVisible(ActiveCros() != nullptr && ButtonSel->isChecked());
    if (!ActiveCros())
        return;
    ButtonSetka->setChecked(ActiveCros()->ShowLines);
    Mas->SetValue(ActiveCros()->CellHeight);
    // MasChange has run in between; the window may be gone.
    if (TFormCros* W = ActiveCros()) {
        ButtonClear->setEnabled(W->SelActive);
        ButtonCut->setEnabled(W->SelActive);
        ButtonCopy->setEnabled(W->SelActive);
    }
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
        placementRestored_ = true;
        FormStorage1->RestorePlacement();
    }
    QMainWindow::setVisible(visible);
}

void TFormMain::closeEvent(QCloseEvent* e)
{
    if (Filling) {
        // The fill command runs below this handler and closes the frame
        // once the search has returned; the unsaved grids are asked about
        // then, with the fill's result in them. The search's state belongs
        // to its worker: the stop goes through the progress window's link.
        CloseAfterFill = true;
        if (FormProg && FormProg->Link.IsOpen())
            FormProg->Link.RequestStop(StopPressed);
        else
            StopState = StopPressed;
        e->ignore();
        return;
    }
    // Every modified grid is asked about before anything closes: a Cancel
    // keeps all windows as they are, those already answered included. The
    // windows themselves go with the frame, not one by one.
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        auto* W = qobject_cast<TFormCros*>(sub->widget());
        if (!W || !W->Document->isModified())
            continue;
        MdiArea->setActiveSubWindow(sub);
        if (!MaybeSave(W)) {
            e->ignore();
            return;
        }
    }
    FormStorage1->SavePlacement(false);
    FormClose();
    e->accept();
}

void CreateForms()
{
    FormMain = new TFormMain;
    // Not children of the frame: the fill command disables the frame while
    // the progress window must stay usable.
    FormRes = new TFormRes;
    FormRes->hide();
    FormProg = new TFormProg;
    FormProg->hide();
}

void DestroyForms()
{
    delete FormProg;
    FormProg = nullptr;
    delete FormRes;
    FormRes = nullptr;
    delete FormMain;
    FormMain = nullptr;
}

} // namespace quill
