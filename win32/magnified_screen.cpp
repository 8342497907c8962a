// The module's saver window procedure runs unchanged: its GetDC gives the
// memory DC and its GetClientRect the bitmap's size (win32/surface_dc.h),
// so it places and writes the board on the smaller screen. A subclass of
// the window shows the bitmap: after each display tick the part the tick
// drew (GDI's accumulated bounds, win32/surface_dc.h), and on WM_PAINT the
// part uncovered, as when the password prompt closes. Input still goes to
// the module in the monitor's own pixels, which only its three-pixel
// movement rule reads.
#include "win32/magnified_screen.h"

#include <algorithm>

#include "win32/memory_screen.h"
#include "win32/surface_dc.h"

// The window's own client area, the whole monitor; the module's is the
// bitmap's.
#undef GetClientRect

namespace {

constexpr char kSaverClass[] = "WindowsScreenSaverClass";

struct MagnifiedRecord {
  int factor = 1;
  HHOOK creationHook = nullptr;
  HWND window = nullptr;
  WNDPROC moduleProc = nullptr;
  MemoryScreen memory;
  int width = 0;  // of the module's screen
  int height = 0;
  bool boundsKept = false;  // GDI accumulates what is drawn on the bitmap
};

MagnifiedRecord Magnified;

// Copies the module's pixels in `area` (the module's coordinates) to the
// window, each pixel a factor x factor square; the nearest pixel, never an
// average, so the chalk stays as sharp as the monitor can show it.
void ShowArea(HDC dc, RECT area) {
  const int f = Magnified.factor;
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, area.left * f, area.top * f, (area.right - area.left) * f,
             (area.bottom - area.top) * f, Magnified.memory.dc, area.left, area.top,
             area.right - area.left, area.bottom - area.top, SRCCOPY);
}

void ShowDrawn(HWND window) {
  RECT drawn;
  if (!TakeDrawnArea(&drawn, Magnified.boundsKept)) return;
  RECT screen{0, 0, Magnified.width, Magnified.height};
  IntersectRect(&drawn, &drawn, &screen);
  if (IsRectEmpty(&drawn)) return;
  // The window's own DC: GetDC would give the memory DC.
  HDC dc = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  if (!dc) return;
  ShowArea(dc, drawn);
  ReleaseDC(window, dc);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  const int f = Magnified.factor;
  // The module's pixels under the uncovered part, rounded outwards.
  RECT area{paint.rcPaint.left / f, paint.rcPaint.top / f, (paint.rcPaint.right + f - 1) / f,
            (paint.rcPaint.bottom + f - 1) / f};
  RECT screen{0, 0, Magnified.width, Magnified.height};
  IntersectRect(&area, &area, &screen);
  if (!IsRectEmpty(&area)) ShowArea(dc, area);
  // The monitor's last few pixels when its size is not a multiple of the
  // factor: black, as the saver's background.
  RECT client;
  GetClientRect(window, &client);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT right{Magnified.width * f, 0, client.right, client.bottom};
  RECT bottom{0, Magnified.height * f, client.right, client.bottom};
  FillRect(dc, &right, black);
  FillRect(dc, &bottom, black);
  EndPaint(window, &paint);
}

LRESULT CALLBACK MagnifiedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC moduleProc = Magnified.moduleProc;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole client area
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_TIMER: {
      LRESULT result = CallWindowProcA(moduleProc, window, message, wParam, lParam);
      ShowDrawn(window);
      return result;
    }
    case WM_NCDESTROY:
      DrawWindowInto(nullptr, nullptr);
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(moduleProc));
      Magnified.window = nullptr;
      return CallWindowProcA(moduleProc, window, message, wParam, lParam);
  }
  return CallWindowProcA(moduleProc, window, message, wParam, lParam);
}

bool IsSaverWindow(HWND window) {
  char name[sizeof kSaverClass + 1] = "";
  return GetClassNameA(window, name, sizeof name) && lstrcmpA(name, kSaverClass) == 0;
}

// Before the module's WM_CREATE: its first tick must already draw into the
// bitmap.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && !Magnified.window) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (IsSaverWindow(window)) {
      Magnified.window = window;
      Magnified.moduleProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MagnifiedProc)));
      DrawWindowInto(window, Magnified.memory.dc);
    }
  }
  return CallNextHookEx(Magnified.creationHook, code, wParam, lParam);
}

bool MakeScreenBitmap() {
  if (!MakeMemoryScreen(Magnified.memory, Magnified.width, Magnified.height)) return false;
  // Black until the first tick draws, as the saver window's background;
  // drawn with the bounds on, to learn whether GDI keeps them here (else
  // every tick shows the whole screen).
  SetBoundsRect(Magnified.memory.dc, nullptr, DCB_ENABLE | DCB_RESET);
  RECT all{0, 0, Magnified.width, Magnified.height};
  FillRect(Magnified.memory.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT bounds;
  Magnified.boundsKept = (GetBoundsRect(Magnified.memory.dc, &bounds, DCB_RESET) & DCB_SET) != 0;
  return true;
}

}  // namespace

bool MagnifySaverScreen(int factor) {
  if (factor < 2) return false;
  Magnified.factor = factor;
  Magnified.width = GetSystemMetrics(SM_CXSCREEN) / factor;
  Magnified.height = GetSystemMetrics(SM_CYSCREEN) / factor;
  if (Magnified.width <= 0 || Magnified.height <= 0 || !MakeScreenBitmap()) {
    EndMagnifiedScreen();
    return false;
  }
  Magnified.creationHook = SetWindowsHookExA(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
  if (!Magnified.creationHook) {
    EndMagnifiedScreen();
    return false;
  }
  return true;
}

void EndMagnifiedScreen() {
  if (Magnified.creationHook) UnhookWindowsHookEx(Magnified.creationHook);
  if (Magnified.window) DrawWindowInto(nullptr, nullptr);
  ReleaseMemoryScreen(Magnified.memory);
  Magnified = MagnifiedRecord{};
}
