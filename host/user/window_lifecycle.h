// Internal steps of making, showing and destroying windows.
#pragma once

#include "winapi/host.h"

namespace host::user {

BOOL showWindow(HWND window, int command);
BOOL destroyWindow(HWND window);
// Windows moved, appeared or went: the window under the cursor may differ,
// and then gets WM_SETCURSOR and WM_MOUSEMOVE as on Windows.
void layoutChanged();

}  // namespace host::user
