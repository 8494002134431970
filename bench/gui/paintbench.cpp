// One paint-mode step on the largest grid at the largest cell size: the
// numbering pass, the repaint of what changed and its showing on screen.
#include <cstdlib>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "gridwindow/GridView.h"

using namespace quill;

namespace {

// A 100 x 100 grid shaped like a printed crossword: blocked cells on a
// staggered lattice and a few solid blocked areas, the rest letter cells.
void Shape(GridView& w)
{
    w.grid().ColCount = w.grid().RowCount = 100;
    w.CellWidth = w.CellHeight = 28;
    w.grid().ClearLayers();
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) {
            const bool lattice = (x % 6 == 5 && y % 2 == 0) || (y % 6 == 5 && x % 2 == 1);
            const bool hole = (x / 20 + y / 20) % 4 == 3 && x % 20 > 6 && y % 20 > 6;
            if (lattice || hole)
                continue;
            w.grid().Letters[x][y] = static_cast<std::uint8_t>('A' + (x * 7 + y * 3) % 26);
            w.grid().Numbers[x][y] = NoNumber;
        }
    w.Image->SetBitmapSize(100 * 28, 100 * 28);
    w.RenumberAll();
}

struct Window {
    GridView w;
    Window()
    {
        w.resize(1200, 900);
        Shape(w);
        w.show();
        QApplication::processEvents();
    }
};

// Blocks a letter cell in the middle of the shown part and makes it a
// letter cell again: two steps per iteration, as a drag back and forth.
void BM_PaintStep(benchmark::State& state)
{
    Window win;
    GridView& w = win.w;
    const int X = 10 * 28 + 14, Y = 12 * 28 + 14;
    for (auto _ : state) {
        w.ImageMouseDown(MouseButton::Right, X, Y);
        w.ImageMouseUp(MouseButton::Right);
        w.ImageMouseDown(MouseButton::Left, X, Y);
        w.ImageMouseUp(MouseButton::Left);
    }
    state.SetItemsProcessed(state.iterations() * 2);  // steps
}
BENCHMARK(BM_PaintStep)->Unit(benchmark::kMicrosecond);

// For scale: the whole picture, as after a change of size or cell size.
void BM_RepaintAll(benchmark::State& state)
{
    Window win;
    for (auto _ : state)
        win.w.RenumberAll();
}
BENCHMARK(BM_RepaintAll)->Unit(benchmark::kMillisecond);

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
