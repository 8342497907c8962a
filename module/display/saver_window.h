// The saver window's procedure: ties the chalkboard display to the window.
#pragma once

#include "winapi/host.h"

LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
