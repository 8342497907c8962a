// What the presenters' host side spends when a cycle begins: the whole
// sparse screen wiped black, the board copied to it, and the changed screen
// cut into what goes to the display; with the pages the wipe handed
// back known black, and, for comparison, with every page read.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/core/host_object.h"
#include "host/gdi/black_pages.h"
#include "host/gdi/gdi_internal.h"
#include "host/present/display/pixel_bands.h"
#include "host/present/display/sparse_pixels.h"

namespace {

void CycleStart(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const bool knownBlack = state.range(2) != 0;
  host::resetHost();
  host::display::SparsePixels screen;
  if (!screen.allocate(width, height)) {
    state.SkipWithError("no memory for the screen");
    return;
  }
  host::ScreenMemory memory = screen.screenMemory();
  host::gdi::setScreenSize(width, height, &memory);
  HDC dc = host::gdi::createDisplayDC(
      {0, 0}, {{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)}});
  HDC board = CreateCompatibleDC(dc);
  HBITMAP picture = CreateCompatibleBitmap(dc, 490, 370);
  HGDIOBJ previous = SelectObject(board, picture);
  RECT all{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
  host::display::PixelSource source{
      screen.pixels(), width, height, width, 0, 0, knownBlack ? host::gdi::knownBlack : nullptr};
  std::vector<uint32_t> band;
  int64_t bands = 0;
  int at = 0;
  for (auto _ : state) {
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    PatBlt(board, 0, 0, 490, 370, WHITENESS);  // a picture that is not black
    at = (at + 97) % (width - 490);
    BitBlt(dc, at, at % (height - 370), 490, 370, board, 0, 0, SRCCOPY);
    for (const RECT& r : host::gdi::takeDirtyRects()) {
      host::display::forEachBand(source, {r.left, r.top, r.right - r.left, r.bottom - r.top}, width,
                                 height, &band,
                                 [&](const host::Box&, const uint32_t*) { ++bands; });
    }
  }
  state.counters["puts"] =
      benchmark::Counter(static_cast<double>(bands), benchmark::Counter::kAvgIterations);
  SelectObject(board, previous);
  DeleteObject(picture);
  DeleteDC(board);
  host::gdi::deleteDisplayDC(dc);
  host::gdi::setScreenSize(640, 480);
}
BENCHMARK(CycleStart)
    ->ArgNames({"width", "height", "knownBlack"})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
