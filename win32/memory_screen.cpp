/*
 * Makes a DC and a bitmap as one pair and releases them together, a half-made pair included.
 */
#include "win32/memory_screen.h"

bool MakeMemoryScreen(MemoryScreen& screen, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height stores the top row first; a positive one would turn the rows bottom up.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  screen.dc = CreateCompatibleDC(nullptr);
  screen.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!screen.dc || !screen.bitmap) return false;
  screen.firstBitmap = SelectObject(screen.dc, screen.bitmap);
  return true;
}

void ReleaseMemoryScreen(MemoryScreen& screen) {
  if (screen.dc) {
    // DeleteObject fails on a bitmap that is still selected into a DC.
    if (screen.firstBitmap) SelectObject(screen.dc, screen.firstBitmap);
    DeleteDC(screen.dc);
  }
  if (screen.bitmap) DeleteObject(screen.bitmap);
  screen = MemoryScreen{};
}
