// Bitmaps from a module's BITMAP resources.
#include "host/base/call_scope.h"
#include "host/gdi/gdi_internal.h"
#include "host/kernel/module_registry.h"

// A resource holds a packed DIB; its size bounds every part of it. A 1-bit
// DIB becomes a monochrome bitmap, any other one a bitmap for the screen.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  HOST_OPERATION("LoadBitmap", instance, name);
  if (hostCall.failing() || !instance) return hostCall.result(HBITMAP());
  std::span<const uint8_t> data = host::findResourceData(instance, name, RT_BITMAP);
  if (data.empty()) return hostCall.result(HBITMAP());
  return hostCall.result(host::gdi::createBitmapFromPackedDib(data));
}
