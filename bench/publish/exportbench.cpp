// Export of a filled grid, numbered and clued, to each picture format.
// QUILL_EXPORT_KEEP=dir keeps one file of each kind there for a look.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "files/Puzzle.h"
#include "grid/Grid.h"
#include "publish/Export.h"

using namespace quill;

namespace {

// A checkerboard of blocks every third cell, letters cycling A..Z.
void Build(Grid& g, int side)
{
    g.ColCount = g.RowCount = side;
    g.BlackSquares = true;
    g.ClearLayers();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((x % 3 != 2 || y % 3 != 2) && !(x == 2 && y == 0)) {
                g.Letters[x][y] = static_cast<std::uint8_t>('A' + (x * 7 + y * 3) % 26);
                g.Numbers[x][y] = NoNumber;
            }
    g.Number();
}

QString Dir()
{
    static QTemporaryDir tmp;
    const QByteArray keep = qgetenv("QUILL_EXPORT_KEEP");
    return keep.isEmpty() ? tmp.path() : QString::fromLocal8Bit(keep);
}

void BM_Export(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    static const char* const ext[] = {"pdf", "svg", "png"};
    const char* kind = ext[state.range(1)];
    auto g = std::make_unique<Grid>();
    Build(*g, side);
    std::vector<Entry> clues = Entries(*g);
    for (Entry& e : clues)
        e.Clue = "A clue of some length for " + e.Answer;
    const PuzzleInfo info{"Benchmark", "Quillory", "", ""};
    const QString path = QDir(Dir()).filePath(QStringLiteral("grid%1.%2").arg(side).arg(QLatin1String(kind)));
    for (auto _ : state) {
        QString error;
        if (!ExportPicture(path, *g, info, clues, {true, 25}, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.SetLabel(kind);
}
BENCHMARK(BM_Export)->ArgsProduct({{15, 100}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
