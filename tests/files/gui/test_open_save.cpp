// Open, Save and Save as through the commands, with the file dialogs
// answered by a hook.
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

#include "document/GridDocument.h"
#include "files/IpuzFormat.h"
#include "files/PuzFormat.h"
#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "files/gui/FileCommands.h"
#include "gridwindow/GridView.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "platform/SpinEdit.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;

namespace {

// Two crossing words: WALLS down column 2, numbered 1, and HELLO with one empty cell after it
// across row 2, numbered 2. Drawn at the top left, with the rest of the grid blocked.
const QStringList Shape = {
    "##W####",
    "##A####",
    "HELLO.#",
    "##L####",
    "##S####",
};

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return only from this helper: a failure is recorded, but the calling test
// goes on.
void WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// QByteArray copies the bytes, so the vector may be a temporary.
QByteArray Bytes(const std::vector<std::uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// The file's grid as a fresh model reads it.
std::unique_ptr<Grid> Decode(const QByteArray& data)
{
    // Goes straight to the reader without a window, so checks on saved bytes do not depend on the
    // open command.
    auto g = std::make_unique<Grid>();
    ReadCrossword(*g, reinterpret_cast<const std::uint8_t*>(data.constData()),
                  static_cast<std::size_t>(data.size()));
    return g;
}

// Reads the base letter layer, not a floating block; '\0' is a blocked cell.
char Cell(const Grid& g, int x, int y)
{
    return static_cast<char>(g.Letters[x][y]);
}

int WindowCount()
{
    return static_cast<int>(Frame()->MdiArea->subWindowList().size());
}

// Written into both the .puz and the .ipuz sample and compared as a whole after opening.
const PuzzleInfo ForeignInfo{"Imported", "Someone", "(c) them", "a note"};

// Shape's entries, each clued with its number and direction.
std::vector<Entry> CluedShape(Grid& g)
{
    // Fills the caller's grid and returns its entries. The grid must be drawn first, since the
    // entries and their numbers come from it. HELLO gets the clue "2 across" and WALLS "1 down".
    fx::DrawRows(g, Shape);
    std::vector<Entry> entries = Entries(g);
    for (Entry& e : entries)
        e.Clue = std::to_string(e.Number) + (e.Across ? " across" : " down");
    return entries;
}

QByteArray ShapePuz()
{
    Grid g;
    const std::vector<Entry> entries = CluedShape(g);
    return Bytes(WritePuz(g, ForeignInfo, entries));
}

QByteArray ShapeIpuz()
{
    Grid g;
    const std::vector<Entry> entries = CluedShape(g);
    return QByteArray::fromStdString(WriteIpuz(g, ForeignInfo, entries));
}

} // namespace

// Tests trigger the menu commands while a hook answers the file dialogs from answer_ and notes how
// each was shown. Messages and questions are collected by the fixture, and files live in a
// temporary folder made anew for each test. What was saved is checked either by opening it again
// or by decoding its bytes.
class TestOpenSave : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::optional<QString> answer_;  // what the next dialog returns; nullopt cancels
    QStringList presets_;            // the name each dialog was shown with
    // Starts out true, so a test that expects false proves that the dialog hook ran and found the
    // main window disabled.
    bool enabledInDialog_ = true;
    QString filter_;  // the filter the last dialog was shown with

    QString Path(const QString& name) const { return dir_->filePath(name); }

    // Expects exactly one message, naming the file and carrying a real reason: "Unknown error" is
    // the text Qt gives when no error was recorded. The main window must also be enabled again
    // after the dialog. Messages from earlier steps count too, so everything before the failing
    // step must have been silent.
    void VerifyOneError(const QString& path, platform::MsgIcon icon = platform::MsgIcon::Error)
    {
        QCOMPARE(fx::Messages().size(), 1);
        const fx::Message m = fx::Messages().first();
        QVERIFY2(m.Text.contains(path), qPrintable(m.Text));
        QVERIFY2(!m.Text.contains("Unknown error"), qPrintable(m.Text));
        QCOMPARE(m.Caption, QStringLiteral("Quillory 2.1"));
        QCOMPARE(m.Icon, static_cast<int>(icon));
        QVERIFY(Frame()->isEnabled());
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        fx::StartApp();
        fx::ClearMessages();
        presets_.clear();
        // Without an answer the dialog counts as cancelled, so a test that sets none exercises
        // Cancel.
        answer_.reset();
        enabledInDialog_ = true;
        // The hook reads answer_ when a dialog is due, so a test can change the answer between two
        // commands without setting a new hook.
        FileDialog::SetHook([this](const FileDialog& d) {
            presets_ << d.FileName;
            filter_ = d.Filter;
            enabledInDialog_ = Frame()->isEnabled();
            return answer_;
        });
    }

    // The hook captures this and must go before the application stops. The folder stays until the
    // next init replaces dir_, so it outlives the windows that have files in it.
    void cleanup()
    {
        FileDialog::SetHook({});
        fx::StopApp();
    }

    void roundTripKeepsShapeLettersAndView()
    {
        GridView* W = fx::NewGridWindow();
        QVERIFY(W);
        // Taken before saving, because a successful save replaces the title with the path.
        const QString untitled = W->document().title();
        fx::DrawRows(*W, Shape);
        // Cell size and lines are set to values other than the defaults, so finding them again
        // after opening shows that they came from the file.
        Frame()->CellSizeBox->SetValue(20);
        Frame()->Action("view.lines")->trigger();  // lines off
        QCOMPARE(W->CellWidth, 20);
        QVERIFY(!W->ShowLines);

        answer_ = Path("round");  // no extension typed
        Frame()->Action("file.save")->trigger();
        const QString path = Path("round.qzl");
        QCOMPARE(presets_, QStringList{untitled});
        QVERIFY(!enabledInDialog_);
        QVERIFY(Frame()->isEnabled());
        QCOMPARE(W->document().title(), path);
        QCOMPARE(W->windowTitle(), path + " - 17x17");
        // 15 bytes of magic, 25 of grid header, 17 x 17 = 289 cells of one byte and a closing
        // options block of 25 make 354.
        QCOMPARE(ReadAll(path).size(), 354);

        answer_ = path;
        Frame()->Action("file.open")->trigger();
        // The file is still open in W, yet opening it again gives a second window with a grid of
        // its own.
        GridView* R = Frame()->ActiveView();
        QVERIFY(R && R != W);
        QVERIFY(fx::SameCells(R->grid(), W->grid()));
        // WALLS starts at (2, 0) and HELLO at (0, 2), so both cells must carry a number.
        QVERIFY(R->grid().Numbers[0][2] >= 1 && R->grid().Numbers[2][0] >= 1);
        QCOMPARE(R->CellWidth, 20);
        QCOMPARE(R->CellHeight, 20);
        QVERIFY(!R->ShowLines);
        QCOMPARE(R->Image->BitmapWidth(), 17 * 20);
        QCOMPARE(R->windowTitle(), path + " - 17x17");
        // The toolbar has to follow the window that has just become active.
        QCOMPARE(Frame()->CellSizeBox->Value(), 20);
        QVERIFY(!Frame()->Action("view.lines")->isChecked());
        QVERIFY(fx::Messages().isEmpty());
        QVERIFY(Frame()->isEnabled());
    }

    // Save on a file-backed window writes at once; Save as always asks.
    void saveTargets()
    {
        GridView* W = fx::NewGridWindow();
        fx::DrawRows(*W, Shape);
        const QString untitled = W->document().title();
        const QString first = Path("first.qzl");
        answer_ = first;
        Frame()->Action("file.saveAs")->trigger();
        QCOMPARE(W->document().title(), first);

        // Changes H to J directly in the letter layer, so the file shows whether the second save
        // wrote the current grid.
        W->grid().Letters[0][2] = 'J';
        W->RenumberAll();
        const QString caption = W->windowTitle();
        Frame()->Action("file.save")->trigger();
        // Still the one dialog from Save as: Save wrote to the known file without asking.
        QCOMPARE(presets_.size(), 1);
        QCOMPARE(W->windowTitle(), caption);
        QCOMPARE(Cell(*Decode(ReadAll(first)), 0, 2), 'J');

        const QString second = Path("second.qzl");
        answer_ = second;
        Frame()->Action("file.saveAs")->trigger();
        // The first dialog offers the untitled name, the second the file the window already has.
        QCOMPARE(presets_, (QStringList{untitled, first}));
        QCOMPARE(W->document().title(), second);
        QCOMPARE(ReadAll(second), ReadAll(first));
        QVERIFY(fx::Messages().isEmpty());
    }

    void untitledSaveAsksAndCancelChangesNothing_data()
    {
        QTest::addColumn<QString>("title");
        // An empty title keeps the one the new window was given; the other row sets a title
        // without a number, so being untitled cannot depend on how the title ends.
        QTest::newRow("numbered") << QString();
        QTest::newRow("any ending") << QStringLiteral("New crossword draft");
    }

    void untitledSaveAsksAndCancelChangesNothing()
    {
        QFETCH(QString, title);
        GridView* W = fx::NewGridWindow();
        if (!title.isEmpty()) {
            W->document().setUntitled(title);
        }
        const QString before = W->document().title();
        const QString caption = W->windowTitle();

        // answer_ is still unset from init, so the dialog is shown and cancelled.
        Frame()->Action("file.save")->trigger();
        QCOMPARE(presets_, QStringList{before});
        QCOMPARE(W->document().title(), before);
        QCOMPARE(W->windowTitle(), caption);
        QVERIFY(QDir(dir_->path()).isEmpty());
        QVERIFY(fx::Messages().isEmpty());
        QVERIFY(Frame()->isEnabled());
    }

    void floatingBlockSavedWhereItFloats()
    {
        GridView* W = fx::NewGridWindow();
        fx::DrawRows(*W, Shape);
        // A block lifted over row 6: the base cell under it holds another
        // letter, which the file must not show.
        W->grid().Letters[0][6] = 'X';
        W->grid().Numbers[0][6] = NoNumber;
        // Builds by hand the state a drag leaves behind: a floating selection of two cells, (0, 6)
        // and (1, 6), with its letters in the float layers. Row 6 lies below Shape, so the block
        // covers none of its words.
        W->grid().SelActive = W->grid().SelFloating = true;
        W->grid().SelX1 = 0;
        W->grid().SelX2 = 1;
        W->grid().SelY1 = W->grid().SelY2 = 6;
        W->grid().FloatLetters[0][6] = 'Q';
        W->grid().FloatLetters[1][6] = 'Z';
        W->grid().FloatNumbers[0][6] = W->grid().FloatNumbers[1][6] = NoNumber;
        W->RenumberAll();

        answer_ = Path("float.qzl");
        Frame()->Action("file.save")->trigger();
        const auto g = Decode(ReadAll(Path("float.qzl")));
        // Q must win over the X beneath it, and Z must appear where the base cell is blocked. The
        // E at (1, 2) shows that cells outside the block still come from the base layer.
        QCOMPARE(Cell(*g, 0, 6), 'Q');
        QCOMPARE(Cell(*g, 1, 6), 'Z');
        QCOMPARE(Cell(*g, 1, 2), 'E');
        QVERIFY(W->grid().SelFloating);  // saving does not drop the block
    }

    // A file that is not a crossword file gets no window: one titled with
    // its path would let the next Save overwrite it.
    void foreignFileOpensNoWindow_data()
    {
        // A null array and an empty one differ here: the test writes no file for a null one, which
        // makes the last row a missing file.
        QTest::addColumn<QByteArray>("content");  // null: no such file
        QTest::newRow("text") << QByteArray("Dear diary, today I wrote no crossword.");
        QTest::newRow("magic in other case") << QByteArray("VantorQuadrello");
        QTest::newRow("shorter than the magic") << QByteArray("VANTOR");
        QTest::newRow("missing") << QByteArray();
    }

    void foreignFileOpensNoWindow()
    {
        QFETCH(QByteArray, content);
        const QString path = Path("other.qzl");
        if (!content.isNull())
            WriteAll(path, content);
        const int windows = WindowCount();

        answer_ = path;
        Frame()->Action("file.open")->trigger();
        VerifyOneError(path);
        QCOMPARE(WindowCount(), windows);
        // The refused file must also be left untouched on disk.
        if (!content.isNull())
            QCOMPARE(ReadAll(path), content);
    }

    // A crossword file that fails part way shows what was read, untitled:
    // the next Save asks for a name and never writes over the broken file.
    void brokenCrosswordOpensUntitled_data()
    {
        Grid g;
        fx::DrawRows(g, Shape);
        // The options at the end carry cell width 22, which differs from the default, so the width
        // of the opened window tells whether they were reached.
        const QByteArray whole = Bytes(WriteCrossword(g, {22, false}));
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<char>("cell02");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<QString>("message");
        // The cells start at byte 40. Cutting at 38 leaves the size incomplete, so no letter
        // arrives. Cells are stored column by column, so 40 + 17 * 3 + 5 = 96 bytes hold columns 0
        // to 2 and five cells of column 3, and H at (0, 2) is among them. With five extra bytes
        // the whole file is read first, options included.
        const int cells = 15 + 13 + 4 + 8;
        QTest::newRow("ends inside the size") << whole.left(cells - 2) << '\0' << DefaultCellWidth
                                              << QStringLiteral("grid block's size");
        QTest::newRow("ends inside the cells")
            << whole.left(cells + 17 * 3 + 5) << 'H' << DefaultCellWidth
            << QStringLiteral("only 3 of its 17 columns and 5 of the 17 cells of the next arrived");
        QTest::newRow("trailing bytes") << whole + QByteArray(5, 'x') << 'H' << 22
                                        << QStringLiteral("ends inside a block");
    }

    void brokenCrosswordOpensUntitled()
    {
        QFETCH(QByteArray, content);
        QFETCH(char, cell02);
        QFETCH(int, cellWidth);
        QFETCH(QString, message);
        const QString path = Path("broken.qzl");
        WriteAll(path, content);

        answer_ = path;
        Frame()->Action("file.open")->trigger();
        // A warning rather than an error, because a window still opens with the part that could be
        // read.
        VerifyOneError(path, platform::MsgIcon::Warning);
        QVERIFY2(fx::Messages().first().Text.contains(message), qPrintable(fx::Messages().first().Text));
        GridView* R = Frame()->ActiveView();
        QVERIFY(R);
        QVERIFY2(R->document().title().startsWith("New crossword ("), qPrintable(R->document().title()));
        // The caption has no star: a partly read grid does not count as an unsaved edit.
        QCOMPARE(R->windowTitle(), R->document().title() + " - 17x17");
        QCOMPARE(Cell(R->grid(), 0, 2), cell02);
        QCOMPARE(R->CellWidth, cellWidth);
        QCOMPARE(Frame()->CellSizeBox->Value(), R->CellWidth);

        presets_.clear();
        answer_.reset();  // the Save dialog is cancelled
        Frame()->Action("file.save")->trigger();
        // The dialog offers the untitled name, not the path of the broken file.
        QCOMPARE(presets_, QStringList{R->document().title()});
        QCOMPARE(ReadAll(path), content);
    }

    // Save as onto another existing file asks first; No goes back to the
    // dialog, and cancelling it writes nothing.
    void saveAsOverAnotherFileAsks_data()
    {
        QTest::addColumn<QList<platform::Answer>>("answers");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Yes") << QList<platform::Answer>{platform::Answer::Yes} << true;
        QTest::newRow("No") << QList<platform::Answer>{platform::Answer::No} << false;
    }

    void saveAsOverAnotherFileAsks()
    {
        QFETCH(QList<platform::Answer>, answers);
        QFETCH(bool, replaced);
        const QString mine = Path("mine.qzl");
        const QString other = Path("other.qzl");
        const QByteArray old("another crossword");
        WriteAll(other, old);
        GridView* W = fx::NewGridWindow();
        fx::DrawRows(*W, Shape);
        answer_ = mine;
        Frame()->Action("file.saveAs")->trigger();
        QVERIFY(fx::Questions().isEmpty());  // a new file
        // The second save picks the window's own file, which may be overwritten without a
        // question.
        Frame()->Action("file.saveAs")->trigger();
        QVERIFY(fx::Questions().isEmpty());  // its own file

        // Replies are queued before the command, since the question comes up while it is still
        // running.
        fx::AnswerNext(answers);
        // Two dialogs have been noted so far, so the third picks the other file. A fourth comes
        // only after No and is cancelled; without that the loop of dialog and question would not
        // end.
        FileDialog::SetHook([this, other](const FileDialog& d) -> std::optional<QString> {
            presets_ << d.FileName;
            return presets_.size() == 3 ? std::optional<QString>(other) : std::nullopt;
        });
        Frame()->Action("file.saveAs")->trigger();
        QCOMPARE(fx::Questions().size(), 1);
        QCOMPARE(fx::Questions().first().Text, QStringLiteral("other.qzl already exists. Replace it?"));
        // The grid has not changed since mine.qzl was written, so a replaced file must match it
        // byte for byte.
        QCOMPARE(ReadAll(other) == ReadAll(mine), replaced);
        QCOMPARE(ReadAll(other) == old, !replaced);
        QCOMPARE(W->document().title(), replaced ? other : mine);
        // After No the dialog comes back with the refused name.
        QCOMPARE(presets_.size(), replaced ? 3 : 4);
        if (!replaced)
            QCOMPARE(presets_.last(), other);
    }

    // A grid not followed by an options block is still laid out and numbered.
    void gridAfterLastOptionsIsNumbered_data()
    {
        Grid g;
        g.ColCount = 12;
        g.RowCount = 9;
        fx::DrawRows(g, Shape);
        const QByteArray whole = Bytes(WriteCrossword(g, {20, true}));
        // The options are the last 25 bytes. A 12 x 9 grid gives 15 + 25 + 108 + 25 = 173 bytes,
        // so the grid block ends at 148.
        const qsizetype gridEnd = whole.size() - 25;
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("cell");
        // The cut row keeps 9 * 4 + 2 cells: columns 0 to 3 and the top two of column 4. L at (3,
        // 2) arrives, and O at (4, 2) is the first cell lost.
        QTest::addColumn<char>("cutOff");  // (4, 2): 'O', unless cut off
        // Cut inside the cells: the rest stays blocked, and it opens untitled.
        QTest::newRow("no options, cut") << whole.left(15 + 25 + 9 * 4 + 2) << DefaultCellWidth << '\0';
        // Moves the options block between the magic and the grid block, so that nothing follows
        // the grid that could prompt the layout.
        QTest::newRow("options first") << whole.left(15) + whole.mid(gridEnd) + whole.mid(15, gridEnd - 15)
                                       << 20 << 'O';
    }

    void gridAfterLastOptionsIsNumbered()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, cell);
        QFETCH(char, cutOff);
        const QString path = Path("late.qzl");
        WriteAll(path, content);

        answer_ = path;
        Frame()->Action("file.open")->trigger();
        // A cut file opens with a warning and untitled; the reordered one is complete, so it opens
        // silently under its own path.
        const bool cut = cutOff == '\0';
        if (cut)
            VerifyOneError(path, platform::MsgIcon::Warning);
        else
            QVERIFY(fx::Messages().isEmpty());
        GridView* R = Frame()->ActiveView();
        QVERIFY(R);
        QCOMPARE(R->windowTitle(), (cut ? R->document().title() : path) + " - 12x9");
        QCOMPARE(R->document().title().startsWith("New crossword ("), cut);
        QCOMPARE(R->Image->BitmapWidth(), 12 * cell);
        QCOMPARE(Cell(R->grid(), 3, 2), 'L');
        QCOMPARE(Cell(R->grid(), 4, 2), cutOff);
        // Numbers run row by row, so WALLS, starting in row 0, gets 1 and HELLO, starting in row
        // 2, gets 2.
        QCOMPARE(R->grid().Numbers[0][2], 2);
        QCOMPARE(R->grid().Numbers[2][0], 1);
    }

    // The fixed letters and the black squares, read after the options,
    // show as soon as the window opens: a blocked cell at the edge black,
    // a fixed letter in black ink and a filled one in blue.
    void openedGridIsDrawnAsStored()
    {
        Grid g;
        fx::DrawRows(g, Shape);
        g.BlackSquares = true;
        g.Fixed[0][2] = 1;  // H fixed, E filled
        const QString path = Path("drawn.qzl");
        WriteAll(path, Bytes(WriteCrossword(g, {20, true})));
        answer_ = path;
        Frame()->Action("file.open")->trigger();
        GridView* R = Frame()->ActiveView();
        QVERIFY(R && R->grid().BlackSquares && R->grid().IsFixed(0, 2));
        // A deep copy, so the redraw further down cannot change the picture it is compared with.
        const QImage opened = R->Image->Bitmap().copy();

        // Looks for one pixel of exactly this ink within a cell of 20 x 20 pixels; where the
        // letter is drawn inside the cell does not matter.
        auto inks = [&](int c, int r, QRgb ink) {
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    if (opened.pixel(c * 20 + x, r * 20 + y) == ink)
                        return true;
            return false;
        };
        QCOMPARE(opened.pixel(16 * 20 + 10, 16 * 20 + 10), clBlack);  // the corner, outside the shape
        QVERIFY(inks(0, 2, clBlack) && !inks(0, 2, clBlue));
        QVERIFY(inks(1, 2, clBlue));

        // Drawing afresh must change nothing. If the window had been painted before the fixed
        // marks and black squares were read, the two pictures would differ.
        R->RenumberAll();
        QVERIFY(R->Image->Bitmap() == opened);
    }

    void failedSaveIsReportedAndKeepsOldFile_data()
    {
        // Each name fails at a different point: the folder to write in is missing, the target is
        // itself a folder, or the name is already 251 + 4 = 255 characters long, the usual limit
        // for a file name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::newRow("missing folder") << QStringLiteral("no such folder/x.qzl") << false;
        QTest::newRow("a folder") << QStringLiteral("folder.qzl") << false;
        // The file exists, but no temporary name beside it fits: the write
        // fails at the rename, after the new content was written.
        QTest::newRow("fails at commit") << QString(251, 'n') + ".qzl" << true;
    }

    void failedSaveIsReportedAndKeepsOldFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        const QString path = Path(name);
        // Made for each row, though only the "a folder" row saves onto it.
        QDir(dir_->path()).mkdir("folder.qzl");
        const QByteArray old("the previous file");
        if (existing)
            WriteAll(path, old);

        GridView* W = fx::NewGridWindow();
        fx::DrawRows(*W, Shape);
        fx::MakeModified(W);
        const QString title = W->document().title();
        const QString caption = W->windowTitle();
        answer_ = path;
        // Yes is queued for each row but used only where the file exists; the count of questions
        // below checks that.
        fx::AnswerNext({platform::Answer::Yes});
        Frame()->Action("file.save")->trigger();
        VerifyOneError(path);
        QCOMPARE(fx::Questions().size(), existing ? 1 : 0);
        // The window keeps its name and its unsaved mark.
        QCOMPARE(W->document().title(), title);
        QCOMPARE(W->windowTitle(), caption);
        QVERIFY(W->document().isModified());
        if (existing)
            QCOMPARE(ReadAll(path), old);
        // A failed save must not leave a new file behind, and a folder of that name does not count
        // as a file.
        QVERIFY(QFileInfo(path).isFile() == existing);
    }

    // .puz and .ipuz open untitled with their grid, properties and clues;
    // wrong checksums warn and open; what the model cannot hold, or a
    // damaged file, is refused with the reader's message and no window.
    void foreignFiles_data()
    {
        const QByteArray puz = ShapePuz();
        // Only the first byte, part of the stored checksum, is changed. The content stays intact,
        // so the file must open with a warning.
        QByteArray badSum = puz;
        badSum[0] = static_cast<char>(badSum[0] ^ 0x55);
        QByteArray wide = puz;
        // Offset 0x2C holds the width and 0x2D the height. 101 columns is one more than the grid
        // can have.
        wide[0x2C] = static_cast<char>(101);
        // An extra section starts with its four-letter name, a two-byte length and a two-byte
        // checksum, and ends with a zero byte after its data. Here the length is 0x23, which is
        // 35.
        QByteArray rebus = puz + QByteArray("GRBS\x23\x00\x00\x00", 8) + QByteArray(35, '\0') + QByteArray(1, '\0');
        // One flag a cell, in the grid's size; 0x80 circles a cell.
        const int cells = static_cast<unsigned char>(puz[0x2C]) * static_cast<unsigned char>(puz[0x2D]);
        QByteArray circle(cells, '\0');
        circle[3] = static_cast<char>(0x80);
        // An array with an explicit length, because the zero bytes in the header would end a C
        // string early.
        const char gext[] = {'G', 'E', 'X', 'T', char(cells & 0xFF), char(cells >> 8), 0, 0};
        const QByteArray circles = puz + QByteArray(gext, 8) + circle + QByteArray(1, '\0');
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("icon");       // -1: no message
        QTest::addColumn<QString>("fault");  // in the message
        QTest::newRow("puz") << "a.puz" << puz << -1 << QString();
        QTest::newRow("ipuz") << "a.ipuz" << ShapeIpuz() << -1 << QString();
        QTest::newRow("puz in capitals") << "A.PUZ" << puz << -1 << QString();
        QTest::newRow("puz wrong checksum") << "sum.puz" << badSum << int(platform::MsgIcon::Warning)
                                            << "checksum is wrong";
        QTest::newRow("puz too large") << "wide.puz" << wide << int(platform::MsgIcon::Error)
                                       << "larger than 100";
        // The strings come last in a .puz file, so cutting 12 bytes leaves the grid whole and
        // breaks off in the text.
        QTest::newRow("puz truncated") << "cut.puz" << puz.left(puz.size() - 12) << int(platform::MsgIcon::Error)
                                       << "ends inside";
        QTest::newRow("puz rebus") << "rebus.puz" << rebus << int(platform::MsgIcon::Error) << "rebus";
        // Circles open; the section's checksum here is 0, which is named.
        QTest::newRow("puz circles") << "circles.puz" << circles << int(platform::MsgIcon::Warning) << "GEXT section";
        QTest::newRow("ipuz not JSON") << "bad.ipuz" << QByteArray("{\"version\": ") << int(platform::MsgIcon::Error)
                                       << QString();
        // The byte 0xE9 is a Latin-1 letter; followed by a quotation mark it is no valid UTF-8
        // sequence.
        QTest::newRow("ipuz not UTF-8") << "latin.ipuz" << QByteArray("{\"title\": \"caf\xe9\"}")
                                        << int(platform::MsgIcon::Error) << "UTF-8";
    }

    // All rows share the checks on dialog and message. An error ends the test once the window
    // count is unchanged; otherwise the imported grid, properties and clues are compared with what
    // the sample was written from.
    void foreignFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, icon);
        QFETCH(QString, fault);
        const QString path = Path(name);
        WriteAll(path, content);
        const int windows = WindowCount();

        answer_ = path;
        Frame()->Action("file.open")->trigger();
        // The combined filter comes first, so that all three formats are listed without choosing
        // one, and each format also has a filter of its own.
        QVERIFY2(filter_.startsWith("Crosswords (*.qzl *.puz *.ipuz);;"), qPrintable(filter_));
        for (const char* one : {"(*.qzl)", "(*.puz)", "(*.ipuz)"})
            QVERIFY2(filter_.contains(one), one);
        QVERIFY(Frame()->isEnabled());
        if (icon == -1) {
            QVERIFY(fx::Messages().isEmpty());
        } else {
            QCOMPARE(fx::Messages().size(), 1);
            const fx::Message m = fx::Messages().first();
            QCOMPARE(m.Icon, icon);
            QVERIFY2(m.Text.contains(path) && m.Text.contains(fault), qPrintable(m.Text));
        }
        if (icon == int(platform::MsgIcon::Error)) {
            QCOMPARE(WindowCount(), windows);
            return;
        }

        QCOMPARE(WindowCount(), windows + 1);
        GridView* W = Frame()->ActiveView();
        QVERIFY(W);
        QVERIFY2(W->document().title().startsWith("New crossword ("), qPrintable(W->document().title()));
        QCOMPARE(W->windowTitle(), name + " - 17x17");  // titled by the file, untitled for Save
        // Built by the same helper as the samples, so grid and clues are compared with their
        // source and not with a second copy of the data.
        Grid expected;
        const std::vector<Entry> clued = CluedShape(expected);
        QVERIFY(fx::SameCells(W->grid(), expected));
        QVERIFY(W->document().info() == ForeignInfo);
        const ClueSet clues = W->document().currentClues();
        // Comparing the count as well catches surplus clues, which looking up each expected entry
        // would miss.
        QCOMPARE(clues.Clues.size(), clued.size());
        for (const Entry& e : clued) {
            const std::string* clue = clues.Find(e);
            QVERIFY2(clue && *clue == e.Clue, e.Clue.c_str());
        }
        QVERIFY(!W->document().isModified());

        // Save asks for a name and the imported file stays as it was.
        presets_.clear();
        answer_.reset();
        Frame()->Action("file.save")->trigger();
        // The name offered stays in the imported file's folder but takes the native extension,
        // a.puz giving a.qzl, so accepting it does not overwrite the import.
        QCOMPARE(presets_, QStringList{Path(QFileInfo(name).completeBaseName() + ".qzl")});
        QCOMPARE(ReadAll(path), content);
    }

    // Files named on the command line each open in a window; one that
    // fails shows its error and the others still open.
    void openFilesFromCommandLine()
    {
        WriteAll(Path("one.puz"), ShapePuz());
        WriteAll(Path("two.ipuz"), ShapeIpuz());
        Grid g;
        fx::DrawRows(g, Shape);
        WriteAll(Path("three.qzl"), Bytes(WriteCrossword(g, {22, true})));

        // The missing file stands second, so the two after it show that a failure does not stop
        // the rest.
        Frame()->Files->OpenFiles({Path("one.puz"), Path("missing.qzl"), Path("two.ipuz"), Path("three.qzl")});
        VerifyOneError(Path("missing.qzl"));
        QCOMPARE(WindowCount(), 3);
        // The last file opened is the active one. Being a native file, it is titled with its path.
        QCOMPARE(Frame()->ActiveView()->document().title(), Path("three.qzl"));
        QVERIFY(presets_.isEmpty());
    }

    void commandsWithoutGridWindowDoNothing()
    {
        Frame()->Action("file.save")->trigger();
        Frame()->Action("file.saveAs")->trigger();
        QVERIFY(presets_.isEmpty());
        QCOMPARE(WindowCount(), 0);

        // Open needs no grid window, so unlike the two save commands it does show its dialog.
        Frame()->Action("file.open")->trigger();  // cancelled
        QCOMPARE(presets_.size(), 1);
        QCOMPARE(WindowCount(), 0);
        QVERIFY(fx::Messages().isEmpty());
        QVERIFY(Frame()->isEnabled());
    }
};

QTEST_MAIN(TestOpenSave)
#include "test_open_save.moc"
