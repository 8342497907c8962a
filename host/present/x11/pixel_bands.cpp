/*
 * Clips a changed window rectangle to the window and the source, then walks it in bands copied one
 * after another into the same buffer. Bands with colour go to the callback at once; black ones
 * only lengthen a pending run, put before the next coloured band or at the end.
 */
#include "host/present/x11/pixel_bands.h"

#include <algorithm>

namespace host::x11 {

void forEachBand(const PixelSource& source, const XRect& windowRect, int windowWidth,
                 int windowHeight, std::vector<uint32_t>* band,
                 const std::function<void(const XRect&, const uint32_t*)>& put) {
  if (!source.pixels) return;
  // Bounds are in window coordinates; adding the origin gives source coordinates, so an originX of
  // -10 makes left at least 10.
  const int left = std::max({windowRect.x, 0, -source.originX});
  const int top = std::max({windowRect.y, 0, -source.originY});
  const int right =
      std::min({windowRect.x + windowRect.width, windowWidth, source.width - source.originX});
  const int bottom =
      std::min({windowRect.y + windowRect.height, windowHeight, source.height - source.originY});
  if (left >= right || top >= bottom) return;
  const int width = right - left;
  const int rowsPerBand = std::max(1, kBandPixels / width);
  band->resize(static_cast<size_t>(width) * std::min(rowsPerBand, bottom - top));
  int blackFrom = top;  // the black rows not yet put, from here to y
  for (int y = top; y < bottom; y += rowsPerBand) {
    const int rows = std::min(rowsPerBand, bottom - y);
    uint32_t any = 0;
    for (int row = 0; row < rows; ++row) {
      const uint32_t* from = source.pixels +
                             static_cast<size_t>(y + row + source.originY) * source.pitch + left +
                             source.originX;
      uint32_t* to = band->data() + static_cast<size_t>(row) * width;
      if (source.knownBlack && source.knownBlack(from, static_cast<size_t>(width))) {
        // The buffer may still hold the previous band's pixels, so the zeros must be written.
        std::fill(to, to + width, 0u);
        continue;
      }
      for (int x = 0; x < width; ++x) any |= (to[x] = from[x]);
    }
    // The top byte does not count as colour. With ten-row bands over rows 0 to 30 and colour only
    // in the middle one, the calls are black 0-10, pixels 10-20, black 20-30.
    if ((any & 0xFFFFFF) == 0) continue;
    if (blackFrom < y) put({left, blackFrom, width, y - blackFrom}, nullptr);
    put({left, y, width, rows}, band->data());
    blackFrom = y + rows;
  }
  if (blackFrom < bottom) put({left, blackFrom, width, bottom - blackFrom}, nullptr);
}

}  // namespace host::x11
