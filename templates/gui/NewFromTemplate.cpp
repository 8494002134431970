#include "templates/gui/NewFromTemplate.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "document/GridDocument.h"
#include "gridwindow/GridView.h"
#include "platform/SpinEdit.h"
#include "publish/GridPicture.h"
#include "gridwindow/DocumentManager.h"
#include "platform/ActionManager.h"
#include "templates/GridTemplates.h"

namespace quill {

std::function<int(NewFromTemplateDialog&)> NewFromTemplateDialog::ModalHook;

namespace {
constexpr int PreviewSide = 260;
} // namespace

NewFromTemplateDialog::NewFromTemplateDialog(QWidget* parent)
    : QDialog(parent), preview_(std::make_unique<Grid>())
{
    setWindowTitle(QStringLiteral("New from Template"));
    Patterns = new QListWidget;
    for (const GridTemplate& t : GridTemplates())
        Patterns->addItem(QString::fromStdString(t.Name));
    Patterns->setCurrentRow(0);
    Columns = new SpinEdit(MinSide, MaxSide);
    Columns->SetValue(15);
    Rows = new SpinEdit(MinSide, MaxSide);
    Rows->SetValue(15);
    Preview = new QLabel;
    Preview->setFixedSize(PreviewSide, PreviewSide);
    Preview->setAlignment(Qt::AlignCenter);

    auto* size = new QFormLayout;
    size->addRow(QStringLiteral("&Columns:"), Columns);
    size->addRow(QStringLiteral("&Rows:"), Rows);
    auto* left = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("&Pattern:"));
    listLabel->setBuddy(Patterns);
    left->addWidget(listLabel);
    left->addWidget(Patterns, 1);
    left->addLayout(size);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(Preview);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(buttons);

    connect(Patterns, &QListWidget::currentRowChanged, this, &NewFromTemplateDialog::Update);
    connect(Patterns, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Columns, &SpinEdit::Change, this, &NewFromTemplateDialog::Update);
    connect(Rows, &SpinEdit::Change, this, &NewFromTemplateDialog::Update);
    Patterns->setFocus();
    Update();
}

NewFromTemplateDialog::~NewFromTemplateDialog() = default;

const GridTemplate& NewFromTemplateDialog::Chosen() const
{
    const auto& library = GridTemplates();
    const int row = Patterns->currentRow();
    return library[row >= 0 && row < static_cast<int>(library.size()) ? static_cast<std::size_t>(row) : 0];
}

void NewFromTemplateDialog::Update()
{
    const GridTemplate& t = Chosen();
    // The size is the pattern's, except for the empty grid.
    Columns->setEnabled(t.Sized());
    Rows->setEnabled(t.Sized());
    ApplyTemplate(*preview_, t, Columns->Value(), Rows->Value());
    if (!t.Sized()) {
        const QSignalBlocker c(Columns), r(Rows);
        Columns->SetValue(t.Columns());
        Rows->SetValue(t.RowCount());
    }
    preview_->BlackSquares = true;
    const int cell = std::max(2, (PreviewSide - 2 * PictureBorder) / std::max(preview_->ColCount, preview_->RowCount));
    QImage image(PictureSize(*preview_, cell), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DrawPicture(p, *preview_, {cell, false});
    }
    Preview->setPixmap(QPixmap::fromImage(image));
}

GridView* NewFromTemplate(DocumentManager& windows, const GridTemplate& t, int cols, int rows)
{
    GridView* W = windows.create();
    ApplyTemplate(W->grid(), t, cols, rows);
    // American patterns are printed with their blocks black to the edge.
    W->grid().BlackSquares = !t.Sized();
    W->UpdateCaption();
    W->ReMake();
    W->document().notify();
    // The pattern is where the grid's history starts, as with New.
    W->document().markSaved();
    windows.refresh();
    return W;
}

QAction* CreateNewFromTemplateAction(QWidget* frame, DocumentManager& windows)
{
    QAction* a = ActionManager::create(frame, QStringLiteral("file.newFromTemplate"), QObject::tr("New from &Template..."),
                                       {}, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)});
    a->setStatusTip(QStringLiteral("A new grid: an empty one of a chosen size, or a blocked pattern"));
    QObject::connect(a, &QAction::triggered, frame, [frame, &windows] {
        NewFromTemplateDialog dialog(frame);
        const int answer = NewFromTemplateDialog::ModalHook ? NewFromTemplateDialog::ModalHook(dialog) : dialog.exec();
        if (answer != QDialog::Accepted)
            return;
        NewFromTemplate(windows, dialog.Chosen(), dialog.Columns->Value(), dialog.Rows->Value());
    });
    return a;
}

} // namespace quill
