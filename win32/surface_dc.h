// A window drawn off the screen: every DC the module asks of it is one
// memory DC, whose bitmap someone else shows (the preview's screen, the
// magnified saver's), and its client area is that bitmap's size.
#pragma once

#include "winapi/host.h"

// From now on GetDC(window) gives `dc`; none for both ends it.
void DrawWindowInto(HWND window, HDC dc);
