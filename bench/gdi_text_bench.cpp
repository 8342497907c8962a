// What lettering a dialog costs: measuring and drawing one line of the
// dialog font, glyphs already cached.
#include <benchmark/benchmark.h>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"

namespace {

constexpr char kLine[] = "The value for Old Password is not correct.";

void DialogLine(benchmark::State& state) {
  host::resetHost();
  host::gdi::setScreenSize(640, 480);
  HDC dc = host::gdi::createDisplayDC({0, 0}, {{0, 0, 640, 480}});
  HFONT font = host::gdi::createFont("MS Sans Serif", 8, true);
  host::gdi::drawTextLine(dc, font, 10, 10, kLine);
  for (auto _ : state) {
    benchmark::DoNotOptimize(host::gdi::textWidth(font, kLine));
    host::gdi::drawTextLine(dc, font, 10, 10, kLine, 4);
  }
  DeleteObject(font);
  host::gdi::deleteDisplayDC(dc);
  host::gdi::takeDirtyRects();
}
BENCHMARK(DialogLine);

}  // namespace

BENCHMARK_MAIN();
