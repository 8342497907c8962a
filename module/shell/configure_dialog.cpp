#include "module/shell/configure_dialog.h"

#include "module/password/change_password.h"
#include "module/shell/settings.h"
#include "module/shell/shared_strings.h"
#include "module/shell/shell_state.h"
#include "resources/resource_ids.h"

ConfigureDialogStateRecord ConfigureDialogState;

namespace {

constexpr int kProtectedBox = 108;
constexpr int kSetPasswordButton = 109;

// A hand-edited "PWProtected" may hold any number; every non-zero value is
// shown as ticked, and a click always turns it into plain 0 or 1, so the
// box can always switch protection off.
UINT BoxState(int16_t flag) {
  return flag != 0 ? 1 : 0;
}

void OpenDialog(HWND dialog) {
  // The flag is looked up by a key and file name that this call loads, so it has to come first.
  LoadSharedStrings();
  ReadProtectionFlag();
  SendDlgItemMessage(dialog, kProtectedBox, BM_SETCHECK, BoxState(ShellState.protectionFlag), 0);
  ConfigureDialogState.setPasswordButton = GetDlgItem(dialog, kSetPasswordButton);
  EnableWindow(ConfigureDialogState.setPasswordButton, ShellState.protectionFlag != 0);
  ConfigureDialogState.okButton = GetDlgItem(dialog, IDOK);
}

void RunChangePasswordDialog(HWND dialog) {
  FARPROC thunk =
      MakeProcInstance(reinterpret_cast<FARPROC>(DLGCHANGEPASSWORD), ShellState.instance);
  if (!thunk) {
    return;
  }
  DialogBox(ShellState.instance, MAKEINTRESOURCE(IDD_CHANGE_PASSWORD), dialog,
            reinterpret_cast<DLGPROC>(thunk));
  FreeProcInstance(thunk);
  // WM_NEXTDLGCTL rather than SetFocus, so that the dialog manager moves the default-button border
  // along with the focus.
  SendMessage(dialog, WM_NEXTDLGCTL, GET_WM_NEXTDLGCTL_HWND_WPARAM(ConfigureDialogState.okButton),
              GET_WM_NEXTDLGCTL_HWND_LPARAM(ConfigureDialogState.okButton));
}

void ToggleProtection(HWND dialog) {
  // A stored 5 counts as 1, and 1 ^ 1 gives 0; the next click gives 1. Without BoxState, 5 ^ 1
  // would be 4, which still means protected.
  ShellState.protectionFlag = static_cast<int16_t>(BoxState(ShellState.protectionFlag) ^ 1);
  CheckDlgButton(dialog, kProtectedBox, ShellState.protectionFlag);
  EnableWindow(ConfigureDialogState.setPasswordButton, ShellState.protectionFlag != 0);
}

}  // namespace

UINT RunConfigureDialog(HINSTANCE instance, UINT ownerWanted) {
  FARPROC thunk = MakeProcInstance(reinterpret_cast<FARPROC>(SCREENSAVERCONFIGUREDIALOG), instance);
  if (!thunk) {
    return 0;
  }
  HWND owner = NULL;
  if (ownerWanted) {
    owner = GetActiveWindow();
  }
  if (PrepareConfigureDialog(instance)) {
    ShellState.mainWindow = NULL;
    DialogBox(instance, MAKEINTRESOURCE(IDD_CONFIGURE), owner, reinterpret_cast<DLGPROC>(thunk));
  }
  // DialogBox returns once the dialog has ended, so nothing calls through the thunk any more.
  FreeProcInstance(thunk);
  return 1;
}

UINT PrepareConfigureDialog([[maybe_unused]] HINSTANCE instance) {
  return 1;
}

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam,
                                         [[maybe_unused]] LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OpenDialog(dialog);
      return 1;

    case WM_COMMAND:
      switch (GET_WM_COMMAND_ID(wParam, lParam)) {
        case kSetPasswordButton:
          RunChangePasswordDialog(dialog);
          return 0;
        case IDOK:
          ShellState.protectionFlag =
              static_cast<int16_t>(IsDlgButtonChecked(dialog, kProtectedBox));
          // A switch that was not stored is said so; the dialog stays, to
          // try again or cancel.
          if (!WriteProfileNumber(SharedStrings.appSection, SharedStrings.protectedKey,
                                  static_cast<UINT>(ShellState.protectionFlag))) {
            MessageBox(dialog, SharedStrings.notSavedText, AppTitle, MB_ICONHAND);
            return 1;
          }
          EndDialog(dialog, 1);
          return 1;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return 1;
        case kProtectedBox:
          ToggleProtection(dialog);
          return 0;
      }
      return 0;
  }
  return 0;
}
