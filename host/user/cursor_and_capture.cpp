// The cursor (position and shape) and the mouse capture.
#include "host/base/call_scope.h"
#include "host/user/cursor_shapes.h"
#include "host/user/input_queue.h"
#include "host/user/window_tree.h"

using namespace host::user;

// Reads and changes the cursor position, the cursor shape and the capture window, which all live
// in the shared user state. Each call first checks hostCall.failing() and then leaves that state
// untouched. Moves and shape changes are also passed to the presenter when the machine has one;
// capture changes stay in the state.
void GetCursorPos(POINT* point) {
  HOST_OPERATION("GetCursorPos", static_cast<const void*>(point));
  if (hostCall.failing() || !point) return hostCall.done();
  *point = state().cursor;
  hostCall.done();
}

void SetCursorPos(int x, int y) {
  HOST_OPERATION("SetCursorPos", x, y);
  if (hostCall.failing()) return hostCall.done();
  moveCursorTo(x, y);
  if (host::Presenter* presenter = host::machine().presenter) {
    // Sends the position held in the state after moveCursorTo, not the raw arguments, so that the
    // presenter and GetCursorPos agree.
    presenter->warpCursor(state().cursor.x, state().cursor.y);
  }
  hostCall.done();
}

HCURSOR SetCursor(HCURSOR cursor) {
  HOST_OPERATION("SetCursor", cursor);
  if (hostCall.failing()) return hostCall.result(HCURSOR());
  UserState& user = state();
  HCURSOR previous = user.cursorShape;
  // A handle without a picture is stored as no cursor, so the state holds only handles that
  // cursorShape knows.
  user.cursorShape = cursorShape(cursor) ? cursor : HCURSOR();
  // The presenter hears only of real changes; setting the same cursor again costs nothing there.
  if (previous != user.cursorShape) {
    if (host::Presenter* presenter = host::machine().presenter) {
      presenter->setCursorShape(cursorShape(user.cursorShape));
    }
  }
  return hostCall.result(previous);
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  HOST_OPERATION("LoadCursor", instance, name);
  if (hostCall.failing()) return hostCall.result(HCURSOR());
  // The module carries no cursors of its own; only the system's are there.
  if (instance) return hostCall.result(HCURSOR());
  return hostCall.result(stockCursor(name));
}

HWND SetCapture(HWND window) {
  HOST_OPERATION("SetCapture", window);
  if (hostCall.failing()) return hostCall.result(HWND());
  UserState& user = state();
  HWND previous = user.capture;
  // An unknown or null window leaves the capture as it was; ReleaseCapture is the way to clear it.
  if (findWindow(window)) user.capture = window;
  return hostCall.result(previous);
}

void ReleaseCapture() {
  ::host::CallScope hostCall("ReleaseCapture");  // no arguments to trace
  if (hostCall.failing()) return hostCall.done();
  state().capture = HWND();
  hostCall.done();
}

HWND GetCapture() {
  ::host::CallScope hostCall("GetCapture");  // no arguments to trace
  if (hostCall.failing()) return hostCall.result(HWND());
  return hostCall.result(state().capture);
}
