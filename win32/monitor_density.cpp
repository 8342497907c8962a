#include "win32/monitor_density.h"

#include "winapi/host.h"

namespace {

// MDT_EFFECTIVE_DPI: the density the user chose for the monitor
// (Settings -> Display -> Scale).
constexpr int kEffectiveDpi = 0;

}  // namespace

int PrimaryMonitorDpi() {
  // The monitor's own density where Windows keeps one per monitor (8.1 and
  // later, shcore.dll); else the system's, which is the primary's.
  using GetDpiForMonitorProc = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  if (HMODULE shcore = LoadLibraryA("shcore.dll")) {
    auto forMonitor =
        reinterpret_cast<GetDpiForMonitorProc>(GetProcAddress(shcore, "GetDpiForMonitor"));
    UINT x = 0;
    UINT y = 0;
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    const bool known = forMonitor && forMonitor(primary, kEffectiveDpi, &x, &y) == S_OK && y > 0;
    FreeLibrary(shcore);
    if (known) return static_cast<int>(y);
  }
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}
