/*
 * Paints a box with a raster operation that has no source, one visible piece at a time. Black on
 * the screen goes to fillBlack, other constant results to a plain fill, and the rest are computed
 * pixel by pixel.
 */
#include "host/gdi/raster_ops.h"

#include <algorithm>

#include "host/gdi/black_fill.h"

namespace host::gdi {

void paintBox(const Canvas& canvas, const Edges& device, uint8_t code, uint32_t pattern) {
  // These three codes ignore the destination, so one pixel computed beforehand serves the whole
  // box.
  const bool solid = code == 0xF0 || code == 0x00 || code == 0xFF;
  const uint32_t solidPixel = applyRop(code, pattern, 0, 0);
  canvas.forEachPiece(device, [&](const Edges& part) {
    if (solid && solidPixel == 0 && canvas.screen) {
      // Whole rows lie end to end: one span, so whole pages of it can go.
      if (part.left == 0 && part.width() == canvas.pitch) {
        fillBlack(&canvas.at(0, part.top), static_cast<size_t>(part.width()) * part.height(),
                  canvas.releasable);
        return;
      }
      for (int y = part.top; y < part.bottom; ++y) {
        fillBlack(&canvas.at(part.left, y), part.width(), canvas.releasable);
      }
      return;
    }
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = &canvas.at(part.left, y);
      if (solid) {
        std::fill(row, row + part.width(), solidPixel);
        continue;
      }
      // The result depends on the old pixel, so each one is read back.
      for (int x = 0; x < part.width(); ++x) row[x] = applyRop(code, pattern, 0, row[x]);
    }
  });
}

}  // namespace host::gdi
