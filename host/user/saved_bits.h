// CS_SAVEBITS: a top-level window of such a class keeps the screen bits it
// covers from the moment it shows; when it goes, they are put back instead
// of the windows beneath painting again, unless something drew beneath it
// meanwhile (then the windows there paint again, as for any other window).
#pragma once

#include <vector>

#include "winapi/host.h"

namespace host {
struct WindowRecord;
}

namespace host::user {

// Called just before the window becomes visible.
void saveBitsUnder(WindowRecord& window);
// Called once the window is no longer visible, with the screen rectangles
// it showed on; true when the bits went back there.
bool restoreBitsUnder(WindowRecord& window, const std::vector<RECT>& shownOn);
// A window that moves, changes size or goes without hiding drops its bits.
void dropSavedBits(WindowRecord& window);

}  // namespace host::user
