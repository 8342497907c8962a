// Making device bitmaps.
#pragma once

#include "host/gdi/gdi_objects.h"

namespace host::gdi {

// Largest bitmap side (16-bit coordinates) and area (keeps a hostile size
// from exhausting memory; 4096 x 4096 is far beyond any screen of the era).
constexpr int kMaxBitmapSide = 32767;
constexpr long long kMaxBitmapPixels = 4096LL * 4096;

// A black bitmap of the given format; 0 when the size is out of range.
HBITMAP newBitmap(int width, int height, int bitsPixel);
// Whether bitmaps made compatible with this context are monochrome: a
// memory context holding a monochrome bitmap makes monochrome ones.
bool makesMonochrome(HDC dc);

}  // namespace host::gdi
