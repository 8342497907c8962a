// Message-filter hooks: a chain, most recently installed first. Each hook
// passes a message on with DefHookProc, which calls the next one.
#include <algorithm>

#include "host/base/call_scope.h"
#include "host/base/lent_pointers.h"
#include "host/base/machine.h"
#include "host/user/dialog_state.h"
#include "host/user/trace_redaction.h"
#include "host/user/window_tree.h"

using namespace host::user;

namespace {

std::vector<HOOKPROC>* chainFor(int hookId) {
  if (hookId != WH_MSGFILTER) return nullptr;
  return &state().messageFilterHooks;
}

// The hooks are the module's procedures.
LRESULT callHook(HOOKPROC hook, int code, WPARAM wParam, LPARAM lParam) {
  host::ModuleProcedureScope scope("hook", HWND(), static_cast<UINT>(code), wParam, lParam);
  return hook(code, wParam, lParam);
}

}  // namespace

HOOKPROC SetWindowsHook(int hookId, HOOKPROC procedure) {
  HOST_OPERATION("SetWindowsHook", hookId, procedure);
  std::vector<HOOKPROC>* chain = chainFor(hookId);
  if (hostCall.failing() || !chain || !procedure) return hostCall.result(HOOKPROC(nullptr));
  HOOKPROC previous = chain->empty() ? nullptr : chain->front();
  chain->insert(chain->begin(), procedure);
  return hostCall.result(previous);
}

BOOL UnhookWindowsHook(int hookId, HOOKPROC procedure) {
  HOST_OPERATION("UnhookWindowsHook", hookId, procedure);
  std::vector<HOOKPROC>* chain = chainFor(hookId);
  if (hostCall.failing() || !chain) return hostCall.result(BOOL(FALSE));
  auto it = std::find(chain->begin(), chain->end(), procedure);
  if (it == chain->end()) return hostCall.result(BOOL(FALSE));
  chain->erase(it);
  return hostCall.result(BOOL(TRUE));
}

LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook) {
  HOST_OPERATION("DefHookProc", code, wParam, lParam);
  if (hostCall.failing() || !nextHook || !*nextHook) return hostCall.result(LRESULT(0));
  // The hook after *nextHook in the chain is what its own DefHookProc reaches;
  // an unhooked next hook ends the chain.
  const std::vector<HOOKPROC>& chain = state().messageFilterHooks;
  if (std::find(chain.begin(), chain.end(), *nextHook) == chain.end()) {
    return hostCall.result(LRESULT(0));
  }
  return hostCall.result(callHook(*nextHook, code, wParam, lParam));
}

BOOL CallMsgFilter(MSG* msg, int code) {
  HOST_OPERATION("CallMsgFilter", static_cast<const void*>(msg), code);
  if (hostCall.failing() || !msg) return hostCall.result(BOOL(FALSE));
  const std::vector<HOOKPROC>& chain = state().messageFilterHooks;
  if (chain.empty()) return hostCall.result(BOOL(FALSE));
  host::LentPointer lent(msg);
  // The hook sees every key typed into a password field; the trace must not
  // count them.
  host::TraceMute secret(host::machine().trace,
                         host::hidesMessageParameters(msg->message) && typingIsSecret());
  LRESULT answer = callHook(chain.front(), code, 0, lent.token());
  return hostCall.result(BOOL(answer ? TRUE : FALSE));
}
