// The preview runs the module's own saver window procedure on a 640×480
// screen of its own: a hidden window whose DC is a memory bitmap
// (win32/surface_dc.h). On every display tick a child of ours filling the
// window the settings page gave (top-level or itself a child) stretches
// that bitmap into its place, so the preview shows
// what the full screen shows, shrunk: the board at a random place, the fact
// written a glyph at a time. Only the display's own messages reach the
// saver procedure, so nothing the user does ends a preview or asks for a
// password.
#include "win32/preview.h"

#include <cstdio>

#include "module/display/saver_window.h"
#include "module/shell/shell_state.h"
#include "module/shell/start_up.h"
#include "win32/memory_screen.h"
#include "win32/surface_dc.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr char kScreenClass[] = "KeldoranPreviewScreen";
constexpr char kPreviewClass[] = "KeldoranPreview";

struct PreviewRecord {
  HWND parent = nullptr;
  HWND child = nullptr;   // in the page's window, showing the screen
  HWND screen = nullptr;  // hidden; the saver procedure's window
  MemoryScreen memory;
};

PreviewRecord Preview;

// Under Wine a child of another process's window has no surface of its
// own: what the child's DC draws shows nowhere, whether the page's window
// is top-level or itself a child (the settings dialog's little monitor).
// The page's top-level window's DC does reach the screen there.
bool ChildDrawsNowhere() {
  static const bool wine =
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

void StretchScreen(HDC dc, const RECT& area) {
  // Averaged, not sampled: the chalk strokes are thinner than the shrink.
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
             Preview.memory.dc, 0, 0, kScreenWidth, kScreenHeight, SRCCOPY);
}

// Drawn with the child's own DC, clipped as Windows clips the child; under
// Wine through the top-level window's, clipped to the child's place in it.
void ShowScreen() {
  RECT area;
  GetClientRect(Preview.child, &area);
  if (!ChildDrawsNowhere()) {
    if (HDC dc = GetDC(Preview.child)) {
      StretchScreen(dc, area);
      ReleaseDC(Preview.child, dc);
    }
    return;
  }
  HWND top = GetAncestor(Preview.parent, GA_ROOT);
  MapWindowPoints(Preview.child, top, reinterpret_cast<POINT*>(&area), 2);
  HDC dc = GetDCEx(top, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  if (!dc) {
    return;
  }
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  StretchScreen(dc, area);
  ReleaseDC(top, dc);
}

// The page may resize its window; the preview keeps filling it. A page
// that has gone takes the preview with it, whether or not the child's
// destruction reached this thread.
void FollowParent() {
  if (!IsWindow(Preview.parent) || !IsWindow(Preview.child)) {
    if (IsWindow(Preview.child)) {
      DestroyWindow(Preview.child);
    }
    if (Preview.screen) {
      DestroyWindow(Preview.screen);
    }
    return;
  }
  RECT wanted;
  RECT now;
  GetClientRect(Preview.parent, &wanted);
  GetClientRect(Preview.child, &now);
  if (wanted.right != now.right || wanted.bottom != now.bottom) {
    MoveWindow(Preview.child, 0, 0, wanted.right, wanted.bottom, TRUE);
  }
  ShowScreen();
}

LRESULT CALLBACK ScreenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      DrawWindowInto(window, Preview.memory.dc);
      return SCREENSAVERPROC(window, message, wParam, lParam);
    case WM_DESTROY:
      // The saver procedure releases the display and posts the quit.
      SCREENSAVERPROC(window, message, wParam, lParam);
      DrawWindowInto(nullptr, nullptr);
      Preview.screen = nullptr;
      return 0;
    case WM_TIMER:
      SCREENSAVERPROC(window, message, wParam, lParam);
      FollowParent();
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole client area
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      ShowScreen();
      return 0;
    }
    case WM_DESTROY:
      if (Preview.screen) {
        DestroyWindow(Preview.screen);
      }
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSA screenClass = {};
  screenClass.lpfnWndProc = ScreenProc;
  screenClass.hInstance = instance;
  screenClass.lpszClassName = kScreenClass;
  WNDCLASSA previewClass = {};
  previewClass.lpfnWndProc = PreviewProc;
  previewClass.hInstance = instance;
  previewClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  previewClass.lpszClassName = kPreviewClass;
  return RegisterClassA(&screenClass) && RegisterClassA(&previewClass);
}

void Release() {
  ReleaseMemoryScreen(Preview.memory);
  Preview = PreviewRecord{};
}

int Run(HINSTANCE instance) {
  if (!RegisterClasses(instance) ||
      !MakeMemoryScreen(Preview.memory, kScreenWidth, kScreenHeight)) {
    return 0;
  }
  RECT client;
  GetClientRect(Preview.parent, &client);
  Preview.child = CreateWindowExA(0, kPreviewClass, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                  client.bottom, Preview.parent, nullptr, instance, nullptr);
  if (!Preview.child) {
    return 0;
  }
  // The module loads its resources through the instance its WinMain keeps.
  ShellState.instance = instance;
  Preview.screen = CreateWindowExA(WS_EX_TOOLWINDOW, kScreenClass, "", WS_POPUP, 0, 0, kScreenWidth,
                                   kScreenHeight, nullptr, nullptr, instance, nullptr);
  if (!Preview.screen) {
    DestroyWindow(Preview.child);
    return 0;
  }
  return RunMessageLoop();
}

}  // namespace

int RunPreview(HINSTANCE instance, HWND parent) {
  if (!parent || !IsWindow(parent)) {
    return 0;
  }
  // One preview per window: the page may start another before it has
  // closed the last, and two would draw over each other.
  char name[64];
  std::snprintf(name, sizeof name, "Keldoran.Preview.%llu",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(parent)));
  HANDLE single = CreateMutexA(nullptr, FALSE, name);
  if (!single || GetLastError() == ERROR_ALREADY_EXISTS) {
    if (single) {
      CloseHandle(single);
    }
    return 0;
  }
  Preview.parent = parent;
  int result = Run(instance);
  Release();
  CloseHandle(single);
  return result;
}
