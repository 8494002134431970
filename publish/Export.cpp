#include "publish/Export.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "files/FileFormats.h"
#include "files/Puzzle.h"
#include "grid/Grid.h"
#include "publish/GridPicture.h"
#include "publish/PuzzlePage.h"

namespace quill {

ExportKind ExportKindOf(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return ExportKind::Pdf;
    if (ext == QLatin1String("svg"))
        return ExportKind::Svg;
    if (ext == QLatin1String("png"))
        return ExportKind::Png;
    return ExportKind::None;
}

namespace {

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool ExportPicture(const QString& path, const Grid& g, const PuzzleInfo& info,
                   const std::vector<Entry>& withClues, const ExportOptions& options, QString* error)
{
    const QString name = QFileInfo(path).fileName();
    const int cell = options.CellSize;
    // Below this a cell's number has no pixels; above it a 100 x 100 image
    // outgrows what QImage allocates.
    if (cell < 4 || cell > 200)
        return Fail(error, QStringLiteral("%1: the cell size %2 is outside 4..200").arg(name).arg(cell));
    switch (ExportKindOf(path)) {
    case ExportKind::Pdf: {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        pdf.setTitle(QString::fromUtf8(info.Title.c_str()));
        pdf.setCreator(QStringLiteral("Quillory"));
        if (!PaintPuzzle(pdf, g, info, withClues, options.Filled, options.Lines))
            return Fail(error, QStringLiteral("%1: cannot be written").arg(name));
        return true;
    }
    case ExportKind::Svg: {
        const QSize size = PictureSize(g, cell);
        QSvgGenerator svg;
        svg.setFileName(path);
        // Sized at 96 dots an inch, as browsers count pixels: a viewer shows
        // it at its pixel size, not scaled and blurred.
        svg.setResolution(96);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QString::fromUtf8(info.Title.c_str()));
        QPainter p;
        if (!p.begin(&svg))
            return Fail(error, QStringLiteral("%1: cannot be written").arg(name));
        DrawPicture(p, g, {cell, options.Filled, true, options.Lines});
        p.end();
        if (!QFileInfo::exists(path))
            return Fail(error, QStringLiteral("%1: cannot be written").arg(name));
        return true;
    }
    case ExportKind::Png: {
        QImage img(PictureSize(g, cell), QImage::Format_RGB32);
        if (img.isNull())
            return Fail(error, QStringLiteral("%1: the picture is too large").arg(name));
        img.fill(Qt::white);
        {
            QPainter p(&img);
            DrawPicture(p, g, {cell, options.Filled, true, options.Lines});
        }
        if (!img.save(path, "PNG"))
            return Fail(error, QStringLiteral("%1: cannot be written").arg(name));
        return true;
    }
    case ExportKind::None:
        break;
    }
    return Fail(error, QStringLiteral("%1: not a PDF, SVG or PNG name").arg(name));
}

bool ExportFile(const QString& path, const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& withClues,
                const ExportOptions& options, QString* error, QStringList* warnings)
{
    const QString name = QFileInfo(path).fileName();
    const FileFormat* format = FormatOfPath(path.toStdString());
    if (!format || !(format->Write || format->Picture))
        return Fail(error, QStringLiteral("%1: its extension names no format Export writes (%2)")
                               .arg(name, QString::fromStdString(ExtensionList(FormatUse::Export))));
    if (format->Picture)
        return ExportPicture(path, g, info, withClues, options, error);
    const ClueSet clues = ClueSet::Of(withClues);
    std::vector<std::string> said;
    ViewOptions view;  // a working file written here keeps the lines shown
    view.ShowLines = options.Lines;
    const std::vector<std::uint8_t> bytes = format->Write(g, view, info, clues, options.Filled, said);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
               != static_cast<qint64>(bytes.size())
        || !file.commit())
        return Fail(error, QStringLiteral("%1: cannot be written: %2").arg(name, file.errorString()));
    if (warnings)
        for (const std::string& w : said)
            warnings->append(QString::fromStdString(w));
    return true;
}

QString ExportDialogFilter() { return QString::fromStdString(DialogFilter(FormatUse::Export)); }

QString ExportFirstFilter()
{
    const FileFormat* f = FormatsFor(FormatUse::Picture).front();
    return QString::fromUtf8(f->Name.data(), f->Name.size()) + QStringLiteral(" (*.")
           + QString::fromUtf8(f->Extension.data(), f->Extension.size()) + QLatin1Char(')');
}

QString ExportTarget(const QString& typed, const QString& chosenFilter)
{
    const std::vector<const FileFormat*> formats = FormatsFor(FormatUse::Export);
    const QString ext = QFileInfo(typed).suffix().toLower();
    for (const FileFormat* f : formats)
        if (ext == QLatin1String(f->Extension.data(), static_cast<qsizetype>(f->Extension.size())))
            return typed;
    // No extension Export knows: the chosen filter's, else the first.
    const FileFormat* chosen = formats.front();
    for (const FileFormat* f : formats)
        if (chosenFilter.contains(QStringLiteral("(*.") + QString::fromUtf8(f->Extension.data(), f->Extension.size())
                                  + QLatin1Char(')')))
            chosen = f;
    return typed + QLatin1Char('.') + QString::fromUtf8(chosen->Extension.data(), chosen->Extension.size());
}

} // namespace quill
