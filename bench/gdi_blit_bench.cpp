// What one display tick costs GDI: the board copied to the screen at the
// start of a cycle, one chalk glyph per tick, and the black fill that wipes
// the screen.
#include <benchmark/benchmark.h>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"

namespace {

struct Screen {
  Screen() {
    host::resetHost();
    host::gdi::setScreenSize(640, 480);
    dc = host::gdi::createDisplayDC({0, 0}, {{0, 0, 640, 480}});
    memory = CreateCompatibleDC(dc);
  }
  ~Screen() {
    DeleteDC(memory);
    host::gdi::deleteDisplayDC(dc);
  }
  HDC dc;
  HDC memory;
};

void BoardCopy(benchmark::State& state) {
  Screen screen;
  HBITMAP board = CreateCompatibleBitmap(screen.dc, 490, 370);
  HGDIOBJ previous = SelectObject(screen.memory, board);
  for (auto _ : state) {
    BitBlt(screen.dc, 75, 55, 490, 370, screen.memory, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  SelectObject(screen.memory, previous);
  DeleteObject(board);
  host::gdi::takeDirtyRects();
}
BENCHMARK(BoardCopy);

void ChalkGlyph(benchmark::State& state) {
  Screen screen;
  HBITMAP strip = CreateBitmap(1020, 28, 1, 1, nullptr);
  for (auto _ : state) {
    // As the writer does it: a memory context per glyph, a monochrome copy.
    HDC memory = CreateCompatibleDC(screen.dc);
    HGDIOBJ previous = SelectObject(memory, strip);
    BitBlt(screen.dc, 130, 105, 21, 28, memory, 532, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  DeleteObject(strip);
  host::gdi::takeDirtyRects();
}
BENCHMARK(ChalkGlyph);

void ScreenWipe(benchmark::State& state) {
  Screen screen;
  RECT all{0, 0, 640, 480};
  HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
  for (auto _ : state) {
    FillRect(screen.dc, &all, black);
    benchmark::ClobberMemory();
  }
  host::gdi::takeDirtyRects();
}
BENCHMARK(ScreenWipe);

}  // namespace

BENCHMARK_MAIN();
