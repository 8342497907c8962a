/*
 * Scales a changed part of the screen by picking one source pixel for each window pixel, with no
 * blending.
 */
#include "host/present/display/scaled_copy.h"

namespace host::display {

Box ScaledCopy::copy(const ScreenView& view, const uint32_t* screen, int screenPitch,
                     const Box& screenBox, uint32_t* window, int windowPitch) {
  Box written = view.toSurface(screenBox);
  if (written.empty()) return {};
  // The column lookup is the same for every row, so it is worked out once per call. With target.x
  // 10 and written.x 15, entry 2 samples column 7 of the target.
  columns_.resize(static_cast<size_t>(written.width));
  for (int x = 0; x < written.width; ++x) {
    columns_[static_cast<size_t>(x)] = view.sampleColumn(written.x + x - view.target.x);
  }
  for (int y = 0; y < written.height; ++y) {
    const int row = view.sampleRow(written.y + y - view.target.y);
    const uint32_t* from = screen + static_cast<size_t>(row) * screenPitch;
    uint32_t* to = window + static_cast<size_t>(written.y + y) * windowPitch + written.x;
    for (int x = 0; x < written.width; ++x) {
      const uint32_t pixel = from[columns_[static_cast<size_t>(x)]];
      if (to[x] != pixel) to[x] = pixel;
    }
  }
  return written;
}

}  // namespace host::display
