/*
 * Answers two questions about the visible top-level windows: whether a topmost one fills the
 * screen, and which on-screen box encloses them all.
 */
#include <algorithm>

#include "host/seam/screen.h"
#include "host/user/window_tree.h"

namespace host {

namespace {

template <class F>
void forEachVisibleTopLevel(F visit) {
  for (HWND handle : host::user::state().topLevel) {
    const WindowRecord* window = host::user::findWindow(handle);
    if (window && host::user::isReallyVisible(*window)) visit(*window);
  }
}

}  // namespace

bool topMostWindowCoversScreen() {
  const int width = host::gdi::screenWidth();
  const int height = host::gdi::screenHeight();
  bool covered = false;
  forEachVisibleTopLevel([&](const WindowRecord& window) {
    if (!(window.exStyle & WS_EX_TOPMOST)) return;
    RECT r = host::user::screenWindowRect(window);
    // One window must cover the screen by itself; two halves side by side do not count. Edges may
    // reach past the screen.
    if (r.left <= 0 && r.top <= 0 && r.right >= width && r.bottom >= height) covered = true;
  });
  return covered;
}

Box visibleWindowsBounds() {
  bool any = false;
  RECT bounds{};
  forEachVisibleTopLevel([&](const WindowRecord& window) {
    RECT r = host::user::screenWindowRect(window);
    if (r.right <= r.left || r.bottom <= r.top) return;
    // The first window replaces the zero rectangle, which holds no real bounds yet.
    bounds = any ? host::user::unionRects(bounds, r) : r;
    any = true;
  });
  // Only what lies on the screen can be shown.
  int left = std::max<int>(bounds.left, 0);
  int top = std::max<int>(bounds.top, 0);
  int right = std::min<int>(bounds.right, host::gdi::screenWidth());
  int bottom = std::min<int>(bounds.bottom, host::gdi::screenHeight());
  // Windows lying wholly off the screen give an empty box. Bounds of -10, 20, 100, 90 give left 0,
  // top 20, width 100 and height 70.
  if (!any || left >= right || top >= bottom) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace host
