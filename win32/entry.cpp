// The program's entry from the C run-time: today's start-up conventions and
// the single-copy check, then the module's own WinMain.
#include <cstring>
#include <vector>

#include "winapi/host.h"
#include "win32/launch_switches.h"

#undef WinMain

namespace {

// Held by every running copy, the configure dialog's too, as a running
// 16-bit instance was.
constexpr char kRunningCopyName[] = "Keldoran.ScreenSaver.Running";

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  std::vector<char> line(std::strlen(commandLine) + 1);
  if (AdaptCommandLine(commandLine, line.data()) == Launch::Preview) {
    return 0;
  }
  HANDLE running = CreateMutexA(nullptr, FALSE, kRunningCopyName);
  // Any non-zero previous instance tells the module another copy runs.
  HINSTANCE previous = running && GetLastError() == ERROR_ALREADY_EXISTS ? instance : nullptr;
  int result = KeldoranWinMain(instance, previous, line.data(), showCommand);
  if (running) {
    CloseHandle(running);
  }
  return result;
}
