// The configure dialog: the password-protection switch and the way to the
// change-password dialog.
#pragma once

#include "winapi/host.h"

struct ConfigureDialogStateRecord {
  HWND okButton;
  HWND setPasswordButton;
};
extern ConfigureDialogStateRecord ConfigureDialogState;

// Runs the dialog modally, owned by the active window when `ownerWanted`.
// 1 once the dialog's procedure instance was made, 0 when it could not be.
UINT RunConfigureDialog(HINSTANCE instance, UINT ownerWanted);
// Called just before the dialog is made; 0 skips it.
UINT PrepareConfigureDialog(HINSTANCE instance);
BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
