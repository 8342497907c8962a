/*
 * Searches USER's top-level windows for a single visible top-most one whose rectangle contains the
 * emulated screen; several that cover it only together do not count.
 */
#include "host/present/sdl/screen_cover.h"

#include "host/gdi/gdi_internal.h"
#include "host/user/window_tree.h"

namespace host::sdl {

bool topMostWindowCoversScreen() {
  const int width = host::gdi::screenWidth();
  const int height = host::gdi::screenHeight();
  for (HWND handle : host::user::state().topLevel) {
    const WindowRecord* window = host::user::findWindow(handle);
    if (!window || !(window->exStyle & WS_EX_TOPMOST) || !host::user::isReallyVisible(*window)) {
      continue;
    }
    RECT r = host::user::screenWindowRect(*window);
    // Edges may overshoot: (-4, -4, 644, 484) covers a 640x480 screen, (0, 0, 639, 480) does not.
    if (r.left <= 0 && r.top <= 0 && r.right >= width && r.bottom >= height) return true;
  }
  return false;
}

}  // namespace host::sdl
