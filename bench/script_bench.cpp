// keldoran-sim's scripts: reading one and playing it through a message
// loop, at 1 000 to 40 000 lines. The cost per line must stay flat (the
// complexity report should say N), so a long script runs in well under a
// second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/present/headless/headless_presenter.h"
#include "host/present/headless/input_script.h"
#include "host/user/user_internal.h"

namespace {

std::string scriptOf(int64_t lines) {
  std::string text;
  for (int64_t i = 0; i < lines; ++i) {
    // Every tenth line shares its time with the one before.
    int64_t at = i - i / 10;
    text += std::to_string(at) + " move " + std::to_string(i % 640) + " " +
            std::to_string(i % 480) + "\n";
  }
  return text;
}

// Reads the script, schedules every step and runs a window's loop until the
// run ends after the last one.
int64_t playScript(const std::string& text) {
  host::resetHost();
  host::HeadlessPresenter presenter;
  host::current().presenter = &presenter;
  host::gdi::setScreenSize(640, 480);
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "Scripted";
  RegisterClass(&windowClass);
  HWND window = CreateWindowEx(WS_EX_TOPMOST, "Scripted", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                               HWND(), HMENU(), HINSTANCE(), nullptr);
  std::vector<host::ScriptStep> steps;
  host::ScriptError error;
  host::parseInputScript(text, &steps, &error);
  for (const host::ScriptStep& step : steps) {
    presenter.schedule(step.atMs, [step] { host::playScriptStep(step); });
  }
  presenter.setEnd(steps.empty() ? 1 : steps.back().atMs + 1);
  int64_t messages = 0;
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) {
    DispatchMessage(&msg);
    ++messages;
  }
  DestroyWindow(window);
  host::resetHost();
  return messages;
}

void BM_PlayScript(benchmark::State& state) {
  const std::string text = scriptOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(playScript(text));
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlayScript)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
