// USER's message loop on the virtual clock: how much virtual time a second
// of real time covers with the saver's 40 ms timer, and the cost of one
// posted message and of one routed mouse move.
#include <benchmark/benchmark.h>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/present/headless/headless_presenter.h"
#include "host/user/user_internal.h"

namespace {

LRESULT CALLBACK quietProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER || message == WM_MOUSEMOVE || message == WM_USER) return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

struct Machine {
  host::HeadlessPresenter presenter;
  HWND window;
  Machine() {
    host::resetHost();
    host::current().presenter = &presenter;
    host::gdi::setScreenSize(640, 480);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = quietProcedure;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "Bench";
    RegisterClass(&windowClass);
    window = CreateWindowEx(WS_EX_TOPMOST, "Bench", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                            HWND(), HMENU(), HINSTANCE(), nullptr);
  }
  ~Machine() {
    DestroyWindow(window);
    host::resetHost();
  }
  void drain() {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
};

// One tick: wait on the clock for the timer, retrieve it, dispatch it.
void BM_TimerTick(benchmark::State& state) {
  Machine machine;
  SetTimer(machine.window, 200, 40, nullptr);
  machine.drain();
  MSG msg;
  for (auto _ : state) {
    GetMessage(&msg, HWND(), 0, 0);
    DispatchMessage(&msg);
  }
  state.counters["virtual_ms_per_tick"] = 40;
}
BENCHMARK(BM_TimerTick);

void BM_PostAndDispatch(benchmark::State& state) {
  Machine machine;
  machine.drain();
  MSG msg;
  for (auto _ : state) {
    PostMessage(machine.window, WM_USER, 1, 2);
    PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE);
    DispatchMessage(&msg);
  }
}
BENCHMARK(BM_PostAndDispatch);

// A mouse move routed to the window under the cursor (hit test, cursor, message).
void BM_MouseMove(benchmark::State& state) {
  Machine machine;
  machine.drain();
  int x = 0;
  for (auto _ : state) {
    host::user::inputMouseMove(100 + (x++ & 63), 100);
    machine.drain();
  }
}
BENCHMARK(BM_MouseMove);

}  // namespace

BENCHMARK_MAIN();
