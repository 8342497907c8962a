/*
 * Runs the change-password dialog over the encoded password kept in the profile file. OpenDialog
 * caches the control handles and reads the stored password, and whether that is empty decides
 * which controls start enabled. While the user types, the field handlers switch the new entries
 * and the OK button; OK then leads to ConfirmNewPassword, which checks the old entry and the
 * retyped one before it writes. The dialog ends with 1 after a successful write and with 0 on
 * Cancel. ChangePasswordState carries the handles and the stored text from one message to the
 * next, so WM_INITDIALOG has to come first.
 */
#include "module/password/change_password.h"

#include "module/password/password_encoding.h"
#include "module/shell/shared_strings.h"
#include "module/shell/shell_state.h"

ChangePasswordStateRecord ChangePasswordState;

namespace {

constexpr int kOldLabel = 100;
constexpr int kNewLabel = 101;
constexpr int kRetypeLabel = 102;
constexpr int kOldField = 104;
constexpr int kNewField = 105;
constexpr int kRetypeField = 106;
constexpr int kHelpButton = 109;
// Twenty characters and the NUL. Encoding works in place and never turns a character into 0, so
// the encoded form is as long as the typed one and fits storedPassword too.
constexpr int kPasswordCapacity = 21;
constexpr DWORD kHelpContext = 9000;

bool PasswordStored() {
  return ChangePasswordState.storedPassword[0] != 0;
}

void EnableNewEntries(BOOL enable) {
  EnableWindow(ChangePasswordState.newField, enable);
  EnableWindow(ChangePasswordState.newLabel, enable);
  EnableWindow(ChangePasswordState.retypeField, enable);
  EnableWindow(ChangePasswordState.retypeLabel, enable);
}

void OpenDialog(HWND dialog) {
  ChangePasswordState.oldField = GetDlgItem(dialog, kOldField);
  ChangePasswordState.newField = GetDlgItem(dialog, kNewField);
  ChangePasswordState.retypeField = GetDlgItem(dialog, kRetypeField);
  ChangePasswordState.okButton = GetDlgItem(dialog, IDOK);
  ChangePasswordState.oldLabel = GetDlgItem(dialog, kOldLabel);
  ChangePasswordState.newLabel = GetDlgItem(dialog, kNewLabel);
  ChangePasswordState.retypeLabel = GetDlgItem(dialog, kRetypeLabel);
  PostMessage(ChangePasswordState.oldField, EM_LIMITTEXT, kPasswordCapacity - 1, 0);
  PostMessage(ChangePasswordState.newField, EM_LIMITTEXT, kPasswordCapacity - 1, 0);
  PostMessage(ChangePasswordState.retypeField, EM_LIMITTEXT, kPasswordCapacity - 1, 0);
  // The empty default makes a missing entry look the same as an empty one: no password is stored.
  GetPrivateProfileString(SharedStrings.passwordSection, SharedStrings.passwordKey, "",
                          ChangePasswordState.storedPassword,
                          sizeof ChangePasswordState.storedPassword, SharedStrings.profileFile);
  if (PasswordStored()) {
    // The old password must be proven before a new one can be typed.
    EnableNewEntries(FALSE);
    SetFocus(ChangePasswordState.oldField);
  } else {
    EnableWindow(ChangePasswordState.oldField, FALSE);
    EnableWindow(ChangePasswordState.oldLabel, FALSE);
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    EnableWindow(ChangePasswordState.okButton, FALSE);
    SetFocus(ChangePasswordState.newField);
  }
}

void OnOldFieldChanged(HWND dialog) {
  char text[kPasswordCapacity];
  GetDlgItemText(dialog, kOldField, text, sizeof text);
  // Any text at all opens the new entries; whether it is the right password is decided only in
  // ConfirmNewPassword.
  EnableNewEntries(text[0] != 0);
  WipePasswordText(text, sizeof text);
}

void OnNewFieldChanged(HWND dialog) {
  char text[kPasswordCapacity];
  GetDlgItemText(dialog, kNewField, text, sizeof text);
  bool empty = text[0] == 0;
  WipePasswordText(text, sizeof text);
  // With a password stored, OK is enabled even for an empty new entry, since confirming that
  // removes the password.
  if (PasswordStored()) {
    EnableWindow(ChangePasswordState.okButton, TRUE);
    return;
  }
  // With nothing stored, Enter on an empty entry must cancel, not store "".
  SendMessage(dialog, DM_SETDEFID, empty ? IDCANCEL : IDOK, 0);
  EnableWindow(ChangePasswordState.okButton, !empty);
}

void QuitHelpIfStarted(HWND dialog) {
  if (ChangePasswordState.helpStarted) {
    WinHelp(dialog, SharedStrings.helpFile, HELP_QUIT, 0);
  }
}

void RequestHelp(HWND dialog) {
  ChangePasswordState.helpStarted =
      WinHelp(dialog, SharedStrings.helpFile, HELP_CONTEXT, kHelpContext);
  if (!ChangePasswordState.helpStarted) {
    MessageBox(dialog, SharedStrings.noHelpMemoryText, AppTitle, MB_OK);
  }
}

// The typed passwords sit in one object so that its destructor wipes them on every return from
// ConfirmNewPassword, the early ones included.
struct Entries {
  char oldText[kPasswordCapacity];
  char newText[kPasswordCapacity];
  char retypeText[kPasswordCapacity];

  ~Entries() {
    WipePasswordText(oldText, sizeof oldText);
    WipePasswordText(newText, sizeof newText);
    WipePasswordText(retypeText, sizeof retypeText);
  }
};

// Stores the new password and ends the dialog, or explains what is wrong
// and clears the fields concerned. True when the password was stored.
bool ConfirmNewPassword(HWND dialog) {
  Entries entries;
  GetDlgItemText(dialog, kOldField, entries.oldText, sizeof entries.oldText);
  // The stored password is known only in encoded form, so the typed one is encoded before the two
  // are compared.
  EncodePassword(entries.oldText);
  GetDlgItemText(dialog, kNewField, entries.newText, sizeof entries.newText);
  GetDlgItemText(dialog, kRetypeField, entries.retypeText, sizeof entries.retypeText);

  if (PasswordStored() && !SamePassword(ChangePasswordState.storedPassword, entries.oldText)) {
    MessageBox(dialog, SharedStrings.badOldPasswordText, SharedStrings.changePasswordCaption,
               MB_ICONHAND);
    SetDlgItemText(dialog, kNewField, "");
    SetDlgItemText(dialog, kRetypeField, "");
    // An edit control reports this change through WM_COMMAND, so OnOldFieldChanged disables the
    // new entries again until something is typed here.
    SetDlgItemText(dialog, kOldField, "");
    SetFocus(ChangePasswordState.oldField);
    return false;
  }
  // Case is ignored because encoding upper-cases the text: "Abc" and "aBC" would be stored alike.
  if (lstrcmpi(entries.newText, entries.retypeText) != 0) {
    MessageBox(dialog, SharedStrings.mismatchText, SharedStrings.changePasswordCaption,
               MB_ICONHAND);
    SetDlgItemText(dialog, kNewField, "");
    SetDlgItemText(dialog, kRetypeField, "");
    SetFocus(ChangePasswordState.newField);
    return false;
  }
  // This must follow the comparison above, as the retyped text stays plain. Two empty entries
  // match as well; "" is then written, and the next opening finds no password.
  EncodePassword(entries.newText);
  // The old password stays when the new one cannot be written: said so,
  // and the dialog stays open, to try again or cancel.
  if (!WritePrivateProfileString(SharedStrings.passwordSection, SharedStrings.passwordKey,
                                 entries.newText, SharedStrings.profileFile)) {
    MessageBox(dialog, SharedStrings.notSavedText, SharedStrings.changePasswordCaption,
               MB_ICONHAND);
    return false;
  }
  // EndDialog only marks the dialog for closing, so its window can still be passed to WinHelp
  // afterwards.
  EndDialog(dialog, 1);
  QuitHelpIfStarted(dialog);
  return true;
}

}  // namespace

BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam,
                                [[maybe_unused]] LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    OpenDialog(dialog);
    return 0;  // the focus is already placed
  }
  // Without a registered help message (0) nothing but the button asks for help.
  if (ShellState.helpMessage != 0 && message == ShellState.helpMessage) {
    RequestHelp(dialog);
    return 0;
  }
  if (message != WM_COMMAND) {
    return 0;
  }
  // The notification code is not looked at, so the field handlers also run on focus changes; they
  // work from the field's present text, and a repeated call gives the same result.
  switch (GET_WM_COMMAND_ID(wParam, lParam)) {
    case IDOK:
      return ConfirmNewPassword(dialog) ? 1 : 0;
    case IDCANCEL:
      EndDialog(dialog, 0);
      QuitHelpIfStarted(dialog);
      return 0;
    case kOldField:
      OnOldFieldChanged(dialog);
      return 0;
    case kNewField:
      OnNewFieldChanged(dialog);
      return 0;
    case kHelpButton:
      RequestHelp(dialog);
      return 0;
  }
  return 0;
}
