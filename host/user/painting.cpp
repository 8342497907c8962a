/*
 * Records what must be painted again and works out which screen rectangles a window may draw on.
 * invalidateWindow and invalidateChildrenUnder call each other down the window tree, going from
 * client to screen coordinates and back at each level; they mark records and draw nothing. Drawing
 * at once happens in eraseNow and in the desktop fill of exposeScreenRect. Window procedures
 * called from here may destroy windows, so code that goes on afterwards looks the record up again
 * by its handle.
 */
#include "host/user/painting.h"

#include "host/gdi/gdi_internal.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// Windows above `window` among its siblings that hide it.
void subtractSiblingsAbove(std::vector<RECT>& region, const WindowRecord& window) {
  // A child without WS_CLIPSIBLINGS may draw over its siblings, so nothing is cut away for it.
  // Top-level windows always give way to those above.
  bool child = isChildWindow(window);
  if (child && !(window.style & WS_CLIPSIBLINGS)) return;
  for (HWND sibling : siblingsOf(window)) {
    // Siblings are listed from the top down, so the ones after the window itself lie beneath it
    // and hide nothing.
    if (sibling == window.handle) break;
    WindowRecord* above = findWindow(sibling);
    if (above && (above->style & WS_VISIBLE)) subtractRect(region, screenWindowRect(*above));
  }
}

}  // namespace

std::vector<RECT> visibleRegion(const WindowRecord& window, bool clientOnly) {
  std::vector<RECT> region;
  if (!isReallyVisible(window)) return region;
  RECT screen{0, 0, static_cast<int16_t>(gdi::screenWidth()),
              static_cast<int16_t>(gdi::screenHeight())};
  RECT area = clientOnly ? screenClientRect(window) : screenWindowRect(window);
  area = intersectRects(area, screen);
  // Each parent's client area narrows the rectangle, up to the first window that is not a child.
  // This comes before any subtraction, while the area is still a single rectangle.
  for (const WindowRecord* ancestor = &window; isChildWindow(*ancestor);) {
    const WindowRecord* parent = findWindow(ancestor->parent);
    if (!parent) break;
    area = intersectRects(area, screenClientRect(*parent));
    ancestor = parent;
  }
  if (rectEmpty(area)) return region;
  region.push_back(area);
  // Siblings are checked at every level, because a window above the top-level ancestor hides a
  // grandchild as well.
  for (const WindowRecord* level = &window; level;) {
    subtractSiblingsAbove(region, *level);
    if (!isChildWindow(*level)) break;
    level = findWindow(level->parent);
  }
  if (clientOnly && (window.style & WS_CLIPCHILDREN)) {
    for (HWND child : window.children) {
      WindowRecord* record = findWindow(child);
      if (record && (record->style & WS_VISIBLE)) subtractRect(region, screenWindowRect(*record));
    }
  }
  return region;
}

void invalidateWindow(WindowRecord& window, const RECT* clientRect, bool erase) {
  RECT client = clientRectLocal(window);
  RECT area = clientRect ? intersectRects(*clientRect, client) : client;
  if (rectEmpty(area)) return;
  // One rectangle holds everything: marks at 0, 0, 10, 10 and 90, 90, 100, 100 grow to 0, 0, 100,
  // 100.
  window.update = unionRects(window.update, area);
  // Once an erase is asked for, a later call without one does not cancel it.
  window.updateErase = window.updateErase || erase;
  POINT origin = clientOrigin(window);
  invalidateChildrenUnder(window, offsetRect(area, origin.x, origin.y), erase);
}

void invalidateChildrenUnder(WindowRecord& window, const RECT& screenArea, bool erase) {
  if (window.style & WS_CLIPCHILDREN) return;
  for (HWND child : window.children) {
    WindowRecord* record = findWindow(child);
    if (!record || !(record->style & WS_VISIBLE)) continue;
    RECT childOuter = screenWindowRect(*record);
    RECT overlap = intersectRects(screenArea, childOuter);
    if (rectEmpty(overlap)) continue;
    record->frameDirty = true;
    POINT childOrigin = clientOrigin(*record);
    // From screen to the child's client coordinates: an overlap starting at x 60 with the client
    // origin at 50 starts at 10. Parts over the frame fall outside the client area and are cut off
    // by invalidateWindow.
    RECT childArea = offsetRect(overlap, -childOrigin.x, -childOrigin.y);
    invalidateWindow(*record, &childArea, erase);
  }
}

void invalidateWhole(WindowRecord& window) {
  window.frameDirty = true;
  invalidateWindow(window, nullptr, true);
}

void exposeScreenRect(const RECT& screenRect) {
  RECT screen{0, 0, static_cast<int16_t>(gdi::screenWidth()),
              static_cast<int16_t>(gdi::screenHeight())};
  RECT area = intersectRects(screenRect, screen);
  if (rectEmpty(area)) return;
  // Starts as the whole exposed area; what is left after taking out the visible top-level windows
  // is bare desktop.
  std::vector<RECT> desktop{area};
  for (HWND top : state().topLevel) {
    WindowRecord* record = findWindow(top);
    if (record && (record->style & WS_VISIBLE)) subtractRect(desktop, screenWindowRect(*record));
  }
  if (!desktop.empty()) {
    HDC dc = gdi::createDisplayDC(POINT{0, 0}, desktop);
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
    for (const RECT& r : desktop) FillRect(dc, &r, brush);
    DeleteObject(brush);
    gdi::deleteDisplayDC(dc);
  }
  for (HWND handle : windowsInZOrder()) {
    WindowRecord* record = findWindow(handle);
    if (!record || !isReallyVisible(*record)) continue;
    // The outer rectangle is tested, so a window of which only the frame was uncovered is still
    // marked, even if its client area gains nothing.
    RECT outer = screenWindowRect(*record);
    RECT overlap = intersectRects(outer, area);
    if (rectEmpty(overlap)) continue;
    record->frameDirty = true;
    POINT origin = clientOrigin(*record);
    RECT local = offsetRect(overlap, -origin.x, -origin.y);
    invalidateWindow(*record, &local, true);
  }
}

bool needsPaint(const WindowRecord& window) {
  // A hidden window keeps its marks but gets no WM_PAINT until it is visible. A dirty frame alone
  // is enough to need one.
  return isReallyVisible(window) && (!rectEmpty(window.update) || window.frameDirty);
}

void eraseNow(WindowRecord& window) {
  if (!isReallyVisible(window)) return;
  // Saved first, since `window` may no longer exist after the WM_NCPAINT call.
  HWND handle = window.handle;
  if (window.frameDirty) {
    window.frameDirty = false;
    callWindowProcedure(handle, WM_NCPAINT, 0, 0);
  }
  WindowRecord* record = findWindow(handle);
  if (!record || !record->updateErase || rectEmpty(record->update)) return;
  // Only the erase flag is cleared: the update area stays, so the window still gets its WM_PAINT.
  record->updateErase = false;
  POINT origin = clientOrigin(*record);
  std::vector<RECT> region = visibleRegion(*record, true);
  std::vector<RECT> clipped;
  RECT updateScreen = offsetRect(record->update, origin.x, origin.y);
  for (const RECT& r : region) {
    RECT piece = intersectRects(r, updateScreen);
    if (!rectEmpty(piece)) clipped.push_back(piece);
  }
  // The background goes over the children there: they paint again after it.
  invalidateChildrenUnder(*record, updateScreen, true);
  HDC dc = gdi::createDisplayDC(origin, clipped, topLevelOf(handle).value());
  LRESULT erased = callWindowProcedure(handle, WM_ERASEBKGND, dc.value(), 0);
  gdi::deleteDisplayDC(dc);
  // An unerased background is left for BeginPaint to report.
  if (!erased) {
    // Looked up once more, as the WM_ERASEBKGND call may have destroyed the window.
    if (WindowRecord* again = findWindow(handle)) again->updateErase = true;
  }
}

}  // namespace host::user
