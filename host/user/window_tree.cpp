/*
 * Answers questions about windows from the records and the top-level list in UserState. Windows
 * refer to each other by handle, and findWindow turns a handle into a record or null, so a link to
 * a destroyed window reads as missing. A child's rectangle is relative to its parent's client
 * area; screen positions are computed by climbing the parents on each request. Hit testing goes
 * the other way, down the sibling lists, which are kept top first. It calls window procedures, so
 * records found before it should be looked up again afterwards.
 */
#include "host/user/window_tree.h"

#include <algorithm>

#include "host/user/nonclient.h"
#include "host/user/window_procedure.h"

namespace host::user {

UserState& state() {
  return machine().record<UserState>();
}

// The pointer leads into the window table itself: changes through it are lasting, and it must not
// be used once the record may have been erased.
WindowRecord* findWindow(HWND window) {
  if (!window) return nullptr;
  auto& windows = state().windows;
  auto it = windows.find(window.value());
  return it == windows.end() ? nullptr : &it->second;
}

WindowClassRecord* windowClass(const WindowRecord& window) {
  auto& classes = state().classes;
  auto it = classes.find(window.classAtom);
  return it == classes.end() ? nullptr : &it->second;
}

bool isChildWindow(const WindowRecord& window) {
  return (window.style & WS_CHILD) != 0;
}

// Follows parent links only, so an owned pop-up is not within its owner. A dead window is within
// nothing, not even itself.
bool isWithin(HWND window, HWND ancestor) {
  for (WindowRecord* record = findWindow(window); record;) {
    if (record->handle == ancestor) return true;
    if (!isChildWindow(*record)) return false;
    record = findWindow(record->parent);
  }
  return false;
}

HWND topLevelOf(HWND window) {
  WindowRecord* record = findWindow(window);
  while (record && isChildWindow(*record)) {
    WindowRecord* parent = findWindow(record->parent);
    // A child whose parent is gone counts as its own top level.
    if (!parent) break;
    record = parent;
  }
  return record ? record->handle : HWND();
}

// Returns the real list, not a copy, so editing it changes the z-order. A child whose parent is
// gone falls back to the top-level list.
std::vector<HWND>& siblingsOf(const WindowRecord& window) {
  if (isChildWindow(window)) {
    if (WindowRecord* parent = findWindow(window.parent)) return parent->children;
  }
  return state().topLevel;
}

// Call it while the record still exists: its style and parent tell which list to search.
void removeFromZOrder(HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record) return;
  auto& list = siblingsOf(*record);
  list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

namespace {

bool isTopMost(HWND window) {
  WindowRecord* record = findWindow(window);
  return record && !isChildWindow(*record) && (record->exStyle & WS_EX_TOPMOST);
}

// The window must be live, as the record is not tested. With T1 and T2 top-most, raising B in {T1,
// T2, A, B} first removes it, then skips T1 and T2, giving {T1, T2, B, A}. A top-most window goes
// to the very front.
void placeAtTopOfBand(HWND window) {
  WindowRecord* record = findWindow(window);
  auto& list = siblingsOf(*record);
  list.erase(std::remove(list.begin(), list.end(), window), list.end());
  auto position = list.begin();
  if (!isTopMost(window)) {
    while (position != list.end() && isTopMost(*position)) ++position;
  }
  list.insert(position, window);
}

}  // namespace

void bringToTop(HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record) return;
  placeAtTopOfBand(window);
  if (isChildWindow(*record)) return;
  // Owned windows stay above their owner.
  std::vector<HWND> owned;
  // Collected first, because each bringToTop below reorders the list this loop walks.
  for (HWND other : state().topLevel) {
    WindowRecord* candidate = findWindow(other);
    if (candidate && candidate->owner == window) owned.push_back(other);
  }
  // Raised from the lowest up, so the owned windows keep their order: with P1 above P2, P2 goes up
  // first and P1 then lands above it.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) bringToTop(*it);
}

// Recurses through clientOrigin, which needs the parent's own screen rectangle. A child at left 10
// in a parent whose client area starts at 104 has its left edge at 114.
RECT screenWindowRect(const WindowRecord& window) {
  if (!isChildWindow(window)) return window.rect;
  WindowRecord* parent = findWindow(window.parent);
  if (!parent) return window.rect;
  POINT origin = clientOrigin(*parent);
  return offsetRect(window.rect, origin.x, origin.y);
}

RECT screenClientRect(const WindowRecord& window) {
  RECT outer = screenWindowRect(window);
  FrameInsets insets = frameInsets(window.style, window.exStyle);
  RECT client{static_cast<int16_t>(outer.left + insets.left),
              static_cast<int16_t>(outer.top + insets.top),
              static_cast<int16_t>(outer.right - insets.right),
              static_cast<int16_t>(outer.bottom - insets.bottom)};
  // A window smaller than its frame would give an inverted rectangle. With 3 pixels of frame on
  // each side and a width of 4, left is 3 and right 1, so right becomes 3 and the width 0.
  if (client.right < client.left) client.right = client.left;
  if (client.bottom < client.top) client.bottom = client.top;
  return client;
}

RECT clientRectLocal(const WindowRecord& window) {
  RECT client = screenClientRect(window);
  return RECT{0, 0, static_cast<int16_t>(client.right - client.left),
              static_cast<int16_t>(client.bottom - client.top)};
}

POINT clientOrigin(const WindowRecord& window) {
  RECT client = screenClientRect(window);
  return POINT{client.left, client.top};
}

POINT clientOriginInParent(const WindowRecord& window) {
  POINT origin = clientOrigin(window);
  if (!isChildWindow(window)) return origin;
  WindowRecord* parent = findWindow(window.parent);
  if (!parent) return origin;
  POINT parentOrigin = clientOrigin(*parent);
  // The parent's position cancels out, leaving the child's own left and top plus its frame insets.
  return POINT{static_cast<int16_t>(origin.x - parentOrigin.x),
               static_cast<int16_t>(origin.y - parentOrigin.y)};
}

// A child whose chain of parents breaks off counts as not visible; isReallyEnabled likewise
// answers false for it.
bool isReallyVisible(const WindowRecord& window) {
  const WindowRecord* record = &window;
  while (record) {
    if (!(record->style & WS_VISIBLE)) return false;
    if (!isChildWindow(*record)) return true;
    record = findWindow(record->parent);
  }
  return false;
}

bool isReallyEnabled(const WindowRecord& window) {
  const WindowRecord* record = &window;
  while (record) {
    if (record->style & WS_DISABLED) return false;
    if (!isChildWindow(*record)) return true;
    record = findWindow(record->parent);
  }
  return false;
}

namespace {

bool letsClicksThrough(HWND child, POINT screenPoint) {
  LRESULT hit = callWindowProcedure(child, WM_NCHITTEST, 0, MAKELONG(screenPoint.x, screenPoint.y));
  // Only the low 16 bits are compared, as signed, so a result of 65535 matches HTTRANSPARENT (-1)
  // as well as -1 does.
  return static_cast<int16_t>(hit) == HTTRANSPARENT;
}

// Returns the deepest window at a point already known to lie inside `parent`. Children are tried
// top first. A point on the parent's frame belongs to the parent, even where a child's rectangle
// reaches under it.
HWND childAtPoint(const WindowRecord& parent, POINT screenPoint) {
  if (parent.style & WS_DISABLED) return parent.handle;
  if (!pointInRect(screenClientRect(parent), screenPoint)) return parent.handle;
  for (HWND child : parent.children) {
    WindowRecord* record = findWindow(child);
    if (!record || !(record->style & WS_VISIBLE)) continue;
    if (!pointInRect(screenWindowRect(*record), screenPoint)) continue;
    // A disabled child gives its parent the input, as on Windows.
    if (record->style & WS_DISABLED) return parent.handle;
    // A child that lets clicks through (a group box, a label) leaves the
    // point to the windows below it, such as the controls it surrounds.
    if (letsClicksThrough(child, screenPoint)) continue;
    return childAtPoint(*record, screenPoint);
  }
  return parent.handle;
}

}  // namespace

HWND windowAtPoint(POINT screenPoint) {
  for (HWND top : state().topLevel) {
    WindowRecord* record = findWindow(top);
    if (!record || !(record->style & WS_VISIBLE)) continue;
    if (!pointInRect(screenWindowRect(*record), screenPoint)) continue;
    // The first visible top-level window containing the point settles the answer; windows beneath
    // it are not tried, even if it is disabled.
    return childAtPoint(*record, screenPoint);
  }
  return HWND();
}

namespace {

void appendTree(std::vector<HWND>& out, HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record) return;
  out.push_back(window);
  for (HWND child : record->children) appendTree(out, child);
}

}  // namespace

// Returns a snapshot of handles, so the z-order may change while a caller walks it. Hidden windows
// are included.
std::vector<HWND> windowsInZOrder() {
  std::vector<HWND> out;
  for (HWND top : state().topLevel) appendTree(out, top);
  return out;
}

bool rectEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// Rectangles that merely touch share no pixel, and every empty result is returned as all zeros.
RECT intersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (rectEmpty(r)) return RECT{};
  return r;
}

// The bounding box of both, which can cover area in neither. Empty rectangles are left out,
// otherwise an empty one at (0, 0) would stretch the result to the origin.
RECT unionRects(const RECT& a, const RECT& b) {
  if (rectEmpty(a)) return b;
  if (rectEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT offsetRect(RECT r, int dx, int dy) {
  r.left = static_cast<int16_t>(r.left + dx);
  r.right = static_cast<int16_t>(r.right + dx);
  r.top = static_cast<int16_t>(r.top + dy);
  r.bottom = static_cast<int16_t>(r.bottom + dy);
  return r;
}

// Right and bottom lie outside, so of two adjoining rectangles only one contains a point on the
// shared edge.
bool pointInRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void subtractRect(std::vector<RECT>& region, const RECT& cut) {
  if (rectEmpty(cut)) return;
  std::vector<RECT> out;
  for (const RECT& r : region) {
    RECT overlap = intersectRects(r, cut);
    if (rectEmpty(overlap)) {
      out.push_back(r);
      continue;
    }
    // Cutting (20, 30, 60, 70) out of (0, 0, 100, 100) leaves (0, 0, 100, 30) above, (0, 70, 100,
    // 100) below, (0, 30, 20, 70) left and (60, 30, 100, 70) right. The side pieces span only the
    // height of the overlap, so no pieces overlap. A rectangle fully covered leaves none.
    if (r.top < overlap.top) out.push_back(RECT{r.left, r.top, r.right, overlap.top});
    if (overlap.bottom < r.bottom) out.push_back(RECT{r.left, overlap.bottom, r.right, r.bottom});
    if (r.left < overlap.left)
      out.push_back(RECT{r.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < r.right)
      out.push_back(RECT{overlap.right, overlap.top, r.right, overlap.bottom});
  }
  region.swap(out);
}

}  // namespace host::user

namespace host::user {

// Counts children and hidden windows too, since the table holds them all.
int liveWindowCount() {
  return static_cast<int>(state().windows.size());
}
int liveTimerCount() {
  return static_cast<int>(state().timers.size());
}

}  // namespace host::user
