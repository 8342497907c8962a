// The window the settings page hands over on the command line, which the
// module's GetActiveWindow sees at start-up (winapi/host_win32.h).
#pragma once

#include "winapi/host.h"

// Kept only while it is a window; none forgets it.
void SetStartUpOwner(HWND owner);
