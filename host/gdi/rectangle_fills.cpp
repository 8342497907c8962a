// Filling, inverting and framing rectangles.
#include <algorithm>

#include "host/base/call_scope.h"
#include "host/gdi/colors.h"
#include "host/gdi/mapping.h"
#include "host/gdi/raster_ops.h"

namespace host::gdi {

namespace {

// Raster codes for paintBox: the first yields the pattern, the second the inverted destination.
constexpr uint8_t kPatCopy = 0xF0;
constexpr uint8_t kDstInvert = 0x55;

// The pixel a brush paints; a brush value of a system colour index plus one
// stands for that colour, as class background brushes are often given.
bool brushPixel(const DeviceContext& dc, HBRUSH handle, bool monochrome, uint32_t* pixel) {
  // The small values are tested before any lookup: handle 1 means colour index 0, handle 6 index
  // 5.
  if (handle.value() >= 1 && handle.value() <= COLOR_BTNHIGHLIGHT + 1) {
    *pixel = drawingPixel(dc, systemColor(handle.value() - 1), monochrome);
    return true;
  }
  const Brush* brush = findBrush(handle);
  // On false, `pixel` is left unset and nothing should be painted.
  if (!brush || brush->hollow) return false;
  *pixel = drawingPixel(dc, brush->color, monochrome);
  return true;
}

// Accepts hollow brushes too, unlike brushPixel, so callers can tell a bad handle, which fails,
// from a brush that merely paints nothing.
bool validBrush(HBRUSH handle) {
  return (handle.value() >= 1 && handle.value() <= COLOR_BTNHIGHLIGHT + 1) || findBrush(handle);
}

}  // namespace

}  // namespace host::gdi

using namespace host::gdi;

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  HOST_OPERATION("FillRect", handle, rect, brush);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc || !rect || !validBrush(brush)) return hostCall.result(0);
  Canvas canvas = canvasOf(*dc);
  uint32_t pixel = 0;
  // A hollow brush skips the painting, and the call still returns 1.
  if (brushPixel(*dc, brush, canvas.monochrome, &pixel)) {
    paintBox(canvas, toDeviceBox(*dc, *rect), kPatCopy, pixel);
  }
  return hostCall.result(1);
}

void InvertRect(HDC handle, const RECT* rect) {
  HOST_OPERATION("InvertRect", handle, rect);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc || !rect) return hostCall.done();
  // The inverting code ignores the pattern, so 0 is only a filler.
  paintBox(canvasOf(*dc), toDeviceBox(*dc, *rect), kDstInvert, 0);
  hostCall.done();
}

// The border is one logical unit wide and lies inside the rectangle.
int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  HOST_OPERATION("FrameRect", handle, rect, brush);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc || !rect || !validBrush(brush)) return hostCall.result(0);
  Canvas canvas = canvasOf(*dc);
  uint32_t pixel = 0;
  // Tested on the logical rectangle, because toDeviceBox orders the corners and would turn a
  // reversed rectangle into one with an area.
  if (rect->right <= rect->left || rect->bottom <= rect->top ||
      !brushPixel(*dc, brush, canvas.monochrome, &pixel)) {
    return hostCall.result(1);
  }
  Edges box = toDeviceBox(*dc, *rect);
  // Mapping a one-unit square gives the border's thickness on each axis. Where a unit is smaller
  // than a pixel it may come out as 0, so it is raised to 1.
  Edges unit = toDeviceBox(*dc, 0, 0, 1, 1);
  int across = std::max(unit.width(), 1);
  int down = std::max(unit.height(), 1);
  paintBox(canvas, {box.left, box.top, box.right, box.top + down}, kPatCopy, pixel);
  paintBox(canvas, {box.left, box.bottom - down, box.right, box.bottom}, kPatCopy, pixel);
  // The sides run only between the top and bottom strips, which already cover the corners.
  paintBox(canvas, {box.left, box.top + down, box.left + across, box.bottom - down}, kPatCopy,
           pixel);
  paintBox(canvas, {box.right - across, box.top + down, box.right, box.bottom - down}, kPatCopy,
           pixel);
  return hostCall.result(1);
}

// Every other pixel of the border is inverted, on the screen's checkerboard,
// so drawing the same focus rectangle twice removes it.
void DrawFocusRect(HDC handle, const RECT* rect) {
  HOST_OPERATION("DrawFocusRect", handle, rect);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc || !rect) return hostCall.done();
  Canvas canvas = canvasOf(*dc);
  Edges box = toDeviceBox(*dc, *rect);
  if (box.empty()) return hostCall.done();
  // The parity test uses the surface coordinates of each piece, so the dots do not shift with the
  // rectangle's position or with clipping. XOR with white flips a pixel, and a second XOR restores
  // it.
  auto invertDots = [&](const Edges& edge) {
    canvas.forEachPiece(edge, [&](const Edges& part) {
      for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
          if (((x + y) & 1) == 0) canvas.at(x, y) ^= kWhitePixel;
        }
      }
    });
  };
  invertDots({box.left, box.top, box.right, box.top + 1});
  // In a box one pixel high the bottom row is the top row, and inverting it again would erase the
  // dots just drawn.
  if (box.height() > 1) invertDots({box.left, box.bottom - 1, box.right, box.bottom});
  // The sides leave out the corner pixels, which the top and bottom rows have already inverted.
  invertDots({box.left, box.top + 1, box.left + 1, box.bottom - 1});
  // The same guard for a box one pixel wide, whose left and right columns coincide.
  if (box.width() > 1) invertDots({box.right - 1, box.top + 1, box.right, box.bottom - 1});
  hostCall.done();
}
