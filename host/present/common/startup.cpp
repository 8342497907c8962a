/*
 * Runs the module's WinMain on the current host, from settings to exit status. runModule sets the
 * presenter, screen, profile folder and cursor, registers the module and settles the previous
 * instance before it calls WinMain; traceExit then records the result.
 */
#include "host/present/common/startup.h"

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/kernel/module_registry.h"
#include "host/present/common/instance_lock.h"

namespace host {

std::string joinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    // The test is on the text so far, so empty leading arguments add no blank: "" and "/s" give
    // "/s".
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return line;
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

int runModule(WinMainFunction winMain, const unsigned char* resources, size_t size,
              const StartupSettings& settings, Presenter& presenter) {
  Host& machine = current();
  machine.presenter = &presenter;
  // Drawn where it is shown, when the presenter can lend that memory.
  std::optional<ScreenMemory> shown =
      presenter.screenMemory(settings.screenWidth, settings.screenHeight);
  gdi::setScreenSize(settings.screenWidth, settings.screenHeight, shown ? &*shown : nullptr);
  if (!settings.profileDirectory.empty()) setProfileDirectory(settings.profileDirectory);
  // A 640 by 480 screen puts the cursor at 320, 240 unless the settings name a point.
  machine.user.cursor =
      settings.cursor.value_or(POINT{static_cast<int16_t>(settings.screenWidth / 2),
                                     static_cast<int16_t>(settings.screenHeight / 2)});
  HINSTANCE instance = registerModule(settings.moduleName, resources, size);

  std::optional<InstanceLock> ownLock;
  const InstanceLock* lock = settings.lock.get();
  // A lock from the caller wins over lockPath. One taken here sits in ownLock, declared outside
  // this if, so it lives until WinMain has returned.
  if (!lock && !settings.lockPath.empty()) lock = &ownLock.emplace(settings.lockPath);
  // Copies of one module share its instance number on this host.
  HINSTANCE previous = lock && lock->otherCopyRunning() ? instance : HINSTANCE();

  // WinMain takes a writable, zero-terminated string, hence a copy of the const settings.
  std::vector<char> commandLine(settings.commandLine.begin(), settings.commandLine.end());
  commandLine.push_back(0);
  int result = winMain(instance, previous, commandLine.data(), SW_SHOWNORMAL);
  traceExit(result);
  return result;
}

}  // namespace host
