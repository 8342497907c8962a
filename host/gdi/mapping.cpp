/*
 * Turns logical coordinates into device pixels using the mode, origins and extents held in a
 * DeviceContext, and implements the API calls that change those fields. Each setter looks the
 * context up by handle and stores 16-bit values. The conversions read the fields afresh for each
 * point, so a change takes effect from the next conversion on. SetMapMode gives every mode but
 * MM_ANISOTROPIC its starting extents, and the two extent setters then act only in the adjustable
 * modes.
 */
#include "host/gdi/mapping.h"

#include <algorithm>
#include <cstdlib>

#include "host/base/call_scope.h"

namespace host::gdi {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
long long scaleRounded(long long a, long long b, long long c) {
  // Adding half the divisor before the truncating division does the rounding, on magnitudes so
  // that both signs behave alike: 5 * 96 / 254 gives (480 + 127) / 254 = 2, and -5 gives -2. `c`
  // must not be zero.
  long long product = a * b;
  long long half = std::llabs(c) / 2;
  bool negative = (product < 0) != (c < 0);
  long long magnitude = (std::llabs(product) + half) / std::llabs(c);
  return negative ? -magnitude : magnitude;
}

// Far beyond any surface, and small enough that no sum of device
// coordinates and surface offsets can overflow.
constexpr long long kDeviceLimit = 1 << 27;

// The clamp has to come before the narrowing cast, as a scaled value may not fit an int.
int clampDevice(long long value) {
  return static_cast<int>(std::clamp(value, -kDeviceLimit, kDeviceLimit));
}

// x goes in the low word and y in the high word, so (1, 2) packs to 0x00020001.
DWORD packPoint(POINT p) {
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

// Keeps the low 16 bits as a signed value: 40000 is stored as -25536.
POINT point16(int x, int y) {
  return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// Extents of the metric modes: logical units per inch on a 96-dpi screen,
// y growing upwards.
struct MetricExtents {
  int mode;
  int unitsPerInch;
};
// With 254 units against 96 pixels, a length of 254 in MM_LOMETRIC, one inch, maps to 96 pixels.
constexpr MetricExtents kMetricModes[] = {{MM_LOMETRIC, 254},
                                          {MM_HIMETRIC, 2540},
                                          {MM_LOENGLISH, 100},
                                          {MM_HIENGLISH, 1000},
                                          {MM_TWIPS, 1440}};
constexpr int kScreenDpi = 96;

bool extentsAdjustable(int mode) {
  return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC;
}

// MM_ISOTROPIC keeps one unit the same size along both axes by shrinking
// the larger viewport extent.
void keepIsotropic(DeviceContext& dc) {
  if (dc.mapMode != MM_ISOTROPIC) return;
  // Cross-multiplying compares viewport/window on the two axes without dividing, so no precision
  // is lost.
  long long xScale = std::llabs(static_cast<long long>(dc.viewportExt.x) * dc.windowExt.y);
  long long yScale = std::llabs(static_cast<long long>(dc.viewportExt.y) * dc.windowExt.x);
  if (xScale > yScale) {
    // Window 100 x 100 with viewport 200 x 100 gives x = 100 * 100 / 100 = 100, matching the y
    // scale.
    int x = static_cast<int>(scaleRounded(std::abs(dc.viewportExt.y), std::abs(dc.windowExt.x),
                                          std::abs(dc.windowExt.y)));
    // Only the size shrinks; the sign stays, as it sets the direction of the axis.
    dc.viewportExt.x = static_cast<int16_t>(dc.viewportExt.x < 0 ? -x : x);
  } else if (yScale > xScale) {
    int y = static_cast<int>(scaleRounded(std::abs(dc.viewportExt.x), std::abs(dc.windowExt.y),
                                          std::abs(dc.windowExt.x)));
    dc.viewportExt.y = static_cast<int16_t>(dc.viewportExt.y < 0 ? -y : y);
  }
}

}  // namespace

DevicePoint toDevice(const DeviceContext& dc, int x, int y) {
  // Widened before subtracting, as the difference of two ints may not fit an int.
  long long dx = static_cast<long long>(x) - dc.windowOrg.x;
  long long dy = static_cast<long long>(y) - dc.windowOrg.y;
  if (dc.mapMode != MM_TEXT) {
    // In MM_LOENGLISH a dy of 100 becomes 100 * -96 / 100 = -96, which is 96 pixels above the
    // viewport origin.
    dx = scaleRounded(dx, dc.viewportExt.x, dc.windowExt.x);
    dy = scaleRounded(dy, dc.viewportExt.y, dc.windowExt.y);
  }
  return {clampDevice(dx + dc.viewportOrg.x), clampDevice(dy + dc.viewportOrg.y)};
}

// A negative extent flips its axis, so the logical top can land below the bottom; hence the
// ordering after both corners are mapped.
Edges toDeviceBox(const DeviceContext& dc, int left, int top, int right, int bottom) {
  DevicePoint a = toDevice(dc, left, top);
  DevicePoint b = toDevice(dc, right, bottom);
  return normalized({a.x, a.y, b.x, b.y});
}

int toDeviceWidth(const DeviceContext& dc, int logicalWidth) {
  if (dc.mapMode == MM_TEXT) return clampDevice(std::llabs(logicalWidth));
  // A length has no position, so the origins play no part. The result can be 0: one MM_HIMETRIC
  // unit gives (96 + 1270) / 2540 = 0.
  return clampDevice(std::llabs(scaleRounded(logicalWidth, dc.viewportExt.x, dc.windowExt.x)));
}

}  // namespace host::gdi

using namespace host::gdi;

int SetMapMode(HDC handle, int mode) {
  HOST_OPERATION("SetMapMode", handle, mode);
  DeviceContext* dc = findDC(handle);
  // The mode constants are consecutive, so two comparisons cover them. Zero is not a mode, which
  // lets it report failure.
  if (hostCall.failing() || !dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) {
    return hostCall.result(0);
  }
  int previous = dc->mapMode;
  dc->mapMode = mode;
  if (mode == MM_TEXT) {
    dc->windowExt = dc->viewportExt = point16(1, 1);
  } else if (mode == MM_ISOTROPIC && previous != MM_ISOTROPIC && previous != MM_ANISOTROPIC) {
    // Windows starts the isotropic mode in low-metric units.
    dc->windowExt = point16(254, 254);
    dc->viewportExt = point16(kScreenDpi, -kScreenDpi);
  }
  // At most one entry matches. The negative y extent makes y grow upwards.
  for (const MetricExtents& metric : kMetricModes) {
    if (metric.mode != mode) continue;
    dc->windowExt = point16(metric.unitsPerInch, metric.unitsPerInch);
    dc->viewportExt = point16(kScreenDpi, -kScreenDpi);
  }
  return hostCall.result(previous);
}

DWORD SetViewportOrg(HDC handle, int x, int y) {
  HOST_OPERATION("SetViewportOrg", handle, x, y);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc) return hostCall.result(DWORD{0});
  DWORD previous = packPoint(dc->viewportOrg);
  dc->viewportOrg = point16(x, y);
  return hostCall.result(previous);
}

// The window origin is the logical point that lands on the viewport origin, since toDevice
// subtracts it before scaling and adds the other afterwards.
DWORD SetWindowOrg(HDC handle, int x, int y) {
  HOST_OPERATION("SetWindowOrg", handle, x, y);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc) return hostCall.result(DWORD{0});
  DWORD previous = packPoint(dc->windowOrg);
  dc->windowOrg = point16(x, y);
  return hostCall.result(previous);
}

// In the other modes the extents are fixed and the call changes nothing.
DWORD SetViewportExt(HDC handle, int x, int y) {
  HOST_OPERATION("SetViewportExt", handle, x, y);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc || x == 0 || y == 0) return hostCall.result(DWORD{0});
  // Taken before keepIsotropic can alter the extents, so the caller gets the pair that was in
  // force.
  DWORD previous = packPoint(dc->viewportExt);
  if (extentsAdjustable(dc->mapMode)) {
    dc->viewportExt = point16(x, y);
    keepIsotropic(*dc);
  }
  return hostCall.result(previous);
}

DWORD SetWindowExt(HDC handle, int x, int y) {
  HOST_OPERATION("SetWindowExt", handle, x, y);
  DeviceContext* dc = findDC(handle);
  // A zero argument is refused because toDevice divides by the window extents.
  if (hostCall.failing() || !dc || x == 0 || y == 0) return hostCall.result(DWORD{0});
  DWORD previous = packPoint(dc->windowExt);
  if (extentsAdjustable(dc->mapMode)) {
    dc->windowExt = point16(x, y);
    // This may change the viewport as well: viewport 96 x -96 with a new window of 508 x 254
    // becomes 96 x -48.
    keepIsotropic(*dc);
  }
  return hostCall.result(previous);
}
