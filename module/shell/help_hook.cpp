#include "module/shell/help_hook.h"

#include "module/shell/shared_strings.h"
#include "module/shell/shell_state.h"

namespace {

// The top-level window that contains `window`: the dialog, for a control.
HWND TopLevelWindowOf(HWND window) {
  while (GetWindowLong(window, GWL_STYLE) & WS_CHILD) {
    HWND parent = HWND(GetWindowWord(window, GWW_HWNDPARENT));
    if (!parent) {
      break;
    }
    window = parent;
  }
  return window;
}

}  // namespace

void InstallHelpHook(HINSTANCE instance) {
  ShellState.helpMessage = RegisterWindowMessage(SharedStrings.appSection);
  if (!ShellState.helpMessage) {
    return;
  }
  ShellState.hookThunk =
      MakeProcInstance(reinterpret_cast<FARPROC>(HELPMESSAGEFILTERHOOKFUNCTION), instance);
  // Without a thunk there is no hook to install, nor to remove later.
  if (!ShellState.hookThunk) {
    return;
  }
  ShellState.previousHook =
      SetWindowsHook(WH_MSGFILTER, reinterpret_cast<HOOKPROC>(ShellState.hookThunk));
}

void RemoveHelpHook() {
  if (!ShellState.helpMessage || !ShellState.hookThunk) {
    return;
  }
  UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<HOOKPROC>(ShellState.hookThunk));
  FreeProcInstance(ShellState.hookThunk);
  ShellState.hookThunk = nullptr;
}

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) {
    return DefHookProc(code, wParam, lParam, &ShellState.previousHook);
  }
  if (code != MSGF_DIALOGBOX) {
    return 0;
  }
  const MSG* msg = GET_MSGFILTER_MSG(lParam);
  // An F1 that belongs to no window has no dialog to ask; it stays an
  // ordinary key.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && msg->hwnd) {
    PostMessage(TopLevelWindowOf(msg->hwnd), ShellState.helpMessage, 0, 0);
    return 1;
  }
  return DefHookProc(code, wParam, lParam, &ShellState.previousHook);
}
