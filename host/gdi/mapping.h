// Logical to device coordinates through a context's mapping mode.
#pragma once

#include "host/gdi/gdi_objects.h"
#include "host/gdi/rect_math.h"

namespace host::gdi {

struct DevicePoint {
  int x = 0;
  int y = 0;
};

// An int parameter as the 16-bit platform passes it: 16 bits wide.
inline int word16(int value) {
  return static_cast<int16_t>(value);
}

// Device coordinates are held within +-2^27, far beyond any surface.
DevicePoint toDevice(const DeviceContext& dc, int x, int y);
// The device box of a logical rectangle, its corners ordered.
Edges toDeviceBox(const DeviceContext& dc, int left, int top, int right, int bottom);
inline Edges toDeviceBox(const DeviceContext& dc, const RECT& r) {
  return toDeviceBox(dc, r.left, r.top, r.right, r.bottom);
}
// A logical length along x in device pixels (pen widths).
int toDeviceWidth(const DeviceContext& dc, int logicalWidth);

}  // namespace host::gdi
