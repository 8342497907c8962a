#include "host/gdi/pen_strokes.h"

#include <cstdlib>

#include "host/gdi/colors.h"

namespace host::gdi {

namespace {

// The dash patterns of the display drivers, in pixels.
const std::vector<int> kDash = {18, 6};
const std::vector<int> kDot = {3, 3};
const std::vector<int> kDashDot = {9, 6, 3, 6};
const std::vector<int> kDashDotDot = {9, 3, 3, 3, 3, 3};

// Whether the pixel at this step of a dashed pattern is in a dash.
bool inDash(const std::vector<int>& dashes, long long step) {
  int period = 0;
  for (int length : dashes) period += length;
  int at = static_cast<int>(step % period);
  for (size_t i = 0; i < dashes.size(); ++i) {
    if (at < dashes[i]) return i % 2 == 0;
    at -= dashes[i];
  }
  return true;
}

void stamp(const Canvas& canvas, int x, int y, int width, uint32_t color) {
  int from = -(width / 2);
  Edges device{x + from, y + from, x + from + width, y + from + width};
  canvas.forEachPiece(device, [&](const Edges& part) {
    for (int sy = part.top; sy < part.bottom; ++sy) {
      for (int sx = part.left; sx < part.right; ++sx) canvas.at(sx, sy) = color;
    }
  });
}

}  // namespace

std::optional<PenStroke> strokeOf(const DeviceContext& dc, const Canvas& canvas) {
  const Pen* pen = findPen(dc.pen);
  if (!pen || pen->style == PS_NULL) return std::nullopt;
  PenStroke stroke;
  stroke.color = drawingPixel(dc, pen->color, canvas.monochrome);
  stroke.width = pen->width == 0 ? 1 : std::max(1, toDeviceWidth(dc, pen->width));
  // Only one-pixel pens are styled; wider ones are drawn solid.
  if (stroke.width == 1) {
    switch (pen->style) {
      case PS_DASH:
        stroke.dashes = &kDash;
        break;
      case PS_DOT:
        stroke.dashes = &kDot;
        break;
      case PS_DASHDOT:
        stroke.dashes = &kDashDot;
        break;
      case PS_DASHDOTDOT:
        stroke.dashes = &kDashDotDot;
        break;
      default:
        break;
    }
  }
  stroke.opaqueGaps = dc.bkMode == OPAQUE;
  stroke.gapColor = drawingPixel(dc, dc.bkColor, canvas.monochrome);
  return stroke;
}

void drawLine(const Canvas& canvas, const PenStroke& stroke, DevicePoint from, DevicePoint to,
              long long& styleStep) {
  long long dx = static_cast<long long>(to.x) - from.x;
  long long dy = static_cast<long long>(to.y) - from.y;
  long long steps = std::max(std::llabs(dx), std::llabs(dy));
  // Only the steps that can reach the surface are walked (a pen's width
  // around them); the pixels are the same as walking them all.
  int margin = std::min(stroke.width, 2 * std::max(canvas.width, canvas.height) + 1);
  long long first = 0;
  long long last = steps;  // exclusive
  auto keepWithin = [&](long long start, long long delta, long long low, long long high) {
    if (delta == 0) {
      if (start < low || start > high) last = first;
      return;
    }
    long long a = (low - start) * steps / delta;
    long long b = (high - start) * steps / delta;
    if (a > b) std::swap(a, b);
    first = std::max(first, a - 2);
    last = std::min(last, b + 3);
  };
  keepWithin(from.x, dx, -canvas.originX - margin, canvas.width - canvas.originX + margin);
  keepWithin(from.y, dy, -canvas.originY - margin, canvas.height - canvas.originY + margin);
  long long twice = 2 * steps;
  for (long long i = first; i < last; ++i) {
    // The minor coordinate is rounded to the nearest pixel, halves towards the start.
    int x =
        from.x + static_cast<int>((2 * i * std::llabs(dx) + steps - 1) / twice) * (dx < 0 ? -1 : 1);
    int y =
        from.y + static_cast<int>((2 * i * std::llabs(dy) + steps - 1) / twice) * (dy < 0 ? -1 : 1);
    uint32_t color = stroke.color;
    if (stroke.dashes && !inDash(*stroke.dashes, styleStep + i)) {
      if (!stroke.opaqueGaps) continue;
      color = stroke.gapColor;
    }
    stamp(canvas, x, y, margin, color);
  }
  styleStep += steps;
  // A wide pen's round end covers the end point too.
  if (stroke.width > 1) stamp(canvas, to.x, to.y, margin, stroke.color);
}

}  // namespace host::gdi
