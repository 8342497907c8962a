// The change-password dialog: sets, changes or removes the shared password.
#pragma once

#include "winapi/host.h"

struct ChangePasswordStateRecord {
  char storedPassword[21];  // encoded, as read when the dialog opened; "" = none
  int16_t helpStarted;      // result of the latest help request, kept across openings
  HWND oldField;
  HWND newField;
  HWND retypeField;
  HWND okButton;
  HWND oldLabel;
  HWND newLabel;
  HWND retypeLabel;
};
extern ChangePasswordStateRecord ChangePasswordState;

BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
