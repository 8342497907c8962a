// Activation of top-level windows and the keyboard focus, with the messages
// Windows sends for them in Windows' order.
#pragma once

#include "winapi/host.h"

namespace host::user {

// Makes `window` (top-level, or none) the active window. `how` is WA_ACTIVE
// or WA_CLICKACTIVE.
void activateWindow(HWND window, UINT how = WA_ACTIVE);
// `leaving` is being hidden or destroyed while active: activate its owner or
// the next window in z-order that can take it.
void activateSuccessor(HWND leaving);
// The focus moves; returns the window that had it.
HWND changeFocus(HWND window);
// The presenter's window lost or regained the focus of the real desktop.
void applicationFocusChanged(bool gained);

}  // namespace host::user
