// The system menu of a window with WS_SYSMENU: its items and their states.
// Nothing pops it up on this host; DefWindowProc and the dialog manager
// consult its Close item.
#pragma once

#include "winapi/host.h"

namespace host {
struct WindowRecord;
}

namespace host::user {

void createSystemMenu(WindowRecord& window);
// True when the window's system menu has its Close item grayed or disabled
// (a window without a system menu can always be closed).
bool closeItemGrayed(const WindowRecord& window);

}  // namespace host::user
