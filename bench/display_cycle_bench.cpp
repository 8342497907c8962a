// The cost of the display's ticks on our host: a writing tick (one glyph),
// the tick that begins a cycle (clear and board copy), and a whole cycle.
#include <benchmark/benchmark.h>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/kernel/module_registry.h"
#include "module/display/board_picture.h"
#include "module/display/chalk_writer.h"
#include "module/display/display_cycle.h"
#include "module/display/display_handles.h"
#include "module/display/fact_list.h"
#include "module/display/glyph_table.h"
#include "module/shell/shell_state.h"
#include "resources/resource_ids.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace {

// A machine with the shipped module's display loaded into a full-screen window.
class DisplayBench {
 public:
  // The module's state is global and outlives a bench, so it is put back to defaults after the
  // host reset. ShellState is cleared before the instance is stored in it, and the instance comes
  // before the class, the window and the pictures, which are all given it.
  DisplayBench(int width, int height) {
    host::resetHost();
    host::gdi::setScreenSize(width, height);
    ShellState = ShellStateRecord{};
    DisplayCycle = DisplayCycleRecord{};
    FactList = FactListRecord{};
    ShellState.instance =
        host::registerModule("KELDORAN", keldoranResources, keldoranResourcesSize);
    WNDCLASS windowClass{};
    // The benchmarks call TickDisplay directly, so the window needs no procedure of its own.
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hInstance = ShellState.instance;
    windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    windowClass.lpszClassName = "DisplayBenchWindow";
    RegisterClass(&windowClass);
    window = CreateWindowEx(WS_EX_TOPMOST, "DisplayBenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0,
                            width, height, HWND(), HMENU(), ShellState.instance, nullptr);
    DisplayHandles.boardBitmap =
        LoadBoardPicture(ShellState.instance, IDB_BOARD, &DisplayHandles.boardPalette);
    DisplayHandles.chalkStrip = LoadBitmap(ShellState.instance, MAKEINTRESOURCE(IDB_CHALK_STRIP));
    LoadGlyphTable();
    LoadFactList();
  }
  // The host reset comes last, because the window, bitmaps and palette are destroyed through host
  // calls that need the machine they were made in.
  ~DisplayBench() {
    DestroyWindow(window);
    DeleteObject(DisplayHandles.boardBitmap);
    DeleteObject(DisplayHandles.chalkStrip);
    DeleteObject(DisplayHandles.boardPalette);
    DisplayHandles = DisplayHandlesRecord{};
    FactList = FactListRecord{};
    host::resetHost();
  }

  HWND window;
};

void WritingTick(benchmark::State& state) {
  DisplayBench bench(640, 480);
  StartCycle(bench.window);
  DisplayCycle.cycleState = CycleWriting;
  const char* fact = DisplayCycle.currentText;
  for (auto _ : state) {
    TickDisplay(bench.window);
    if (DisplayCycle.cycleState != CycleWriting) {
      // When a tick leaves the writing state, the saved text and the margins put the writer back
      // at the start, so the next iteration writes again.
      DisplayCycle.currentText = fact;
      DisplayCycle.penX = DisplayCycle.leftMargin;
      DisplayCycle.penY = DisplayCycle.topMargin;
      DisplayCycle.cycleState = CycleWriting;
    }
  }
}
BENCHMARK(WritingTick);

void BeginningTick(benchmark::State& state) {
  DisplayBench bench((int)state.range(0), (int)state.range(1));
  for (auto _ : state) {
    // Set before each tick, since a tick may move the state on and the next iteration must begin a
    // cycle too.
    DisplayCycle.cycleState = CycleBegin;
    TickDisplay(bench.window);
  }
}
BENCHMARK(BeginningTick)->Args({640, 480})->Args({1024, 768})->Args({1920, 1080});

void WholeCycle(benchmark::State& state) {
  DisplayBench bench(640, 480);
  int64_t ticks = 0;
  for (auto _ : state) {
    // The test follows the tick because each later iteration starts with the state already at
    // CycleBegin; testing first would run no tick.
    do {
      TickDisplay(bench.window);
      ++ticks;
    } while (DisplayCycle.cycleState != CycleBegin);
  }
  // kAvgIterations divides the total by the iterations: 900 ticks over 3 iterations are reported
  // as 300.
  state.counters["ticks per cycle"] =
      benchmark::Counter((double)ticks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(WholeCycle);

}  // namespace

BENCHMARK_MAIN();
