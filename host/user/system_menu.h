// The system menu of a window with WS_SYSMENU: its items and their states.
// DefWindowProc pops it up (menu_tracking.h) and consults its Close item, as
// the dialog manager does.
#pragma once

#include <vector>

#include "winapi/host.h"

namespace host {
struct WindowRecord;
struct SystemMenuItem;
}  // namespace host

namespace host::user {

void createSystemMenu(WindowRecord& window);
// The items, the menu made first when the window has none yet.
const std::vector<host::SystemMenuItem>& systemMenuItems(WindowRecord& window);
// True when the window's system menu has its Close item grayed or disabled
// (a window without a system menu can always be closed).
bool closeItemGrayed(const WindowRecord& window);

}  // namespace host::user
