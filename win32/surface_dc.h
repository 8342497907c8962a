// A window drawn off the screen: every DC the module asks of it is one
// memory DC, whose bitmap someone else shows (the preview's screen, the
// magnified saver's), and its client area is that bitmap's size.
#pragma once

#include "winapi/host.h"

// From now on GetDC(window) gives `dc`; none for both ends it.
void DrawWindowInto(HWND window, HDC dc);

// The part of the bitmap drawn through the module's DCs since the last
// call or DrawWindowInto; false when it took no DC. Where GDI keeps no
// bounds of what is drawn (`boundsKept` false, or none came back), the
// whole bitmap.
bool TakeDrawnArea(RECT* area, bool boundsKept);
