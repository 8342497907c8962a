// The program's entry from the C run-time: today's start-up conventions and
// the single-copy check, then the module's own WinMain.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "module/shell/command_line.h"
#include "win32/cover_windows.h"
#include "win32/launch_switches.h"
#include "win32/magnified_screen.h"
#include "win32/monitor_density.h"
#include "win32/preview.h"
#include "win32/screen_factor.h"
#include "win32/start_up_owner.h"
#include "winapi/host.h"

#undef WinMain

namespace {

// Held by every running copy, the configure dialog's too, as a running
// 16-bit instance was. A preview is not such a copy: the saver must still
// start while the settings page shows one.
constexpr char kRunningCopyName[] = "Keldoran.ScreenSaver.Running";

HWND WindowFromNumber(std::uint64_t number) {
  if (number > UINTPTR_MAX) {
    return nullptr;
  }
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(number));
}

// On a high-density monitor the board is drawn as large as on an ordinary
// one: the saver's screen is magnified (win32/magnified_screen.h).
void MagnifyForDensity() {
  const char* asked = std::getenv("KELDORAN_SCALE");
  const int factor = ChooseScreenFactor(
      PrimaryMonitorDpi(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
      asked ? std::optional<std::string_view>(asked) : std::nullopt);
  if (factor > 1) {
    MagnifySaverScreen(factor);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  std::vector<char> line(std::strlen(commandLine) + 1);
  LaunchRequest request = AdaptCommandLine(commandLine, line.data());
  if (request.launch == Launch::Preview) {
    return RunPreview(instance, WindowFromNumber(request.window));
  }
  SetStartUpOwner(WindowFromNumber(request.window));
  HANDLE running = CreateMutexA(nullptr, FALSE, kRunningCopyName);
  // Any non-zero previous instance tells the module another copy runs.
  HINSTANCE previous = running && GetLastError() == ERROR_ALREADY_EXISTS ? instance : nullptr;
  // A copy that will not show the saver covers nothing.
  if (!previous && ClassifyCommandLine(line.data()) == RunMode::Saver) {
    CoverOtherMonitors(instance);
    MagnifyForDensity();
  }
  int result = KeldoranWinMain(instance, previous, line.data(), showCommand);
  EndMagnifiedScreen();
  RemoveCovers();
  if (running) {
    CloseHandle(running);
  }
  return result;
}
