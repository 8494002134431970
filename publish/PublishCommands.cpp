#include "publish/PublishCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpinBox>

#include <algorithm>

#include "document/GridDocument.h"
#include "files/Puzzle.h"
#include "grid/Grid.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/GridView.h"
#include "platform/ActionManager.h"
#include "publish/Export.h"
#include "publish/PuzzlePage.h"

namespace quill {

namespace {

// Blank or filled, and for a picture the cell size; false when cancelled.
// Kind None is a puzzle file (.puz, .ipuz, .txt).
bool AskOptions(QWidget* parent, ExportKind kind, ExportOptions& options, const QString& note)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Export"));
    auto* form = new QFormLayout(&dialog);
    const bool picture = kind == ExportKind::Svg || kind == ExportKind::Png;
    auto* filled = new QCheckBox(kind == ExportKind::Pdf    ? QStringLiteral("With the solution page")
                                 : kind == ExportKind::None ? QStringLiteral("With the answers")
                                                            : QStringLiteral("Filled (with the letters)"));
    filled->setChecked(options.Filled);
    form->addRow(filled);
    auto* cell = new QSpinBox(&dialog);
    cell->setRange(4, 200);
    cell->setValue(options.CellSize);
    cell->setSuffix(QStringLiteral(" px"));
    if (picture)
        form->addRow(QStringLiteral("Cell size:"), cell);
    else
        cell->hide();
    // Pictures hold no clues.
    if (!picture && !note.isEmpty()) {
        auto* drafts = new QLabel(note);
        drafts->setObjectName(QStringLiteral("draftNote"));
        drafts->setWordWrap(true);
        form->addRow(drafts);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options.Filled = filled->isChecked();
    options.CellSize = cell->value();
    return true;
}

} // namespace

QString DraftClueNote(const std::vector<Entry>& clues)
{
    const auto n = std::count_if(clues.begin(), clues.end(), [](const Entry& e) { return e.Draft && !e.Clue.empty(); });
    if (n == 0)
        return {};
    return n == 1 ? QStringLiteral("1 clue is still a draft made from a definition.")
                  : QStringLiteral("%1 clues are still drafts made from definitions.").arg(n);
}

QString ExportStartPath(const QString& puzzlePath)
{
    if (puzzlePath.isEmpty())
        return {};
    const QFileInfo f(puzzlePath);
    return f.absoluteDir().filePath(f.completeBaseName());
}

void ExportCommand(QWidget* parent, const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& clues,
                   const QString& puzzlePath, bool lines)
{
    // The last choices stay for the next export in this session.
    static ExportOptions options;
    static QString filter = ExportFirstFilter();
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Export"), ExportStartPath(puzzlePath),
                                                      ExportDialogFilter(), &filter);
    if (path.isEmpty())
        return;
    const QString target = ExportTarget(path, filter);
    if (!AskOptions(parent, ExportKindOf(target), options, DraftClueNote(clues)))
        return;
    options.Lines = lines;
    QString error;
    QStringList warnings;
    if (!ExportFile(target, g, info, clues, options, &error, &warnings))
        QMessageBox::warning(parent, QStringLiteral("Export"), error);
    else if (!warnings.isEmpty())
        QMessageBox::information(parent, QStringLiteral("Export"),
                                 QStringLiteral("\"%1\" written, with warnings:\n\n%2")
                                     .arg(QFileInfo(target).fileName(), warnings.join(QLatin1Char('\n'))));
}

void PrintCommand(QWidget* parent, const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& clues, bool lines)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (const QString note = DraftClueNote(clues); !note.isEmpty())
        dialog.setWindowTitle(QStringLiteral("Print: ") + note);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!PaintPuzzle(printer, g, info, clues, true, lines))
        QMessageBox::warning(parent, QStringLiteral("Print"), QStringLiteral("The printer could not be opened."));
}

void PrintPreviewCommand(QWidget* parent, const Grid& g, const PuzzleInfo& info,
                         const std::vector<Entry>& clues, bool lines)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    if (const QString note = DraftClueNote(clues); !note.isEmpty())
        dialog.setWindowTitle(QStringLiteral("Print preview: ") + note);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* p) { PaintPuzzle(*p, g, info, clues, true, lines); });
    dialog.exec();
}

PublishCommands::PublishCommands(QWidget* frame, DocumentManager& documents)
    : QObject(frame), frame_(frame), documents_(documents)
{
    QAction* exportAction = ActionManager::create(this, QStringLiteral("file.export"), tr("&Export..."));
    QAction* print = ActionManager::create(this, QStringLiteral("file.print"), tr("&Print..."), {},
                                           {QKeySequence(Qt::CTRL | Qt::Key_P)});
    QAction* preview = ActionManager::create(this, QStringLiteral("file.printPreview"), tr("Print pre&view..."));
    connect(exportAction, &QAction::triggered, this, [this] {
        GridView* W = documents_.active();
        if (!W)
            return;
        // A file of its own, or the one it was imported from: the export goes beside it.
        const QString file = !W->ImportedFrom.isEmpty()                  ? W->ImportedFrom
                             : QFileInfo(W->document().title()).isFile() ? W->document().title()
                                                                         : QString();
        ExportCommand(frame_, W->grid(), W->document().info(), W->document().entries(), file, W->ShowLines);
    });
    connect(print, &QAction::triggered, this, [this] {
        if (GridView* W = documents_.active())
            PrintCommand(frame_, W->grid(), W->document().info(), W->document().entries(), W->ShowLines);
    });
    connect(preview, &QAction::triggered, this, [this] {
        if (GridView* W = documents_.active())
            PrintPreviewCommand(frame_, W->grid(), W->document().info(), W->document().entries(),
                                W->ShowLines);
    });
    const auto update = [=](GridView* W) {
        for (QAction* a : {exportAction, print, preview})
            a->setEnabled(W != nullptr);
    };
    connect(&documents_, &DocumentManager::activeChanged, this, update);
    update(documents_.active());
}

} // namespace quill
