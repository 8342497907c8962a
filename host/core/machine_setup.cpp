/*
 * Readies the current machine for a run and offers by plain functions what a program around it
 * needs: presenter, screen, pointer, trace and injected failures.
 */
#include <algorithm>
#include <cstring>

#include "host/core/host_object.h"
#include "host/seam/machine.h"
#include "host/seam/screen.h"

namespace host {

void prepareMachine(Presenter& presenter, const MachineSetup& setup) {
  Host& machine = current();
  machine.presenter = &presenter;
  // Drawn where it is shown, when the presenter can lend that memory.
  std::optional<ScreenMemory> shown = presenter.screenMemory(setup.screenWidth, setup.screenHeight);
  // The pointer is to a local, so it is good only during this call; null when the presenter lends
  // nothing.
  gdi::setScreenSize(setup.screenWidth, setup.screenHeight, shown ? &*shown : nullptr);
  machine.user.cursorSeen = setup.pointerSeen;
  // Without a given position the pointer starts in the middle: 640 x 480 gives (320, 240).
  machine.user.cursor = setup.cursor.value_or(POINT{static_cast<int16_t>(setup.screenWidth / 2),
                                                    static_cast<int16_t>(setup.screenHeight / 2)});
}

void detachPresenter() {
  current().presenter = nullptr;
}

bool openTrace(const std::string& path) {
  return current().trace.open(path);
}

void traceExit(int status, const char* reason) {
  TraceWriter& trace = current().trace;
  if (!trace.enabled()) return;
  std::string line =
      "{\"t\":" + std::to_string(current().nowMs()) + ",\"exit\":" + std::to_string(status);
  if (reason) {
    line += ",\"reason\":";
    appendJsonString(line, reason);
  }
  trace.writeLine(line + "}");
}

bool isFailableOperation(const std::string& name) {
  std::span<const char* const> names = failableOperations();
  // The names must be sorted in strcmp order, or the search can miss one that is there.
  return std::binary_search(names.begin(), names.end(), name.c_str(),
                            [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

void failOperation(const std::string& name, int nth) {
  current().faults.alsoFail(name, nth);
}

}  // namespace host
