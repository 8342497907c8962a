// Lines drawn with a context's pen, in device coordinates.
#pragma once

#include <optional>
#include <vector>

#include "host/gdi/canvas.h"
#include "host/gdi/mapping.h"

namespace host::gdi {

struct PenStroke {
  uint32_t color = 0;
  int width = 1;                             // device pixels
  const std::vector<int>* dashes = nullptr;  // on, off, on... pixels; null for solid
  bool opaqueGaps = false;                   // gaps take the background colour
  uint32_t gapColor = 0;
};

// The stroke of the context's pen; none for a null pen.
std::optional<PenStroke> strokeOf(const DeviceContext& dc, const Canvas& canvas);

// Draws from `from` towards `to`, leaving out the last pixel as Windows
// does, so that joined lines draw each shared point once. `styleStep`
// carries a dashed pen's position from one line to the next.
void drawLine(const Canvas& canvas, const PenStroke& stroke, DevicePoint from, DevicePoint to,
              long long& styleStep);

}  // namespace host::gdi
