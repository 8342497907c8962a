// Showing, enabling and moving windows.
#include "host/base/call_scope.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/activation.h"
#include "host/user/input_queue.h"
#include "host/user/painting.h"
#include "host/user/saved_bits.h"
#include "host/user/window_class.h"
#include "host/user/window_lifecycle.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// Marks a window and all its descendants for repainting, the parent first. Hidden descendants are
// passed on too; this function does not test visibility.
void invalidateTree(HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record) return;
  invalidateWhole(*record);
  for (HWND child : record->children) invalidateTree(child);
}

}  // namespace

namespace {

// One window must cover the screen alone. On a 640 by 480 screen, (0, 0, 640, 480) counts and (0,
// 0, 639, 480) does not, even if a second window fills the gap. The stored rectangle can be
// compared directly because top-level windows keep theirs in screen coordinates.
bool topMostWindowCoversScreen() {
  for (HWND top : state().topLevel) {
    WindowRecord* record = findWindow(top);
    if (!record || !(record->style & WS_VISIBLE) || !(record->exStyle & WS_EX_TOPMOST)) continue;
    RECT r = record->rect;
    if (r.left <= 0 && r.top <= 0 && r.right >= gdi::screenWidth() &&
        r.bottom >= gdi::screenHeight())
      return true;
  }
  return false;
}

}  // namespace

// Brings two remembered facts up to date, whether input is grabbed and which window lies under the
// cursor. Call it after any change to visibility, position or size, once the records hold their
// final values.
void layoutChanged() {
  UserState& user = state();
  // While a top-most window covers the screen, nothing else may be reached.
  bool grab = topMostWindowCoversScreen();
  // The presenter hears of changes only, while the flag is stored even without a presenter.
  if (grab != user.inputGrabbed) {
    user.inputGrabbed = grab;
    if (Presenter* presenter = machine().presenter) presenter->setInputGrabbed(grab);
  }
  HWND under = windowAtPoint(user.cursor);
  if (under == user.windowUnderCursor) return;
  user.windowUnderCursor = under;
  // A window may have come under a cursor that did not move, so a recheck is queued. None is
  // needed over the bare desktop or before the cursor was first seen.
  if (under && user.cursorSeen) queueCursorRecheck();
}

// Returns whether the window was visible before, not whether the call worked. Window procedures
// run in the middle and may destroy the window, so the record is looked up again after they
// return.
BOOL showWindow(HWND window, int command) {
  WindowRecord* record = findWindow(window);
  if (!record) return FALSE;
  bool wasVisible = (record->style & WS_VISIBLE) != 0;
  bool child = isChildWindow(*record);
  UserState& user = state();

  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    // The procedure hears of the hiding while the window is still visible.
    callWindowProcedure(window, WM_SHOWWINDOW, FALSE, 0);
    record = findWindow(window);
    if (!record) return TRUE;
    // These three must be taken before WS_VISIBLE is cleared: afterwards isReallyVisible would
    // answer false and the area to repaint would be lost.
    bool wasOnScreen = isReallyVisible(*record);
    RECT screenRect = screenWindowRect(*record);
    std::vector<RECT> shownOn = visibleRegion(*record, false);
    record->style &= ~WS_VISIBLE;
    // If the saved pixels could be put back, the windows beneath need no repainting; otherwise the
    // area is exposed for them.
    if (!restoreBitsUnder(*record, shownOn) && wasOnScreen) exposeScreenRect(screenRect);
    if (!child && user.active == window) activateSuccessor(window);
    // Focus may sit on a descendant, hence isWithin. Hiding a child hands it to the parent; hiding
    // a top-level window leaves none.
    if (user.focus && isWithin(user.focus, window)) {
      changeFocus(child ? record->parent : HWND());
    }
    if (user.capture && isWithin(user.capture, window)) user.capture = HWND();
    layoutChanged();
    return TRUE;
  }

  // Child windows are never activated, whatever the command.
  bool activate = !child && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                  command != 7 /* SW_SHOWMINNOACTIVE */;
  if (!wasVisible) {
    callWindowProcedure(window, WM_SHOWWINDOW, TRUE, 0);
    record = findWindow(window);
    if (!record) return FALSE;
    // The pixels beneath must be saved before the window counts as visible and gets drawn over
    // them.
    saveBitsUnder(*record);
    record->style |= WS_VISIBLE;
    // Showing without activating leaves the window where it is in z-order.
    if (!child && activate) bringToTop(window);
    invalidateTree(window);
  }
  record = findWindow(window);
  // A disabled window is shown but not activated. Activation comes before the erasing below, which
  // looks the window up once more.
  if (activate && record && !(record->style & WS_DISABLED)) activateWindow(window, WA_ACTIVE);
  if (!wasVisible) {
    if (WindowRecord* shown = findWindow(window)) eraseNow(*shown);
  }
  layoutChanged();
  return wasVisible ? TRUE : FALSE;
}

}  // namespace host::user

using namespace host::user;

BOOL ShowWindow(HWND window, int command) {
  HOST_OPERATION("ShowWindow", window, command);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  return hostCall.result(showWindow(window, command));
}

// Returns whether the window was disabled before. WM_ENABLE goes out only on a real change, so
// repeated calls stay silent, and the flag is already updated when the procedure runs.
BOOL EnableWindow(HWND window, BOOL enable) {
  HOST_OPERATION("EnableWindow", window, enable);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(BOOL(FALSE));
  bool wasDisabled = (record->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    record->style &= ~WS_DISABLED;
    callWindowProcedure(window, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    record->style |= WS_DISABLED;
    UserState& user = state();
    // A disabled window can hold neither the focus nor the mouse.
    if (user.focus && isWithin(user.focus, window)) changeFocus(HWND());
    if (user.capture && isWithin(user.capture, window)) user.capture = HWND();
    callWindowProcedure(window, WM_ENABLE, FALSE, 0);
  }
  return hostCall.result(BOOL(wasDisabled ? TRUE : FALSE));
}

BOOL IsWindow(HWND window) {
  HOST_OPERATION("IsWindow", window);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  return hostCall.result(BOOL(findWindow(window) ? TRUE : FALSE));
}

BOOL IsWindowEnabled(HWND window) {
  HOST_OPERATION("IsWindowEnabled", window);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  WindowRecord* record = findWindow(window);
  // Looks at the window's own flag only, so a child of a disabled parent still counts as enabled.
  // IsWindowVisible differs: there every ancestor must be visible too.
  return hostCall.result(BOOL(record && !(record->style & WS_DISABLED) ? TRUE : FALSE));
}

BOOL IsWindowVisible(HWND window) {
  HOST_OPERATION("IsWindowVisible", window);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  WindowRecord* record = findWindow(window);
  return hostCall.result(BOOL(record && isReallyVisible(*record) ? TRUE : FALSE));
}

void MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  HOST_OPERATION("MoveWindow", window, x, y, width, height, repaint);
  if (hostCall.failing()) return hostCall.done();
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.done();
  // A negative size counts as 0, so right and bottom never start out smaller than left and top.
  width = std::max(width, 0);
  height = std::max(height, 0);
  // The old geometry must be copied before the record changes, since these helpers compute from
  // the current rectangle.
  RECT oldScreen = screenWindowRect(*record);
  RECT oldClient = clientRectLocal(*record);
  RECT oldRect = record->rect;
  bool onScreen = isReallyVisible(*record);
  // For a child, x and y are relative to the parent's client area. x = 10 with width 200 is stored
  // as left 10, right 210.
  record->rect = RECT{static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
  bool moved = oldRect.left != record->rect.left || oldRect.top != record->rect.top;
  RECT newClient = clientRectLocal(*record);
  // Both rectangles start at (0, 0), so comparing right and bottom compares client sizes. A pure
  // move sends WM_MOVE but no WM_SIZE.
  bool sized = oldClient.right != newClient.right || oldClient.bottom != newClient.bottom;
  if (moved || sized) dropSavedBits(*record);  // no longer what lies beneath it
  if (onScreen && repaint) {
    // Exposes the old place for whatever lies beneath, then marks the window and its children at
    // the new one. Without `repaint` neither happens.
    exposeScreenRect(oldScreen);
    if (WindowRecord* again = findWindow(window)) invalidateTree(again->handle);
  }
  if (moved) {
    POINT origin = clientOriginInParent(*record);
    callWindowProcedure(window, WM_MOVE, 0, MAKELONG(origin.x, origin.y));
  }
  if (sized)
    callWindowProcedure(window, WM_SIZE, SIZE_RESTORED,
                        MAKELONG(newClient.right, newClient.bottom));
  layoutChanged();
  hostCall.done();
}
