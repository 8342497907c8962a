// GetDC, ReleaseDC and GetClientRect as the module uses them, with one
// window that draws into a memory DC instead of the screen.
#include "win32/surface_dc.h"

#undef GetDC
#undef ReleaseDC
#undef GetClientRect

namespace {

HWND surfaceWindow = nullptr;
HDC surfaceDc = nullptr;

bool IsSurface(HWND window) {
  return window && window == surfaceWindow;
}

}  // namespace

void DrawWindowInto(HWND window, HDC dc) {
  surfaceWindow = window;
  surfaceDc = dc;
}

HDC KeldoranGetDC(HWND window) {
  if (!IsSurface(window)) {
    return GetDC(window);
  }
  // Each GetDC hands out a DC in its first state, as a window's DC is:
  // what the module selects or sets is undone by its ReleaseDC.
  return SaveDC(surfaceDc) ? surfaceDc : nullptr;
}

int KeldoranReleaseDC(HWND window, HDC dc) {
  if (IsSurface(window) && dc == surfaceDc) {
    return RestoreDC(surfaceDc, -1);
  }
  return ReleaseDC(window, dc);
}

BOOL KeldoranGetClientRect(HWND window, LPRECT rect) {
  if (!IsSurface(window)) {
    return GetClientRect(window, rect);
  }
  BITMAP size = {};
  HGDIOBJ bitmap = GetCurrentObject(surfaceDc, OBJ_BITMAP);
  if (!rect || !bitmap || !GetObjectA(bitmap, sizeof size, &size)) {
    return FALSE;
  }
  SetRect(rect, 0, 0, size.bmWidth, size.bmHeight);
  return TRUE;
}
