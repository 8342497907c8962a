/*
 * Calls a window's procedure directly and returns its answer, for the host's own messages and for
 * the module's SendMessage alike; nothing is queued. Calls into module procedures are wrapped in a
 * ModuleProcedureScope, while those into host-owned classes are not.
 */
#include "host/user/window_procedure.h"

#include "host/base/call_scope.h"
#include "host/user/trace_redaction.h"
#include "host/user/window_tree.h"

namespace host::user {

LRESULT callWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = findWindow(window);
  // An unknown window answers 0, so callers may send to a handle that an earlier message
  // destroyed.
  if (!record || !record->procedure) return 0;
  WNDPROC procedure = record->procedure;
  WindowClassRecord* windowClassRecord = windowClass(*record);
  if (windowClassRecord && windowClassRecord->hostOwned) {
    return procedure(window, message, wParam, lParam);
  }
  ModuleProcedureScope scope("window", window, message, wParam, lParam);
  return procedure(window, message, wParam, lParam);
}

}  // namespace host::user

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HOST_OPERATION("SendMessage", window, host::MessageParameters{message, wParam, lParam});
  if (hostCall.failing()) return hostCall.result(LRESULT(0));
  return hostCall.result(host::user::callWindowProcedure(window, message, wParam, lParam),
                         host::user::hidesResult(window, message));
}
