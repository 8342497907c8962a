// GetDC, ReleaseDC and GetClientRect as the module uses them, with one
// window that draws into a memory DC instead of the screen.
#include "win32/surface_dc.h"

#undef GetDC
#undef ReleaseDC
#undef GetClientRect

namespace {

HWND surfaceWindow = nullptr;
HDC surfaceDc = nullptr;
// What the module's DCs drew since it was last taken: GDI's accumulated
// bounds, read before each RestoreDC (which may put back the bounds of the
// saved state), or unknown when GDI keeps none.
bool drawnSome = false;
bool drawnUnknown = false;
RECT drawnArea = {};

bool IsSurface(HWND window) {
  return window && window == surfaceWindow;
}

void CollectDrawn() {
  RECT bounds;
  const UINT state = GetBoundsRect(surfaceDc, &bounds, DCB_RESET);
  if (state & DCB_SET) {
    UnionRect(&drawnArea, &drawnArea, &bounds);
  } else if (state == 0) {
    drawnUnknown = true;
  }
}

}  // namespace

void DrawWindowInto(HWND window, HDC dc) {
  surfaceWindow = window;
  surfaceDc = dc;
  drawnSome = drawnUnknown = false;
  SetRectEmpty(&drawnArea);
}

bool TakeDrawnArea(RECT* area, bool boundsKept) {
  if (!drawnSome) return false;
  if (drawnUnknown || !boundsKept) {
    BITMAP size = {};
    GetObjectA(GetCurrentObject(surfaceDc, OBJ_BITMAP), sizeof size, &size);
    SetRect(area, 0, 0, size.bmWidth, size.bmHeight);
  } else {
    *area = drawnArea;
  }
  drawnSome = drawnUnknown = false;
  SetRectEmpty(&drawnArea);
  return !IsRectEmpty(area);
}

HDC KeldoranGetDC(HWND window) {
  if (!IsSurface(window)) {
    return GetDC(window);
  }
  // Each GetDC hands out a DC in its first state, as a window's DC is:
  // what the module selects or sets is undone by its ReleaseDC.
  if (!SaveDC(surfaceDc)) return nullptr;
  CollectDrawn();
  SetBoundsRect(surfaceDc, nullptr, DCB_ENABLE);
  drawnSome = true;
  return surfaceDc;
}

int KeldoranReleaseDC(HWND window, HDC dc) {
  if (IsSurface(window) && dc == surfaceDc) {
    CollectDrawn();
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
