// The unlock gate, its password prompt and the wrong-password notice.
#pragma once

#include "winapi/host.h"

struct UnlockStateRecord {
  int16_t noticeUp;         // 1 while the wrong-password notice runs
  int16_t noticeDismissed;  // 1 once the notice has had its first command
};
extern UnlockStateRecord UnlockState;

// Non-zero when the saver may close: at once with protection off, else
// after the right password at the prompt (owned by `saverWindow`).
UINT CheckUnlock(HWND saverWindow);
BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
