#include "module/password/unlock_prompt.h"

#include "module/password/password_encoding.h"
#include "module/shell/settings.h"
#include "module/shell/shared_strings.h"
#include "module/shell/shell_state.h"
#include "resources/resource_ids.h"

UnlockStateRecord UnlockState;

namespace {

constexpr int kPasswordField = 107;
constexpr int kIconControl = 108;
constexpr int kPasswordCapacity = 21;
// A default no stored value can be: a line break ends every line of a file.
constexpr char kNoEntry[] = "\n";

HINSTANCE InstanceOf(HWND window) {
  return HINSTANCE(GetWindowWord(window, GWW_HINSTANCE));
}

void CentreOnScreen(HWND dialog) {
  RECT frame;
  GetWindowRect(dialog, &frame);
  // Each half rounds toward zero on its own, as 16-bit division does.
  int16_t halfScreenWidth =
      static_cast<int16_t>(static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)) / 2);
  int16_t halfScreenHeight =
      static_cast<int16_t>(static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN)) / 2);
  int16_t x =
      static_cast<int16_t>(halfScreenWidth + static_cast<int16_t>(frame.left - frame.right) / 2);
  int16_t y =
      static_cast<int16_t>(halfScreenHeight + static_cast<int16_t>(frame.top - frame.bottom) / 2);
  MoveWindow(dialog, x, y, frame.right - frame.left, frame.bottom - frame.top, FALSE);
}

void OpenPrompt(HWND dialog) {
  HICON icon = LoadIcon(NULL, IDI_EXCLAMATION);
  SendDlgItemMessage(dialog, kIconControl, STM_SETICON, GET_STM_SETICON_WPARAM(icon), 0);
  SetWindowText(dialog, AppTitle);
  CentreOnScreen(dialog);
  PostMessage(GetDlgItem(dialog, kPasswordField), EM_LIMITTEXT, kPasswordCapacity - 1, 0);
  ShowWindow(dialog, SW_SHOWNORMAL);
  // The only way out is a password or Cancel.
  EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
}

void ShowWrongPasswordNotice(HWND prompt, HINSTANCE instance) {
  UnlockState.noticeUp = 1;
  FARPROC thunk = MakeProcInstance(reinterpret_cast<FARPROC>(DLGINVALIDPASSWORD), instance);
  if (thunk) {
    DialogBox(instance, MAKEINTRESOURCE(IDD_INVALID_PASSWORD), prompt,
              reinterpret_cast<DLGPROC>(thunk));
    FreeProcInstance(thunk);
  }
  UnlockState.noticeUp = 0;
}

// Ends the prompt with 1 on a match; otherwise shows the notice and ends
// it with 0 (one attempt per prompt).
BOOL AcceptPassword(HWND prompt, HINSTANCE instance) {
  char typed[kPasswordCapacity];
  int length = GetDlgItemText(prompt, kPasswordField, typed, sizeof typed);
  // A field that holds text but reads as empty was not read: that is no
  // entry of the empty password.
  bool unread =
      length <= 0 && SendDlgItemMessage(prompt, kPasswordField, WM_GETTEXTLENGTH, 0, 0) != 0;
  char stored[kPasswordCapacity];
  GetPrivateProfileString(SharedStrings.passwordSection, SharedStrings.passwordKey, kNoEntry,
                          stored, sizeof stored, SharedStrings.profileFile);
  // No entry reads as the empty password, unless there was one at the
  // start: then the read failed, and nothing typed can match.
  if (lstrcmp(stored, kNoEntry) == 0) {
    stored[0] = 0;
    unread = unread || ShellState.passwordStored != 0;
  }
  EncodePassword(typed);
  bool match = !unread && SamePassword(stored, typed);
  WipePasswordText(typed, sizeof typed);
  WipePasswordText(stored, sizeof stored);
  if (match) {
    EndDialog(prompt, 1);
    return 1;
  }
  ShowWrongPasswordNotice(prompt, instance);
  EndDialog(prompt, 0);
  return 0;
}

// Losing activation is reported as handled, except while the notice (which
// takes it over) is up.
BOOL RefuseDeactivation(UINT active) {
  return active == 0 && !UnlockState.noticeUp ? 1 : 0;
}

}  // namespace

UINT CheckUnlock(HWND saverWindow) {
  HINSTANCE instance = InstanceOf(saverWindow);
  // Without the names the switch is stored under nothing can be known of
  // it: the saver stays, as after a wrong password.
  if (!LoadMissingSettingNames()) {
    return 0;
  }
  // Read afresh each time: the configure dialog may have changed it. A read
  // that finds nothing gives what was read at the start, so only a stored 0
  // turns protection off, never a file that could not be read.
  UINT protectedAtStart = ShellState.protectionFlag != 0 ? 1 : 0;
  if (GetPrivateProfileInt(SharedStrings.appSection, SharedStrings.protectedKey, protectedAtStart,
                           SharedStrings.profileFile) == 0) {
    return 1;
  }
  FARPROC thunk = MakeProcInstance(reinterpret_cast<FARPROC>(DLGGETPASSWORD), instance);
  if (!thunk) {
    return 0;
  }
  int result = DialogBox(instance, MAKEINTRESOURCE(IDD_GET_PASSWORD), saverWindow,
                         reinterpret_cast<DLGPROC>(thunk));
  FreeProcInstance(thunk);
  // DialogBox gives -1 when the prompt could not be made.
  return result == 1 ? 1 : 0;
}

BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam,
                             [[maybe_unused]] LPARAM lParam) {
  HINSTANCE instance = InstanceOf(dialog);
  switch (message) {
    case WM_INITDIALOG:
      OpenPrompt(dialog);
      return 1;

    case WM_ACTIVATE:
      return RefuseDeactivation(GET_WM_ACTIVATE_STATE(wParam, lParam));
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
      return RefuseDeactivation(wParam);

    case WM_COMMAND:
      switch (GET_WM_COMMAND_ID(wParam, lParam)) {
        case IDOK:
          return AcceptPassword(dialog, instance);
        case IDCANCEL:
          EndDialog(dialog, 0);
          return 0;
      }
      return 0;

    case WM_SYSCOMMAND:
      switch (wParam) {
        case SC_CLOSE:
        case SC_TASKLIST:
        case SC_HOTKEY:
          return 1;
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
          // The notice must be reachable while it is up.
          return UnlockState.noticeUp ? 0 : static_cast<BOOL>(HandleToWord(dialog));
      }
      return 0;
  }
  return 0;
}
