/*
 * Runs the wrong-password notice: a stop icon under the application title, ended by the first
 * command, whatever its id. Until that command comes, the dialog answers a loss of activation as
 * handled; UnlockState.noticeDismissed holds which side of that point it is on.
 */
#include "module/password/unlock_prompt.h"
#include "module/shell/shared_strings.h"

namespace {

constexpr int kIconControl = 108;

}  // namespace

BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam,
                                 [[maybe_unused]] LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      UnlockState.noticeDismissed = 0;
      HICON icon = LoadIcon(NULL, IDI_HAND);
      SendDlgItemMessage(dialog, kIconControl, STM_SETICON, GET_STM_SETICON_WPARAM(icon), 0);
      ShowWindow(dialog, SW_SHOWNORMAL);
      SetWindowText(dialog, AppTitle);
      return 1;
    }

    case WM_COMMAND:
      // Set before EndDialog, so that the deactivation that closing brings is no longer held back.
      UnlockState.noticeDismissed = 1;
      EndDialog(dialog, 1);
      return 1;

    case WM_NCACTIVATE:
      return wParam == 0 && !UnlockState.noticeDismissed ? 1 : 0;

    case WM_SYSCOMMAND:
      switch (wParam) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
          return static_cast<BOOL>(HandleToWord(dialog));
        case SC_TASKLIST:
        case SC_HOTKEY:
          return 1;
      }
      return 0;
  }
  return 0;
}
