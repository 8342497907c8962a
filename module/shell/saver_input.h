// Default message handling of the full-screen saver window: which input
// ends the saver, the hidden cursor, refused commands, the end of the loop.
#pragma once

#include "winapi/host.h"

LRESULT SaverDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void NudgeCursor();
LRESULT TryDismiss(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
