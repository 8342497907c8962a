// The unlock gate, its password prompt and the wrong-password notice.
#pragma once

#include "shell/host.h"

struct UnlockStateRecord {
  int16_t noticeUp;
  int16_t noticeDismissed;
};
extern UnlockStateRecord UnlockState;

UINT CheckUnlock(HWND saverWindow);
BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
