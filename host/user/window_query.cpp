// Geometry, relations and the window words and longs.
#include <cstring>

#include "host/base/call_scope.h"
#include "host/user/window_tree.h"

using namespace host::user;

// Leaves *rect untouched when the operation is failing. A window that no longer exists yields a
// rectangle of zeros, so a caller never reads leftovers from its own memory.
void GetWindowRect(HWND window, RECT* rect) {
  HOST_OPERATION("GetWindowRect", window, static_cast<const void*>(rect));
  if (hostCall.failing() || !rect) return hostCall.done();
  WindowRecord* record = findWindow(window);
  *rect = record ? screenWindowRect(*record) : RECT{};
  hostCall.done();
}

// Left and top come back as 0, because clientRectLocal takes the frame off the window and then
// moves the result to the origin. Right and bottom are therefore the client width and height.
void GetClientRect(HWND window, RECT* rect) {
  HOST_OPERATION("GetClientRect", window, static_cast<const void*>(rect));
  if (hostCall.failing() || !rect) return hostCall.done();
  WindowRecord* record = findWindow(window);
  *rect = record ? clientRectLocal(*record) : RECT{};
  hostCall.done();
}

void ScreenToClient(HWND window, POINT* point) {
  HOST_OPERATION("ScreenToClient", window, static_cast<const POINT*>(point));
  if (hostCall.failing() || !point) return hostCall.done();
  // For a dead window the point keeps its screen coordinates, with nothing to tell the caller so.
  if (WindowRecord* record = findWindow(window)) {
    // With a client origin of (100, 80), the screen point (130, 90) becomes (30, 10). The origin
    // is worked out through all the parents on each call, so a moved parent is taken into account
    // at once.
    POINT origin = clientOrigin(*record);
    point->x = static_cast<int16_t>(point->x - origin.x);
    point->y = static_cast<int16_t>(point->y - origin.y);
  }
  hostCall.done();
}

// Inverse of ScreenToClient, adding the same origin: (30, 10) in a client area at (100, 80) gives
// (130, 90).
void ClientToScreen(HWND window, POINT* point) {
  HOST_OPERATION("ClientToScreen", window, static_cast<const POINT*>(point));
  if (hostCall.failing() || !point) return hostCall.done();
  if (WindowRecord* record = findWindow(window)) {
    POINT origin = clientOrigin(*record);
    point->x = static_cast<int16_t>(point->x + origin.x);
    point->y = static_cast<int16_t>(point->y + origin.y);
  }
  hostCall.done();
}

HWND GetParent(HWND window) {
  HOST_OPERATION("GetParent", window);
  if (hostCall.failing()) return hostCall.result(HWND());
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(HWND());
  // A pop-up's "parent" is its owner; an overlapped window has none.
  if (isChildWindow(*record)) return hostCall.result(record->parent);
  // An overlapped window that has an owner still answers null here; GetWindow with GW_OWNER does
  // return that owner. The child test comes first, so a window with both WS_CHILD and WS_POPUP
  // reports its parent.
  if (record->style & WS_POPUP) return hostCall.result(record->owner);
  return hostCall.result(HWND());
}

// GW_CHILD and GW_OWNER are answered from the record itself, the other relations from the list the
// window is stacked in. Those lists run top first, so "first" is the topmost window and "next" is
// the one below.
HWND GetWindow(HWND window, UINT relation) {
  HOST_OPERATION("GetWindow", window, relation);
  if (hostCall.failing()) return hostCall.result(HWND());
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(HWND());
  if (relation == GW_CHILD) {
    return hostCall.result(record->children.empty() ? HWND() : record->children.front());
  }
  if (relation == GW_OWNER) {
    return hostCall.result(isChildWindow(*record) ? HWND() : record->owner);
  }
  const std::vector<HWND>& siblings = siblingsOf(*record);
  // front() and back() below are undefined on an empty vector.
  if (siblings.empty()) return hostCall.result(HWND());
  switch (relation) {
    case GW_HWNDFIRST:
      return hostCall.result(siblings.front());
    case GW_HWNDLAST:
      return hostCall.result(siblings.back());
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      // In the list {A, B, C}, the next of B is C and its previous is A; the next of C and the
      // previous of A are null. A window not found in its own list also gives null.
      for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] != window) continue;
        if (relation == GW_HWNDNEXT) {
          return hostCall.result(i + 1 < siblings.size() ? siblings[i + 1] : HWND());
        }
        return hostCall.result(i > 0 ? siblings[i - 1] : HWND());
      }
      return hostCall.result(HWND());
    }
    default:
      return hostCall.result(HWND());
  }
}

// Climbs from `window` through its parents until it meets `parent`, so grandchildren count. The
// first comparison is already with the parent, so a window is not its own child. The climb stops
// at a window without WS_CHILD, so an owned pop-up is not a child of its owner.
BOOL IsChild(HWND parent, HWND window) {
  HOST_OPERATION("IsChild", parent, window);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  WindowRecord* record = findWindow(window);
  while (record && isChildWindow(*record)) {
    if (record->parent == parent) return hostCall.result(BOOL(TRUE));
    record = findWindow(record->parent);
  }
  return hostCall.result(BOOL(FALSE));
}

HWND WindowFromPoint(POINT point) {
  HOST_OPERATION("WindowFromPoint", point);
  if (hostCall.failing()) return hostCall.result(HWND());
  // The search sends WM_NCHITTEST to child windows it meets, so this query can run window
  // procedures.
  return hostCall.result(windowAtPoint(point));
}

namespace {

// Tells whether `size` bytes at `offset` lie within the window's extra bytes. With 4 extra bytes,
// a word fits at 2 (2 + 2 <= 4) but not at 3, and a long only at 0. Negative offsets must be
// refused before the cast, which would turn them into huge unsigned numbers.
bool extraRange(const WindowRecord& record, int offset, int size) {
  return offset >= 0 && static_cast<size_t>(offset) + size <= record.extra.size();
}

}  // namespace

WORD GetWindowWord(HWND window, int index) {
  HOST_OPERATION("GetWindowWord", window, index);
  if (hostCall.failing()) return hostCall.result(WORD(0));
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(WORD(0));
  switch (index) {
    case GWW_HINSTANCE:
      return hostCall.result(record->instance.value());
    case GWW_HWNDPARENT:
      return hostCall.result(isChildWindow(*record) ? record->parent.value()
                                                    : record->owner.value());
    case GWW_ID:
      return hostCall.result(record->id);
  }
  // An index that matched no case above is an offset into the extra bytes; an unknown negative one
  // fails this test and gives 0.
  if (!extraRange(*record, index, 2)) return hostCall.result(WORD(0));
  WORD value;
  // The offset may be odd, so the bytes are copied instead of read through a WORD pointer.
  std::memcpy(&value, record->extra.data() + index, 2);
  return hostCall.result(value);
}

// Returns the previous value. 0 is ambiguous: it can be the old value, or mean a dead window or an
// index out of range.
WORD SetWindowWord(HWND window, int index, WORD value) {
  HOST_OPERATION("SetWindowWord", window, index, value);
  if (hostCall.failing()) return hostCall.result(WORD(0));
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(WORD(0));
  WORD old = 0;
  switch (index) {
    case GWW_ID:
      old = record->id;
      record->id = value;
      return hostCall.result(old);
    case GWW_HINSTANCE:
      old = record->instance.value();
      record->instance = HINSTANCE(value);
      return hostCall.result(old);
    case GWW_HWNDPARENT:
      // A child's parent cannot be changed this way; the call returns 0 and changes nothing.
      if (isChildWindow(*record)) return hostCall.result(WORD(0));
      old = record->owner.value();
      // Owners are kept as top-level windows: given a child, its top-level ancestor is stored. A
      // handle with no live window clears the owner.
      record->owner = topLevelOf(HWND(value));
      return hostCall.result(old);
  }
  if (!extraRange(*record, index, 2)) return hostCall.result(WORD(0));
  std::memcpy(&old, record->extra.data() + index, 2);
  std::memcpy(record->extra.data() + index, &value, 2);
  return hostCall.result(old);
}

LONG GetWindowLong(HWND window, int index) {
  HOST_OPERATION("GetWindowLong", window, index);
  if (hostCall.failing()) return hostCall.result(LONG(0));
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(LONG(0));
  if (index == GWL_STYLE) return hostCall.result(static_cast<LONG>(record->style));
  if (index == GWL_EXSTYLE) return hostCall.result(static_cast<LONG>(record->exStyle));
  // A long needs four bytes, so an offset that suits GetWindowWord can be refused here.
  if (!extraRange(*record, index, 4)) return hostCall.result(LONG(0));
  LONG value;
  std::memcpy(&value, record->extra.data() + index, 4);
  return hostCall.result(value);
}

LONG SetWindowLong(HWND window, int index, LONG value) {
  HOST_OPERATION("SetWindowLong", window, index, value);
  if (hostCall.failing()) return hostCall.result(LONG(0));
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(LONG(0));
  LONG old = 0;
  if (index == GWL_STYLE) {
    old = static_cast<LONG>(record->style);
    // Only the stored bits change: no message is sent, nothing is repainted and layoutChanged is
    // not called. Flipping WS_VISIBLE here thus skips the work showWindow does around it.
    record->style = static_cast<DWORD>(value);
    return hostCall.result(old);
  }
  if (index == GWL_EXSTYLE) {
    old = static_cast<LONG>(record->exStyle);
    record->exStyle = static_cast<DWORD>(value);
    return hostCall.result(old);
  }
  if (!extraRange(*record, index, 4)) return hostCall.result(LONG(0));
  std::memcpy(&old, record->extra.data() + index, 4);
  std::memcpy(record->extra.data() + index, &value, 4);
  return hostCall.result(old);
}
