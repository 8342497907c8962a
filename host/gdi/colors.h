// Colour conversions between COLORREFs (0x00BBGGRR, maybe a palette index)
// and surface pixels (0x00RRGGBB).
#pragma once

#include <cstdint>

#include "host/gdi/gdi_objects.h"

namespace host::gdi {

inline uint32_t pixelFromRgb(COLORREF c) {
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}
inline COLORREF rgbFromPixel(uint32_t p) {
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// A colour on a monochrome surface: white when it is nearer white than black.
inline uint32_t monochromeOf(uint32_t pixel) {
  int sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  return sum > 3 * 128 ? kWhitePixel : 0;
}

// The pixel a colour gives on a context's surface: palette indices through
// the context's palette, then reduced to black or white on a monochrome one.
uint32_t drawingPixel(const DeviceContext& dc, COLORREF color, bool monochrome);

// The Windows 3.1 default scheme, 0 for an unknown index.
COLORREF systemColor(int index);

}  // namespace host::gdi
