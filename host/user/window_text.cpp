// Window texts travel through WM_SETTEXT and WM_GETTEXT, so a control can
// keep its own (an edit control's text is its content).
#include "host/core/call_scope.h"
#include "host/core/lent_pointers.h"
#include "host/kernel/windows_charset.h"
#include "host/user/window_class.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

using namespace host::user;

namespace {

// The text of a password edit field never reaches the trace.
bool holdsPassword(HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record || !(record->style & ES_PASSWORD)) return false;
  WindowClassRecord* windowClassRecord = host::user::windowClass(*record);
  return windowClassRecord && host::equalIgnoringCase(windowClassRecord->name.c_str(), "Edit");
}

}  // namespace

void SetWindowText(HWND window, LPCSTR text) {
  ::host::CallScope hostCall("SetWindowText");  // its arguments follow
  if (holdsPassword(window)) {
    hostCall.args(window, host::SecretText{text});
  } else {
    hostCall.args(window, text);
  }
  if (hostCall.failing() || !findWindow(window)) return hostCall.done();
  host::LentPointer lent(text ? text : "");
  callWindowProcedure(window, WM_SETTEXT, 0, lent.token());
  hostCall.done();
}

int GetWindowText(HWND window, LPSTR buffer, int capacity) {
  HOST_OPERATION("GetWindowText", window, static_cast<const void*>(buffer), capacity);
  if (hostCall.failing() || !buffer || capacity <= 0) return hostCall.result(0);
  buffer[0] = 0;
  if (!findWindow(window)) return hostCall.result(0);
  host::LentPointer lent(buffer);
  LRESULT length =
      callWindowProcedure(window, WM_GETTEXT, static_cast<WPARAM>(capacity), lent.token());
  return hostCall.result(static_cast<int>(length));
}

int GetWindowTextLength(HWND window) {
  HOST_OPERATION("GetWindowTextLength", window);
  if (hostCall.failing() || !findWindow(window)) return hostCall.result(0);
  return hostCall.result(static_cast<int>(callWindowProcedure(window, WM_GETTEXTLENGTH, 0, 0)));
}
