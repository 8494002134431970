// The grid window: creation, title and caption, resize handling, closing.
#include "gridwindow/GridView.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "document/GridDocument.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/Fitting.h"
#include "gridwindow/GridTools.h"
#include "gridwindow/ToolManager.h"

namespace quill {

namespace {
constexpr int DesignWidth = 494;
constexpr int DesignHeight = 425;
constexpr int ScrollStep = 25;
} // namespace

GridView::GridView(DocumentManager* manager, QWidget* parent)
    : GridView(new GridDocument, manager, parent)
{
}

GridView::GridView(GridDocument* document, DocumentManager* manager, QWidget* parent)
    : QWidget(parent), document_(document), grid_(&document->grid()), manager_(manager),
      tools_(manager ? &manager->tools() : new ToolManager(this))
{
    // The window closes with its document.
    if (!document_->parent())
        document_->setParent(this);
    paintTool_ = std::make_unique<PaintTool>(*this);
    selectionTool_ = std::make_unique<SelectionTool>(*this);
    lettersTool_ = std::make_unique<LettersTool>(*this);
    // The document says which cells an undo or redo changed; the window draws them.
    connect(document_, &GridDocument::cellsChanged, this, [this](const CellSet& cells) {
        DrawCells(cells);
        ShowPicture();
    });
    // An undo or a rotation may change the size: the window follows it.
    connect(document_, &GridDocument::sizeChanged, this, [this] {
        UpdateCaption();
        ReMake();
    });
    connect(document_, &GridDocument::restored, this, [this] {
        selectionTool_->Cancel();
        // The word may have grown or shrunk: its row or column is drawn anew.
        if (CursorOn) {
            if (grid().Get(CursorX, CursorY) == 0)
                CursorOn = false;
            DrawArea(0, CursorY, grid().ColCount - 1, CursorY);
            DrawArea(CursorX, 0, CursorX, grid().RowCount - 1);
            ShowPicture();
            emit cursorChanged();
        }
    });
    // The cursor stays on a letter cell (painting may block it), and the
    // word's pattern in the status follows the letters.
    connect(document_, &GridDocument::restored, this, &GridView::UpdateGivenEntries);
    connect(document_, &GridDocument::gridChanged, this, [this] {
        UpdateGivenEntries();
        if (CursorOn && grid().Get(CursorX, CursorY) == 0)
            LeaveWord();
        else if (CursorOn)
            emit cursorChanged();
    });

    ScrollArea = new QScrollArea(this);
    ScrollArea->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    ScrollArea->setWidgetResizable(false);
    ScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QScrollBar* bar : {ScrollArea->horizontalScrollBar(), ScrollArea->verticalScrollBar()}) {
        bar->setSingleStep(ScrollStep);
        bar->setTracking(true);
        // Cells left to draw later must be drawn before they come in sight.
        connect(bar, &QScrollBar::valueChanged, this, &GridView::DrawPending);
    }

    Image = new CanvasImage;
    Image->OnMouseDown = [this](MouseButton b, int X, int Y) { ImageMouseDown(b, X, Y); };
    Image->OnMouseMove = [this](MouseButtons held, int X, int Y) { ImageMouseMove(held, X, Y); };
    Image->OnMouseUp = [this](MouseButton b) { ImageMouseUp(b); };
    ScrollArea->setWidget(Image);

    // The grid takes the keys itself (Letters mode), by click or by Tab.
    setFocusPolicy(Qt::StrongFocus);
    ScrollArea->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollArea);

    resize(DesignWidth, DesignHeight);
}

GridView::~GridView() = default;

QMdiSubWindow* GridView::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

bool GridView::StateNormal() const
{
    const QWidget* frame = SubWindow();
    if (!frame)
        frame = this;
    return !(frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
}

void GridView::UpdateCaption()
{
    // From the first caption on, the caption follows the saved state.
    connect(document_, &GridDocument::modifiedChanged, this, &GridView::UpdateCaption, Qt::UniqueConnection);
    // One pass over the pattern: a '%' in a path must not take the numbers.
    const QString mark = document().isModified() ? QStringLiteral("*") : QString();
    const QString name = ImportedFrom.isEmpty() ? document().title() : QFileInfo(ImportedFrom).fileName();
    setWindowTitle(QStringLiteral("%1%2 - %3x%4")
                       .arg(name, mark, QString::number(grid().ColCount), QString::number(grid().RowCount)));
}

void GridView::Setup()
{
    Grid& g = grid();
    g.RowCount = DefaultRows;
    g.ColCount = DefaultCols;
    CellHeight = DefaultCellHeight;
    CellWidth = DefaultCellWidth;
    Image->SetBitmapSize(DefaultCols * CellWidth, DefaultRows * CellHeight);
    if (StateNormal())
        FitView(this, FitVariant::Create);

    connect(document_, &GridDocument::titleChanged, this, &GridView::UpdateCaption);
    UpdateCaption();

    g.ClearLayers();
    ShowLines = true;
    RenumberAll();
}

void GridView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    DrawPending();
    FollowResize();
}

void GridView::FollowResize()
{
    if (Resizing)
        return;
    Resizing = true;
    // The frame's client width is taken as its room for children, as in
    // the fitting.
    const QMdiSubWindow* sub = SubWindow();
    if (sub && sub->mdiArea() && sub->isMaximized() && width() != sub->mdiArea()->viewport()->width())
        ReMake();
    Resizing = false;
}

void GridView::closeEvent(QCloseEvent* e)
{
    AllowClose(e);
}

void GridView::AllowClose(QCloseEvent* e)
{
    // The search keeps working on this grid until it returns; the window
    // must outlive it. Closing frees the window with its grid (the frame's
    // child is deleted on close).
    if (manager_ && manager_->closeGuard && !manager_->closeGuard(*this)) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace quill
