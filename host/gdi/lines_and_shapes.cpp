// Lines, rectangles and polygons: filled with the brush, outlined with the pen.
#include <algorithm>
#include <cstdlib>

#include "host/base/call_scope.h"
#include "host/gdi/colors.h"
#include "host/gdi/pen_strokes.h"
#include "host/gdi/polygon_fill.h"

namespace host::gdi {

namespace {

// Gives nothing for a hollow brush or a handle that names no brush; callers then skip the fill but
// still draw the outline.
std::optional<uint32_t> brushFill(const DeviceContext& dc, const Canvas& canvas) {
  const Brush* brush = findBrush(dc.brush);
  if (!brush || brush->hollow) return std::nullopt;
  return drawingPixel(dc, brush->color, canvas.monochrome);
}

}  // namespace

}  // namespace host::gdi

using namespace host::gdi;

// Returns the previous position with x in the low word and y in the high one: (5, 3) gives
// 0x00030005. A failure returns 0, which is also what a previous position of (0, 0) gives.
DWORD MoveTo(HDC handle, int x, int y) {
  HOST_OPERATION("MoveTo", handle, x, y);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc) return hostCall.result(DWORD{0});
  DWORD previous = static_cast<DWORD>(MAKELONG(dc->penPosition.x, dc->penPosition.y));
  // Coordinates keep only their low 16 bits, read as signed: 70000 becomes 4464.
  dc->penPosition = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  return hostCall.result(previous);
}

BOOL LineTo(HDC handle, int x, int y) {
  HOST_OPERATION("LineTo", handle, x, y);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc) return hostCall.result(BOOL{FALSE});
  Canvas canvas = canvasOf(*dc);
  // Without a stroke nothing is drawn, yet the call succeeds and the pen position still moves
  // below.
  if (std::optional<PenStroke> stroke = strokeOf(*dc, canvas)) {
    long long styleStep = 0;
    drawLine(canvas, *stroke, toDevice(*dc, dc->penPosition.x, dc->penPosition.y),
             toDevice(*dc, word16(x), word16(y)), styleStep);
  }
  dc->penPosition = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  return hostCall.result(BOOL{TRUE});
}

// The outline runs along the left, top, right - 1 and bottom - 1 edges; the
// fill covers what is inside it, so without a pen the rectangle is one
// pixel smaller, as on Windows.
BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  HOST_OPERATION("Rectangle", handle, left, top, right, bottom);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc) return hostCall.result(BOOL{FALSE});
  Canvas canvas = canvasOf(*dc);
  Edges box = toDeviceBox(*dc, word16(left), word16(top), word16(right), word16(bottom));
  if (std::optional<uint32_t> fill = brushFill(*dc, canvas)) {
    // Edges are half-open, so a box from 10 to 20 fills columns 10 to 18 and leaves column 19 to
    // the outline. A box one pixel wide has nothing inside.
    Edges inside{box.left, box.top, box.right - 1, box.bottom - 1};
    canvas.forEachPiece(inside, [&](const Edges& part) {
      for (int y = part.top; y < part.bottom; ++y) {
        std::fill(&canvas.at(part.left, y), &canvas.at(part.left, y) + part.width(), *fill);
      }
    });
  }
  if (std::optional<PenStroke> stroke = strokeOf(*dc, canvas); stroke && !box.empty()) {
    // The corners are pixels on the outline, hence the - 1: a box from (10, 10) to (20, 15) gives
    // (10, 10), (19, 10), (19, 14) and (10, 14). The loop goes round them in that order and closes
    // at the first.
    DevicePoint corners[4] = {{box.left, box.top},
                              {box.right - 1, box.top},
                              {box.right - 1, box.bottom - 1},
                              {box.left, box.bottom - 1}};
    long long styleStep = 0;
    for (int i = 0; i < 4; ++i)
      drawLine(canvas, *stroke, corners[i], corners[(i + 1) % 4], styleStep);
    if (box.width() == 1 || box.height() == 1) {
      // A one-pixel-thin rectangle has no room for a closed outline.
      drawLine(canvas, *stroke, corners[0], {corners[2].x + 1, corners[2].y + 1}, styleStep);
    }
  }
  return hostCall.result(BOOL{TRUE});
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
  HOST_OPERATION("Polygon", handle, points, count);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc || !points || count < 2) return hostCall.result(BOOL{FALSE});
  Canvas canvas = canvasOf(*dc);
  std::vector<DevicePoint> device;
  device.reserve(count);
  // Points are mapped once, so the fill and the outline work from the same device vertices.
  for (int i = 0; i < count; ++i) device.push_back(toDevice(*dc, points[i].x, points[i].y));
  // The fill comes before the outline, so the pen's pixels end up on top where the two meet.
  if (std::optional<uint32_t> fill = brushFill(*dc, canvas)) fillPolygon(canvas, device, *fill);
  if (std::optional<PenStroke> stroke = strokeOf(*dc, canvas)) {
    long long styleStep = 0;
    // The remainder joins the last point back to the first, so callers need not repeat it. With
    // two points the same line is drawn there and back. One styleStep serves all the sides, and
    // the context's pen position is left as it was.
    for (int i = 0; i < count; ++i) {
      drawLine(canvas, *stroke, device[i], device[(i + 1) % count], styleStep);
    }
  }
  return hostCall.result(BOOL{TRUE});
}
