// Calling a window's procedure: directly for the host's own classes, inside
// a module procedure scope (traced, its calls counted) for the module's.
#pragma once

#include "winapi/host.h"

namespace host::user {

// Sends a message to a live window; 0 when the window is gone.
LRESULT callWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace host::user
