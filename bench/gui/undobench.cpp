// Undo and redo of a fill's result on the largest grid at the largest cell
// size: the state put back, the numbering pass and the repaint of every
// changed cell, as the user sees after Ctrl+Z.
#include <QApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include "document/UndoCommands.h"
#include "document/GridDocument.h"
#include "gridwindow/GridView.h"

using namespace quill;

namespace {

// A 100 x 100 grid shaped like a printed crossword, every letter cell
// empty: the grid before the fill.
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
            w.grid().Letters[x][y] = Blank;
            w.grid().Numbers[x][y] = NoNumber;
        }
    w.Image->SetBitmapSize(100 * 28, 100 * 28);
    w.RenumberAll();
}

// The fill's result: a letter in every letter cell.
void Fill(GridView& w)
{
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            if (w.grid().Letters[x][y] != 0)
                w.grid().Letters[x][y] = static_cast<std::uint8_t>('A' + (x * 7 + y * 3) % 26);
    w.RenumberAll();
}

struct Window {
    GridView w;
    Window()
    {
        w.resize(1200, 900);
        Shape(w);
        const GridState before = GridState::Capture(w.grid());
        Fill(w);
        w.document().push(new FillRunCommand(&w.document(), before, GridState::Capture(w.grid())));
        w.show();
        QApplication::processEvents();
    }
};

// Ctrl+Z until the window shows the grid as it was; the cells out of sight
// are drawn at the next turn of the event loop (timed apart below). Each
// iteration starts with the whole picture drawn.
void BM_UndoFill(benchmark::State& state)
{
    Window win;
    QUndoStack* stack = win.w.document().undoStack();
    for (auto _ : state) {
        stack->undo();
        state.PauseTiming();
        stack->redo();
        win.w.DrawPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoFill)->Unit(benchmark::kMillisecond);

void BM_RedoFill(benchmark::State& state)
{
    Window win;
    QUndoStack* stack = win.w.document().undoStack();
    for (auto _ : state) {
        state.PauseTiming();
        stack->undo();
        win.w.DrawPending();
        state.ResumeTiming();
        stack->redo();
    }
}
BENCHMARK(BM_RedoFill)->Unit(benchmark::kMillisecond);

// For scale: the undo with the whole picture drawn, also the cells out of
// sight that the window draws at the next turn of its event loop.
void BM_UndoFillWholePicture(benchmark::State& state)
{
    Window win;
    QUndoStack* stack = win.w.document().undoStack();
    for (auto _ : state) {
        stack->undo();
        win.w.DrawPending();
        state.PauseTiming();
        stack->redo();
        win.w.DrawPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoFillWholePicture)->Unit(benchmark::kMillisecond);

// The states alone, without drawing: what a command costs to keep.
void BM_CaptureState(benchmark::State& state)
{
    Window win;
    for (auto _ : state)
        benchmark::DoNotOptimize(GridState::Capture(win.w.grid()));
}
BENCHMARK(BM_CaptureState)->Unit(benchmark::kMicrosecond);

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
