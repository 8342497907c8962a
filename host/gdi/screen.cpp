// The screen surface the presenters show.
#include "host/gdi/canvas.h"
#include "host/gdi/gdi_internal.h"

namespace host::gdi {

void setScreenSize(int width, int height) {
  GdiState& gdi = gdiState();
  gdi.screenWidth = std::max(width, 0);
  gdi.screenHeight = std::max(height, 0);
  gdi.screen.assign(static_cast<size_t>(gdi.screenWidth) * gdi.screenHeight, 0);
  gdi.dirty.clear();
  if (!gdi.screen.empty()) markScreenChanged({0, 0, gdi.screenWidth, gdi.screenHeight});
}

int screenWidth() {
  return gdiState().screenWidth;
}
int screenHeight() {
  return gdiState().screenHeight;
}
const uint32_t* screenPixels() {
  return gdiState().screen.data();
}

uint32_t screenPixel(int x, int y) {
  GdiState& gdi = gdiState();
  if (x < 0 || y < 0 || x >= gdi.screenWidth || y >= gdi.screenHeight) return 0;
  return gdi.screen[static_cast<size_t>(y) * gdi.screenWidth + x];
}

std::vector<RECT> takeDirtyRects() {
  std::vector<RECT> taken;
  taken.swap(gdiState().dirty);
  return taken;
}

}  // namespace host::gdi
