// The module's saver window covers the primary monitor (the screen size it
// is told); without these windows every other monitor would show the live
// desktop while the saver runs and while it asks for the password. A cover
// never takes the activation from the saver window: what the user does on
// it is handed to the saver window, which judges it as its own input.
#include "win32/cover_windows.h"

#include <vector>

#include "module/shell/shell_state.h"
#include "win32/cover_placement.h"

namespace {

constexpr char kCoverClass[] = "KeldoranMonitorCover";

std::vector<HWND> covers;

BOOL CALLBACK ListMonitor(HMONITOR, HDC, LPRECT area, LPARAM list) {
  reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back(
      {area->left, area->top, area->right, area->bottom});
  return TRUE;
}

LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The saver window reads the position from the cursor, not from the
      // message, so the cover's own coordinates do no harm.
      if (ShellState.mainWindow) {
        PostMessageA(ShellState.mainWindow, message, wParam, lParam);
      }
      return 0;
    case WM_CLOSE:
      return 0;  // a cover lasts the run (Alt+F4 on it included)
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE || (wParam & 0xFFF0) == SC_SCREENSAVE) {
        return 0;
      }
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void CoverOtherMonitors(HINSTANCE instance) {
  std::vector<ScreenRect> monitors;
  EnumDisplayMonitors(nullptr, nullptr, ListMonitor, reinterpret_cast<LPARAM>(&monitors));
  // Where the module puts its saver window.
  ScreenRect saver{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  std::vector<ScreenRect> places = PlaceCovers(monitors, saver);
  if (places.empty()) {
    return;
  }
  WNDCLASSA coverClass = {};
  coverClass.lpfnWndProc = CoverProc;
  coverClass.hInstance = instance;
  coverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  coverClass.lpszClassName = kCoverClass;
  if (!RegisterClassA(&coverClass)) {
    return;
  }
  for (const ScreenRect& place : places) {
    HWND cover = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kCoverClass,
                                 "", WS_POPUP, place.left, place.top, place.right - place.left,
                                 place.bottom - place.top, nullptr, nullptr, instance, nullptr);
    if (cover) {
      ShowWindow(cover, SW_SHOWNOACTIVATE);
      UpdateWindow(cover);
      covers.push_back(cover);
    }
  }
}

void RemoveCovers() {
  for (HWND cover : covers) {
    DestroyWindow(cover);
  }
  covers.clear();
}
