// Start-up to the first board: from a fresh machine to the board on the
// screen, through the module's own CreateSaverWindow and its first timer
// tick. Headless it is the host's and module's CPU cost alone; with the X11
// presenter (when a display is there) it is the real time a person waits,
// window, surface and the 40 ms first tick included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/kernel/module_registry.h"
#include "host/present/headless/headless_presenter.h"
#include "module/display/display_cycle.h"
#include "module/display/display_handles.h"
#include "module/display/fact_list.h"
#if KELDORAN_DESKTOP_BENCH
#include "host/present/x11/x11_run.h"
#endif
#include "module/shell/shell_state.h"
#include "module/shell/start_up.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Each run of the module starts from zero, as a new process does.
void forgetModuleState() {
  ShellState = ShellStateRecord{};
  DisplayCycle = DisplayCycleRecord{};
  DisplayHandles = DisplayHandlesRecord{};
  FactList = FactListRecord{};
}

// Creates the saver window and dispatches until the first tick has drawn
// the board; false if the window could not be made.
bool startSaverToFirstBoard() {
  HINSTANCE instance = host::registerModule("KELDORAN", keldoranResources, keldoranResourcesSize);
  if (!CreateSaverWindow(instance, HINSTANCE())) return false;
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    if (msg.message == WM_TIMER) return true;
  }
  return false;
}

void endSaver() {
  DestroyWindow(ShellState.mainWindow);
  host::resetHost();
  forgetModuleState();
}

void HeadlessStartToFirstBoard(benchmark::State& state) {
  for (auto _ : state) {
    host::resetHost();
    forgetModuleState();
    host::HeadlessPresenter presenter;
    host::current().presenter = &presenter;
    host::gdi::setScreenSize(kWidth, kHeight);
    if (!startSaverToFirstBoard()) {
      state.SkipWithError("the saver window was not made");
      break;
    }
    state.PauseTiming();
    endSaver();
    state.ResumeTiming();
  }
}
BENCHMARK(HeadlessStartToFirstBoard)->Unit(benchmark::kMillisecond);

#if KELDORAN_DESKTOP_BENCH
void DesktopStartToFirstBoard(benchmark::State& state) {
  for (auto _ : state) {
    host::resetHost();
    forgetModuleState();
    host::PresenterSettings settings;
    settings.saver = true;
    std::string error;
    if (!host::readEnvironment(&settings, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    auto presenter = host::x11::openX11Presenter(settings, &error);
    if (!presenter) {
      state.SkipWithError(error.c_str());
      break;
    }
    host::current().presenter = presenter.get();
    // As keldoran does: the screen is kept in the window's surface when it can be.
    host::Size size = presenter->screenSize();
    std::optional<host::ScreenMemory> shown = presenter->screenMemory(size.width, size.height);
    host::gdi::setScreenSize(size.width, size.height, shown ? &*shown : nullptr);
    host::current().user.cursor = presenter->pointerPosition();
    if (!startSaverToFirstBoard()) {
      state.SkipWithError("the saver window was not made");
      break;
    }
    presenter->present();  // the board reaches the window
    state.PauseTiming();
    endSaver();
    presenter.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(DesktopStartToFirstBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
#endif

}  // namespace

BENCHMARK_MAIN();
