// IsDialogMessage: the dialog keyboard. Tab and Shift+Tab walk the tab
// stops, arrows walk a group, Enter presses the focused push button or the
// default one, Escape is Cancel, and letters follow the "&" mnemonics.
#include "host/base/call_scope.h"
#include "host/user/dialog/dialog_manager.h"
#include "host/user/dialog/dialog_navigation.h"

namespace host::dialog {

namespace {

// A negative GetKeyState value means its high bit is set, which marks the key as down when the
// current message was queued.
bool shiftHeld() {
  return GetKeyState(VK_SHIFT) < 0;
}

void sendCommand(HWND dialog, int id, HWND control) {
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id),
              MAKELPARAM(HandleToWord(control), BN_CLICKED));
}

// Tries three targets in order: the focused button if it reports itself as the default push
// button, then the id that DM_GETDEFID gives, then IDOK.
void pressEnter(HWND dialog) {
  HWND focus = GetFocus();
  if (focus && IsChild(dialog, focus) &&
      (SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
    sendCommand(dialog, GetWindowWord(focus, GWW_ID), focus);
    return;
  }
  LRESULT defaultId = SendMessage(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(defaultId) == DC_HASDEFID) {
    HWND button = GetDlgItem(dialog, LOWORD(defaultId));
    // An id without a control still sends its command, but a disabled default button swallows
    // Enter: the return below keeps it from falling through to IDOK.
    if (!button || IsWindowEnabled(button)) sendCommand(dialog, LOWORD(defaultId), button);
    return;
  }
  sendCommand(dialog, IDOK, GetDlgItem(dialog, IDOK));
}

bool arrowKey(HWND dialog, WPARAM key) {
  bool previous = key == VK_LEFT || key == VK_UP;
  HWND next = nextGroupItem(dialog, GetFocus(), previous);
  if (next) focusControl(dialog, next);
  // The key counts as used even when the group has nowhere to go, so it is not dispatched to the
  // control as well.
  return true;
}

// True when the dialog manager has used the message.
bool dialogKey(HWND dialog, const MSG& msg) {
  // The control says which keys it wants for itself; a message without a window has nobody to ask,
  // and every key is then the dialog's.
  UINT code = msg.hwnd ? static_cast<UINT>(SendMessage(msg.hwnd, WM_GETDLGCODE, 0, 0)) : 0;
  if (code & DLGC_WANTMESSAGE) return false;
  switch (msg.message) {
    case WM_KEYDOWN:
      switch (msg.wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) return false;
          SendMessage(dialog, WM_NEXTDLGCTL, shiftHeld() ? 1 : 0, 0);
          return true;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
          if (code & DLGC_WANTARROWS) return false;
          return arrowKey(dialog, msg.wParam);
        case VK_ESCAPE:
          // Ctrl+Esc calls up the task list; it is no Cancel.
          if (GetKeyState(VK_CONTROL) < 0) {
            SendMessage(dialog, WM_SYSCOMMAND, SC_TASKLIST, 0);
            return true;
          }
          // Sent even when the dialog has no Cancel button; the message box procedure relies on
          // that to turn Escape into OK.
          sendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
          return true;
        case VK_CANCEL:
          sendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
          return true;
        case VK_RETURN:
        case VK_EXECUTE:
          pressEnter(dialog);
          return true;
      }
      return false;
    case WM_CHAR:
      if (code & DLGC_WANTCHARS) return false;
      return followMnemonic(dialog, static_cast<char>(msg.wParam));
    case WM_SYSCHAR:
      // DLGC_WANTCHARS is not consulted here, so Alt+letter reaches a mnemonic even from a control
      // that takes plain letters.
      return followMnemonic(dialog, static_cast<char>(msg.wParam));
  }
  return false;
}

}  // namespace

}  // namespace host::dialog

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  HOST_OPERATION("IsDialogMessage", dialog, msg ? msg->message : 0);
  if (hostCall.failing() || !msg || !dialog) return hostCall.result(BOOL(FALSE));
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return hostCall.result(BOOL(FALSE));
  // What the dialog does not use is translated and dispatched here, so after TRUE the caller must
  // not dispatch the message again.
  if (!host::dialog::dialogKey(dialog, *msg)) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  return hostCall.result(BOOL(TRUE));
}
