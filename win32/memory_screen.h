// The screen the module draws on when it is not the monitor itself: a
// top-down 32-bit DIB section selected into a memory DC, black until the
// first tick draws.
#pragma once

#include "winapi/host.h"

struct MemoryScreen {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ firstBitmap = nullptr;  // the DC's own, put back before it goes
};

// False when GDI gives no DC or bitmap; what was made is still in `screen`
// for ReleaseMemoryScreen.
bool MakeMemoryScreen(MemoryScreen& screen, int width, int height);
void ReleaseMemoryScreen(MemoryScreen& screen);
