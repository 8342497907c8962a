#include "host/gdi/raster_ops.h"

#include <algorithm>

namespace host::gdi {

void paintBox(const Canvas& canvas, const Box& device, uint8_t code, uint32_t pattern) {
  canvas.forEachPiece(device, [&](const Box& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = &canvas.at(part.left, y);
      if (code == 0xF0 || code == 0x00 || code == 0xFF) {
        std::fill(row, row + part.width(), applyRop(code, pattern, 0, 0));
        continue;
      }
      for (int x = 0; x < part.width(); ++x) row[x] = applyRop(code, pattern, 0, row[x]);
    }
  });
}

}  // namespace host::gdi
