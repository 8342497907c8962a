/*
 * Moves activation and keyboard focus between the host's windows, sending the Windows messages
 * that go with each change. The state shared by its functions is the active window, the focus, and
 * whether the application and the presenter hold the desktop's focus. Activation and focus call
 * each other: focusing a window first activates its top-level window, and an activation drops a
 * focus left outside the new window. Window procedures run in the middle of these steps and may
 * re-enter them, so handles and state are looked up again after messages.
 */
#include "host/user/activation.h"

#include "host/base/call_scope.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

void sendActivateApp(bool active) {
  // A copy, because a procedure called in the loop may open, close or reorder windows and so
  // change the list being walked.
  std::vector<HWND> tops = state().topLevel;
  for (HWND top : tops) callWindowProcedure(top, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

// With no window leaving, the owner test is skipped: an unowned window's null owner would equal
// the null `leaving` and rule it out.
bool canTakeActivation(const WindowRecord& window, HWND leaving) {
  return window.handle != leaving && !window.destroying && (window.style & WS_VISIBLE) &&
         !(window.style & WS_DISABLED) && (!leaving || window.owner != leaving);
}

bool focusIsWithin(HWND top) {
  HWND focus = state().focus;
  return focus && topLevelOf(focus) == top;
}

}  // namespace

void activateWindow(HWND window, UINT how) {
  UserState& user = state();
  HWND old = user.active;
  if (window == old) return;
  if (window) bringToTop(window);
  // Set before any message goes out, so a procedure that asks, or activates the same window again,
  // finds the change already made.
  user.active = window;
  if (findWindow(old)) {
    callWindowProcedure(old, WM_NCACTIVATE, FALSE, 0);
    callWindowProcedure(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(window.value(), 0));
  }
  // Taken for a null `window`, and also when the old window's procedure destroyed the new one
  // during the messages above.
  if (!findWindow(window)) {
    user.active = HWND();
    if (user.appActive) {
      user.appActive = false;
      sendActivateApp(false);
    }
    if (user.focus) changeFocus(HWND());
    return;
  }
  if (!user.appActive && user.presenterFocused) {
    user.appActive = true;
    sendActivateApp(true);
  }
  callWindowProcedure(window, WM_NCACTIVATE, TRUE, 0);
  // The procedure may have activated another window meanwhile; this one must not then be told it
  // is active.
  if (user.active != window) return;
  callWindowProcedure(window, WM_ACTIVATE, how, MAKELONG(old.value(), 0));
  // Keys must not go on to a window that is no longer active.
  if (user.active == window && user.focus && !focusIsWithin(window)) changeFocus(HWND());
}

void activateSuccessor(HWND leaving) {
  WindowRecord* record = findWindow(leaving);
  HWND next;
  if (record) {
    WindowRecord* owner = findWindow(record->owner);
    if (owner && canTakeActivation(*owner, leaving)) next = owner->handle;
  }
  if (!next) {
    for (HWND top : state().topLevel) {
      WindowRecord* candidate = findWindow(top);
      if (candidate && canTakeActivation(*candidate, leaving)) {
        next = top;
        break;
      }
    }
  }
  activateWindow(next);
}

HWND changeFocus(HWND window) {
  UserState& user = state();
  HWND old = user.focus;
  if (window == old) return old;
  if (window) {
    if (!findWindow(window)) return HWND();
    HWND top = topLevelOf(window);
    if (top != user.active) activateWindow(top);
    // Activation runs window procedures, and one of them may already have put the focus here.
    if (user.focus == window) return old;
  }
  // Read again, as activation may have moved the focus since `old` was taken; `old` stays the
  // return value.
  HWND losing = user.focus;
  if (findWindow(losing)) callWindowProcedure(losing, WM_KILLFOCUS, window.value(), 0);
  if (window && !findWindow(window)) return old;
  user.focus = window;
  if (window) callWindowProcedure(window, WM_SETFOCUS, losing.value(), 0);
  return old;
}

void applicationFocusChanged(bool gained) {
  UserState& user = state();
  if (gained == user.presenterFocused) return;
  user.presenterFocused = gained;
  if (!gained) {
    HWND active = user.active;
    user.activeBeforeFocusLoss = active;
    user.active = HWND();
    if (findWindow(active)) {
      callWindowProcedure(active, WM_NCACTIVATE, FALSE, 0);
      callWindowProcedure(active, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    if (user.appActive) {
      user.appActive = false;
      sendActivateApp(false);
    }
    if (user.focus) changeFocus(HWND());
    return;
  }
  // The window that was active comes back: the one made active while the
  // focus was away, else the one active before, else the next that can.
  HWND previous = user.active;
  if (!findWindow(previous)) previous = user.activeBeforeFocusLoss;
  user.activeBeforeFocusLoss = HWND();
  WindowRecord* record = findWindow(previous);
  // Cleared so that activateWindow does not return early when `previous` was made active while the
  // focus was away.
  user.active = HWND();
  user.appActive = false;
  if (record && (record->style & WS_VISIBLE)) {
    activateWindow(previous);
  } else if (!user.topLevel.empty()) {
    activateSuccessor(HWND());
  }
}

}  // namespace host::user

using namespace host::user;

HWND SetFocus(HWND window) {
  HOST_OPERATION("SetFocus", window);
  if (hostCall.failing()) return hostCall.result(HWND());
  if (window && !findWindow(window)) return hostCall.result(HWND());
  return hostCall.result(changeFocus(window));
}

HWND GetFocus() {
  ::host::CallScope hostCall("GetFocus");  // no arguments to trace
  if (hostCall.failing()) return hostCall.result(HWND());
  return hostCall.result(state().focus);
}

HWND GetActiveWindow() {
  ::host::CallScope hostCall("GetActiveWindow");  // no arguments to trace
  if (hostCall.failing()) return hostCall.result(HWND());
  return hostCall.result(state().active);
}

HWND SetActiveWindow(HWND window) {
  HOST_OPERATION("SetActiveWindow", window);
  if (hostCall.failing()) return hostCall.result(HWND());
  WindowRecord* record = findWindow(window);
  if (!record || isChildWindow(*record)) return hostCall.result(HWND());
  // Read first, because activateWindow overwrites it.
  HWND old = state().active;
  activateWindow(window);
  return hostCall.result(old);
}
