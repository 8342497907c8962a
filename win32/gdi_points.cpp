// The 16-bit GDI calls that answered with the previous point or extent
// packed in a DWORD (x low, y high), on their Win32 *Ex successors.
#include "winapi/host.h"

namespace {

DWORD Pack(POINT p) {
  return MAKELONG(p.x, p.y);
}
DWORD Pack(SIZE s) {
  return MAKELONG(s.cx, s.cy);
}

}  // namespace

DWORD MoveTo(HDC dc, int x, int y) {
  POINT previous{};
  return MoveToEx(dc, x, y, &previous) ? Pack(previous) : 0;
}

DWORD SetViewportOrg(HDC dc, int x, int y) {
  POINT previous{};
  return SetViewportOrgEx(dc, x, y, &previous) ? Pack(previous) : 0;
}

DWORD SetViewportExt(HDC dc, int x, int y) {
  SIZE previous{};
  return SetViewportExtEx(dc, x, y, &previous) ? Pack(previous) : 0;
}

DWORD SetWindowOrg(HDC dc, int x, int y) {
  POINT previous{};
  return SetWindowOrgEx(dc, x, y, &previous) ? Pack(previous) : 0;
}

DWORD SetWindowExt(HDC dc, int x, int y) {
  SIZE previous{};
  return SetWindowExtEx(dc, x, y, &previous) ? Pack(previous) : 0;
}
