// Exports and print: the PDF renders with pdftoppm, the PNG has its black
// cells where the grid has them, the SVG parses and holds the cells, and a
// print gives the puzzle and the solution page.
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

#include "files/FileFormats.h"
#include "files/Puzzle.h"
#include "grid/Grid.h"
#include "publish/Export.h"
#include "tests/support/GridRows.h"
#include "publish/GridPicture.h"
#include "publish/PuzzlePage.h"

using namespace quill;

namespace {

// '#' blocked, '.' empty, any other character a letter.
void Build(Grid& g, const QList<QByteArray>& rows)
{
    g.ColCount = static_cast<int>(rows[0].size());
    g.RowCount = static_cast<int>(rows.size());
    g.BlackSquares = true;
    g.ClearLayers();
    std::vector<std::string> text;
    for (const QByteArray& r : rows)
        text.push_back(r.toStdString());
    testing::PutRows(g, text);
    g.Number();
}

const QList<QByteArray> Small = {
    "CAT#D",
    "A#ROE",
    "REEL#",
    "#MAT.",
    "SAT##",
};

bool DarkAt(const QImage& img, int x, int y)
{
    const QRgb c = img.pixel(x, y);
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}

// Pages of a PDF by its page objects.
int PdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    return static_cast<int>(data.count("/Type /Page\n") + data.count("/Type /Page\r")
                            + data.count("/Type /Page ") + data.count("/Type /Page>"));
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void kindByExtension_data();
    void kindByExtension();
    void pngHasBlackCells_data();
    void pngHasBlackCells();
    void svgIsWellFormed();
    void borderAtEveryCellSize();
    void pdfRenders();
    void printGivesTwoPages();
    void printedPagesCarryEverything();
    void headingNeverAloneAtColumnFoot();
    void longWordsWrapInsideTheWidth();
    void longClueListGoesOnOverPages();
    void refusals();
    void puzzleFilesReadBack();
    void targetTakesTheChosenFiltersExtension();

private:
    QTemporaryDir dir_;
    Grid grid_;
    PuzzleInfo info_{"Small Hours", "A. Setter", "", ""};
    std::vector<Entry> clues_;
};

void TestExport::initTestCase()
{
    QVERIFY(dir_.isValid());
    Build(grid_, Small);
    clues_ = Entries(grid_);
    for (Entry& e : clues_)
        e.Clue = "Clue for " + e.Answer;
}

void TestExport::kindByExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::newRow("pdf") << "a/b.pdf" << int(ExportKind::Pdf);
    QTest::newRow("upper case") << "B.SVG" << int(ExportKind::Svg);
    QTest::newRow("png") << "x.y.png" << int(ExportKind::Png);
    QTest::newRow("other") << "x.puz" << int(ExportKind::None);
    QTest::newRow("none") << "png" << int(ExportKind::None);
}

void TestExport::kindByExtension()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QCOMPARE(int(ExportKindOf(path)), kind);
}

void TestExport::pngHasBlackCells_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("filled");
    QTest::newRow("blank 20") << 20 << false;
    QTest::newRow("filled 33") << 33 << true;
}

void TestExport::pngHasBlackCells()
{
    QFETCH(int, cell);
    QFETCH(bool, filled);
    const QString path = dir_.filePath(QStringLiteral("g%1.png").arg(cell));
    QString error;
    QVERIFY2(ExportPicture(path, grid_, info_, clues_, {filled, cell}, &error), qPrintable(error));
    const QImage img(path);
    const int b = PictureBorder;
    QCOMPARE(img.size(), QSize(5 * cell + 2 * b, 5 * cell + 2 * b));
    bool blue = false;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const int cx = b + x * cell + cell / 2, cy = b + y * cell + cell * 3 / 4;
            QCOMPARE(DarkAt(img, cx, b + y * cell + cell / 2), Small[y][x] == '#');
            for (int i = b + x * cell + 2; i < b + (x + 1) * cell - 2; ++i) {
                const QRgb c = img.pixel(i, cy);
                blue |= qBlue(c) > 200 && qRed(c) < 100;
            }
        }
    QCOMPARE(blue, filled);
}

// Dark pixels in a line from (x, y) on, stepping by (dx, dy).
int DarkRun(const QImage& img, int x, int y, int dx, int dy)
{
    int n = 0;
    for (; x >= 0 && y >= 0 && x < img.width() && y < img.height() && DarkAt(img, x, y); x += dx, y += dy)
        ++n;
    return n;
}

// The outer border of a PNG and an SVG is whole on every side, at least as
// thick as the line between two letter cells, at every cell size the
// Export dialog offers.
void TestExport::borderAtEveryCellSize()
{
    Grid g;
    Build(g, {"CAT", "ODE", "WET"});
    for (int cell = 4; cell <= 200; ++cell) {
        const QString png = dir_.filePath(QStringLiteral("b%1.png").arg(cell));
        const QString svg = dir_.filePath(QStringLiteral("b%1.svg").arg(cell));
        QVERIFY(ExportPicture(png, g, info_, clues_, {false, cell}));
        QVERIFY(ExportPicture(svg, g, info_, clues_, {false, cell}));
        QSvgRenderer renderer(svg);
        // At its pixel size: the size in millimetres is for viewers.
        QImage drawn(renderer.viewBox().size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            renderer.render(&p);
        }
        const QImage pictures[2] = {QImage(png), drawn};
        for (const QImage& img : pictures) {
            const QString at = QStringLiteral("cell %1, %2").arg(cell).arg(&img == pictures ? "png" : "svg");
            const int w = img.width(), h = img.height();
            const int mid = PictureBorder + cell + cell / 2;  // across the middle cell
            // From the middle cell's edge: the line between it and the first cell.
            const int inner = DarkRun(img, PictureBorder + cell, mid, -1, 0) + DarkRun(img, PictureBorder + cell + 1, mid, 1, 0);
            const int sides[4] = {DarkRun(img, 0, mid, 1, 0), DarkRun(img, w - 1, mid, -1, 0),
                                  DarkRun(img, mid, 0, 0, 1), DarkRun(img, mid, h - 1, 0, -1)};
            for (int side : sides)
                QVERIFY2(side >= inner && inner >= 2,
                         qPrintable(QStringLiteral("%1: border %2, inner line %3").arg(at).arg(side).arg(inner)));
        }
    }
}

void TestExport::svgIsWellFormed()
{
    const QString path = dir_.filePath(QStringLiteral("g.svg"));
    QString error;
    QVERIFY2(ExportPicture(path, grid_, info_, clues_, {true, 25}, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    int shapes = 0, texts = 0;
    QString width;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg"))
            width = xml.attributes().value(QLatin1String("viewBox")).toString();
        if (xml.name() == QLatin1String("rect") || xml.name() == QLatin1String("path"))
            ++shapes;
        if (xml.name() == QLatin1String("text"))
            ++texts;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(width, QStringLiteral("0 0 129 129"));  // five cells of 25 and the border
    // Each cell's fill at least, and a number or letter in each letter cell.
    QVERIFY2(shapes >= 25, qPrintable(QString::number(shapes)));
    QVERIFY2(texts >= 17, qPrintable(QString::number(texts)));
}

void TestExport::pdfRenders()
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm is not installed");
    const QString path = dir_.filePath(QStringLiteral("g.pdf"));
    QString error;
    QVERIFY2(ExportPicture(path, grid_, info_, clues_, {true, 25}, &error), qPrintable(error));
    QCOMPARE(PdfPages(path), 2);
    QProcess run;
    run.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                         path, dir_.filePath(QStringLiteral("page"))});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QDir d(dir_.path());
    const QStringList pages = d.entryList({QStringLiteral("page*.png")});
    QCOMPARE(pages.size(), 1);
    const QImage page(d.filePath(pages[0]));
    QVERIFY(!page.isNull());
    // The grid's black cells: a run of dark pixels at least a cell wide (A4
    // at 50 dpi is 413 pixels across; a cell here is some 50 of them).
    int longest = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = DarkAt(page, x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    QVERIFY2(longest >= 30, qPrintable(QString::number(longest)));
}

void TestExport::printGivesTwoPages()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir_.filePath(QStringLiteral("print.pdf"));
    printer.setOutputFileName(path);
    QVERIFY(PaintPuzzle(printer, grid_, info_, clues_, true));
    QCOMPARE(PdfPages(path), 2);
    QFile f(path);
    QVERIFY(f.size() > 1000);
}

// Runs a poppler tool; false when it failed. Its standard output goes to out.
bool Poppler(const QString& tool, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess run;
    run.start(QStandardPaths::findExecutable(tool), args);
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return false;
    if (out)
        *out = run.readAllStandardOutput();
    return true;
}

// The copyright and the notes are printed; the solution page is in one ink.
void TestExport::printedPagesCarryEverything()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils is not installed");
    const QString path = dir_.filePath(QStringLiteral("all.pdf"));
    const PuzzleInfo info{"Small Hours", "A. Setter", "(c) 2026 A. Setter", "Every answer is a cat."};
    QVERIFY(ExportPicture(path, grid_, info, clues_, {true, 25}));
    QByteArray bytes;
    QVERIFY(Poppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, &bytes));
    const QString text = QString::fromUtf8(bytes);
    QVERIFY2(text.contains(QStringLiteral("(c) 2026 A. Setter")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Every answer is a cat.")), qPrintable(text));

    const QString prefix = dir_.filePath(QStringLiteral("solution"));
    QVERIFY(Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                 QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-singlefile"),
                                                 path, prefix}));
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    int blue = 0, dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            blue += qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100;
            dark += DarkAt(page, x, y);
        }
    QCOMPARE(blue, 0);
    QVERIFY(dark > 0);
}

// Whatever the room, the "Down" heading starts a column or has its first
// clue below it in the same column.
void TestExport::headingNeverAloneAtColumnFoot()
{
    std::vector<ClueLine> lines;
    for (const char* heading : {"Across", "Down"}) {
        lines.push_back({QString::fromLatin1(heading), true});
        for (int i = 1; i <= 12; ++i)
            lines.push_back({QStringLiteral("%1. A clue of some words (5)").arg(i), false});
    }
    for (int height = 40; height <= 400; ++height) {
        const std::vector<PlacedLine> placed = FlowClues(QRectF(0, 0, 500, height), lines, 0, 3, 10);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (!lines[placed[i].Line].Heading)
                continue;
            QVERIFY2(i + 1 < placed.size() && placed[i + 1].Column == placed[i].Column,
                     qPrintable(QStringLiteral("height %1: \"%2\" alone").arg(height).arg(lines[placed[i].Line].Text)));
        }
    }
}

// A title or a clue with a word wider than its column breaks inside the
// word rather than running over the edge.
void TestExport::longWordsWrapInsideTheWidth()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(18);
    const QString word = QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis");
    const QString text = QStringLiteral("A title with ") + word + QStringLiteral(" in it");
    const WrappedText w = WrapText(text, font, 120);
    QVERIFY(w.Lines.size() >= 4);
    QVERIFY2(w.Width <= 120, qPrintable(QString::number(w.Width)));
    QCOMPARE(w.Lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    QCOMPARE(w.Lines.first(), QStringLiteral("A title with"));  // spaces first where they serve
    QVERIFY(w.Height >= w.Lines.size() * QFontMetricsF(font).height() - 1);
}

void TestExport::longClueListGoesOnOverPages()
{
    // 100 x 100 of two-letter words: some 5000 clues, far more than a page holds.
    QList<QByteArray> rows;
    for (int y = 0; y < 100; ++y) {
        QByteArray row(100, 'A');
        for (int x = 2; x < 100; x += 3)
            row[x] = '#';
        if (y % 3 == 2)
            row.fill('#');
        rows << row;
    }
    auto big = std::make_unique<Grid>();
    Build(*big, rows);
    const QString path = dir_.filePath(QStringLiteral("big.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QVERIFY(PaintPuzzle(printer, *big, info_, {}, true));
    QVERIFY2(PdfPages(path) > 3, qPrintable(QString::number(PdfPages(path))));
}

void TestExport::refusals()
{
    QString error;
    QVERIFY(!ExportPicture(dir_.filePath(QStringLiteral("g.txt")), grid_, info_, clues_, {}, &error));
    QVERIFY2(error.contains(QLatin1String("g.txt")), qPrintable(error));
    QVERIFY(!ExportPicture(dir_.filePath(QStringLiteral("g.png")), grid_, info_, clues_, {false, 0}, &error));
    QVERIFY(!ExportPicture(dir_.filePath(QStringLiteral("no/such/dir/g.png")), grid_, info_, clues_, {}, &error));
    QVERIFY2(error.contains(QLatin1String("g.png")), qPrintable(error));
}

// Export's puzzle files come from the format table: what it writes reads
// back with the answers only when asked for, and with the clues.
void TestExport::puzzleFilesReadBack()
{
    const auto g = std::make_unique<Grid>();
    Build(*g, {"CAT#D", "A#ROE", "REEL#", "#MATS", "SAT##"});
    std::vector<Entry> withClues = Entries(*g);
    for (Entry& e : withClues)
        e.Clue = "Clue for " + e.Answer;
    for (const char* ext : {"puz", "ipuz"})
        for (const bool answers : {false, true}) {
            const QString path = dir_.filePath(QStringLiteral("e%1.%2").arg(answers).arg(ext));
            QString error;
            QVERIFY2(ExportFile(path, *g, info_, withClues, {answers, 25}, &error), qPrintable(error));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const auto back = std::make_unique<Grid>();
            ViewOptions view;
            PuzzleInfo info;
            ClueSet clues;
            std::vector<std::string> warnings;
            const FileFormat* f = FormatOfPath(path.toStdString());
            QVERIFY(f && f->Read);
            const ReadResult r = f->Read(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size()), *back, view, info, clues, warnings);
            QVERIFY2(r.ok(), r.Message.c_str());
            QCOMPARE(clues.Clues.size(), withClues.size());
            QCOMPARE(info.Title, info_.Title);
            QCOMPARE(back->GetA(0, 0) == g->GetA(0, 0), answers);
        }
    QString error;
    QVERIFY(!ExportFile(dir_.filePath(QStringLiteral("g.doc")), grid_, info_, clues_, {}, &error));
    QVERIFY2(error.contains(QLatin1String("g.doc")) && error.contains(QLatin1String(".puz")), qPrintable(error));
}

void TestExport::targetTakesTheChosenFiltersExtension()
{
    const QString filter = ExportDialogFilter();
    QVERIFY2(filter.contains(QLatin1String("(*.puz)")) && filter.contains(QLatin1String("(*.png)"))
                 && !filter.contains(QLatin1String("*.qzl")),
             qPrintable(filter));
    QVERIFY(filter.contains(ExportFirstFilter()));
    QCOMPARE(ExportFirstFilter(), QStringLiteral("PDF (*.pdf)"));
    QCOMPARE(ExportTarget(QStringLiteral("/d/x"), QStringLiteral("SVG picture (*.svg)")), QStringLiteral("/d/x.svg"));
    QCOMPARE(ExportTarget(QStringLiteral("/d/x.v2"), QStringLiteral("ipuz puzzles (*.ipuz)")),
             QStringLiteral("/d/x.v2.ipuz"));
    QCOMPARE(ExportTarget(QStringLiteral("/d/x.PUZ"), QStringLiteral("PDF (*.pdf)")), QStringLiteral("/d/x.PUZ"));
    QCOMPARE(ExportTarget(QStringLiteral("/d/x"), QString()), QStringLiteral("/d/x.puz"));
}

QTEST_MAIN(TestExport)
#include "test_export.moc"
