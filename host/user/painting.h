// What needs painting and where a window may draw: update rectangles,
// visible regions, the desktop behind the windows.
#pragma once

#include <vector>

#include "winapi/host.h"

namespace host {
struct WindowRecord;
}

namespace host::user {

// The screen rectangles a window may draw on (client area or whole window),
// clipped by its ancestors and by the windows above it.
std::vector<RECT> visibleRegion(const WindowRecord& window, bool clientOnly);

// Adds a client-coordinate rectangle (null: the whole client) to the update
// area, and to the children it covers unless the window clips them.
void invalidateWindow(WindowRecord& window, const RECT* clientRect, bool erase);
// The children a parent's painting covers (a screen rectangle) are painted
// again after it, frame and all, unless the parent clips them.
void invalidateChildrenUnder(WindowRecord& window, const RECT& screenArea, bool erase);
// The window and its frame are to be painted again entirely.
void invalidateWhole(WindowRecord& window);
// A part of the screen was uncovered (a window hidden, moved or destroyed):
// the desktop there is painted at once, the windows there later.
void exposeScreenRect(const RECT& screenRect);

bool needsPaint(const WindowRecord& window);
// Sends WM_NCPAINT and WM_ERASEBKGND now, as showing a window does.
void eraseNow(WindowRecord& window);

}  // namespace host::user
