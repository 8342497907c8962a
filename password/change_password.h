// The change-password dialog.
#pragma once

#include "shell/host.h"

struct ChangePasswordStateRecord {
  // Room for 20 characters, the most the dialog's field holds, and the terminating null.
  char storedPassword[21];
  int16_t helpStarted;
};
extern ChangePasswordStateRecord ChangePasswordState;

BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
