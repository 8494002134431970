// wordsbench: the Words dock following typing on a 21 x 21 grid with the
// bundled 550,000-entry list, as the user sees it.
//
//   wordsbench [--list PATH] [--grid PATH] [--keys N]
//
// Types N letters along the grid's across slots, one every 150 ms, and
// prints the time from a keystroke until the dock shows the new slot's
// list (the grid's dead cells included), and the latest a 5 ms timer of
// the window's thread fired while the marks and fill tries ran behind.
#include <memory>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dictionary/LoadedWords.h"
#include "assist/gui/WordsDock.h"
#include "dictionary/WordList.h"
#include "document/GridDocument.h"
#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "gridwindow/GridView.h"

using namespace quill;

int main(int argc, char** argv)
{
    const auto loaded = std::make_unique<LoadedWords>();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::string list = QUILL_SOURCE_DIR "/scored.txt";
    std::string grid = QUILL_SOURCE_DIR "/bench/grids/american21_01.qzl";
    int keys = 40;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--list") list = argv[i + 1];
        else if (a == "--grid") grid = argv[i + 1];
        else if (a == "--keys") keys = std::max(1, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: wordsbench [--list PATH] [--grid PATH] [--keys N]\n");
            return 2;
        }
    }
    for (const ListLoad& l : loaded->LoadLists({ListSource{list, true, DefaultListScore}}))
        if (!l.Error.empty()) {
            std::fprintf(stderr, "wordsbench: cannot read '%s': %s\n", list.c_str(), l.Error.c_str());
            return 2;
        }
    GridView w;
    {
        std::ifstream f(grid, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (bytes.empty() || !ReadCrossword(w.grid(), bytes.data(), bytes.size()).ok()) {
            std::fprintf(stderr, "wordsbench: cannot read '%s'\n", grid.c_str());
            return 2;
        }
    }
    w.RenumberAll();
    w.ReMake();
    w.show();
    w.document().notify();
    WordsDock dock(*loaded);
    dock.show();
    dock.setWindow(&w);

    // The window thread's lateness: a 5 ms timer, the longest gap seen.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, worst = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last)
            worst = std::max(worst, now - last);
        last = now;
    });

    std::vector<Entry> across;
    for (const Entry& e : Entries(w.grid()))
        if (e.Across)
            across.push_back(e);
    std::vector<double> firstList;
    std::size_t slot = 0;
    int at = 0;
    const char* letters = "STARELINT";
    for (int k = 0; k < keys && slot < across.size(); ++k) {
        const Entry& e = across[slot];
        const int x = e.X + at, y = e.Y;
        if (at == 0)
            w.SetCursor(x, y, true);
        QCoreApplication::processEvents();
        tick.stop();
        last = 0;
        QElapsedTimer t;
        t.start();
        w.document().edit(QStringLiteral("Typing"), [&] {
            w.grid().Letters[x][y] = static_cast<std::uint8_t>(letters[k % 9]);
            w.grid().Fixed[x][y] = 1;
        });
        if (at + 1 < e.Length)
            w.SetCursor(x + 1, y, true);
        QCoreApplication::processEvents();  // the dock makes its list here
        firstList.push_back(t.nsecsElapsed() / 1e6);
        // The marks and tries run behind while the next keystroke waits.
        tick.start(5);
        const qint64 until = clock.elapsed() + 150;
        while (clock.elapsed() < until)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (++at >= std::min(e.Length, 3)) {
            at = 0;
            ++slot;
        }
    }
    std::vector<double> sorted = firstList;
    std::sort(sorted.begin(), sorted.end());
    std::printf("keystrokes: %zu on %dx%d, list %d words\n", firstList.size(), w.grid().ColCount, w.grid().RowCount,
                loaded->Lists.Size());
    std::printf("keystroke to the dock's list: median %.1f ms, worst %.1f ms\n", sorted[sorted.size() / 2],
                sorted.back());
    std::printf("longest gap of a 5 ms timer while the work ran behind: %.1f ms\n", worst / 1e6);
    dock.cancelWork();
    return 0;
}
