// USER's own view of its windows: lookup, the parent/owner tree, z-order,
// geometry and visibility. Shared by the files of host/user.
#pragma once

#include <vector>

#include "host/base/machine.h"
#include "host/user/user_state.h"
#include "winapi/host.h"

namespace host::user {

using host::SystemMenuItem;
using host::TimerRecord;
using host::UserState;
using host::WindowClassRecord;
using host::WindowRecord;

UserState& state();

// The live record of a window, or null (none, destroyed, never made).
WindowRecord* findWindow(HWND window);
WindowClassRecord* windowClass(const WindowRecord& window);
bool isChildWindow(const WindowRecord& window);
// `window` is `ancestor` or one of its descendants.
bool isWithin(HWND window, HWND ancestor);
// The window itself for a top-level window, else its top-level ancestor.
HWND topLevelOf(HWND window);

// The sibling list a window sits in (top first).
std::vector<HWND>& siblingsOf(const WindowRecord& window);
void bringToTop(HWND window);  // top of its band: top-most windows stay first
void removeFromZOrder(HWND window);

// Geometry in screen coordinates.
RECT screenWindowRect(const WindowRecord& window);
RECT screenClientRect(const WindowRecord& window);
RECT clientRectLocal(const WindowRecord& window);  // (0, 0, width, height)
POINT clientOrigin(const WindowRecord& window);
// The client area's top left relative to the parent's client area (screen
// coordinates for a top-level window), as WM_MOVE reports it.
POINT clientOriginInParent(const WindowRecord& window);

// Visible: this window and all its ancestors have WS_VISIBLE.
bool isReallyVisible(const WindowRecord& window);
// Enabled: this window and all its ancestors are enabled.
bool isReallyEnabled(const WindowRecord& window);

// The deepest visible window at a screen point, children of disabled
// windows not entered; none over the bare desktop.
HWND windowAtPoint(POINT screenPoint);

// All live windows in painting order: top-level windows from the top, each
// parent before its children.
std::vector<HWND> windowsInZOrder();

// Rectangle helpers.
bool rectEmpty(const RECT& r);
RECT intersectRects(const RECT& a, const RECT& b);
RECT unionRects(const RECT& a, const RECT& b);
RECT offsetRect(RECT r, int dx, int dy);
bool pointInRect(const RECT& r, POINT p);
// `from` minus `cut`, as up to four rectangles.
void subtractRect(std::vector<RECT>& region, const RECT& cut);

}  // namespace host::user
