// Start-up in saver mode: the full-screen saver window and the loop that
// runs until it is gone.
#pragma once

#include "winapi/host.h"

// 1 when the saver window exists; 0 when another copy runs or it could not
// be made.
UINT CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance);
// Dispatches until the quit message; returns its exit value.
int RunMessageLoop();
