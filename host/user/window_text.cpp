// Window texts travel through WM_SETTEXT and WM_GETTEXT, so a control can
// keep its own (an edit control's text is its content).
#include "host/base/call_scope.h"
#include "host/base/lent_pointers.h"
#include "host/user/trace_redaction.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

using namespace host::user;

void SetWindowText(HWND window, LPCSTR text) {
  HOST_OPERATION("SetWindowText", window, host::SecretText{text, holdsPassword(window)});
  if (hostCall.failing() || !findWindow(window)) return hostCall.done();
  // A null text is sent as an empty string. The lent pointer has to outlive the call below, which
  // passes its token.
  host::LentPointer lent(text ? text : "");
  callWindowProcedure(window, WM_SETTEXT, 0, lent.token());
  hostCall.done();
}

int GetWindowText(HWND window, LPSTR buffer, int capacity) {
  HOST_OPERATION("GetWindowText", window, static_cast<const void*>(buffer), capacity);
  if (hostCall.failing() || !buffer || capacity <= 0) return hostCall.result(0);
  // Terminated before anything else can go wrong, so a dead window or a procedure that writes
  // nothing leaves an empty string. With a null buffer or a capacity of 0 or less, nothing is
  // written.
  buffer[0] = 0;
  if (!findWindow(window)) return hostCall.result(0);
  host::LentPointer lent(buffer);
  LRESULT length =
      callWindowProcedure(window, WM_GETTEXT, static_cast<WPARAM>(capacity), lent.token());
  return hostCall.result(static_cast<int>(length), holdsPassword(window));
}

int GetWindowTextLength(HWND window) {
  HOST_OPERATION("GetWindowTextLength", window);
  if (hostCall.failing() || !findWindow(window)) return hostCall.result(0);
  // The length comes from the window's procedure too, so a control that keeps its own text answers
  // for that text.
  return hostCall.result(static_cast<int>(callWindowProcedure(window, WM_GETTEXTLENGTH, 0, 0)),
                         holdsPassword(window));
}
