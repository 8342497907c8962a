// Logical palettes. The screen is true colour: realizing a palette maps no
// entry anywhere, so it changes no pixel, and palette colours are drawn as
// they are.
#include <cstring>

#include "host/base/call_scope.h"
#include "host/gdi/gdi_objects.h"

using namespace host::gdi;

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  HOST_OPERATION("CreatePalette", palette);
  if (hostCall.failing() || !palette || palette->palNumEntries == 0) {
    return hostCall.result(HPALETTE());
  }
  Palette record;
  record.entries.resize(palette->palNumEntries);
  std::memcpy(record.entries.data(), palette->palPalEntry,
              record.entries.size() * sizeof(PALETTEENTRY));
  return hostCall.result(HPALETTE(addObject(std::move(record))));
}

// The palette stays selected for the context's life (or until another is).
HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL forceBackground) {
  HOST_OPERATION("SelectPalette", handle, palette, forceBackground);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc || !findPalette(palette)) return hostCall.result(HPALETTE());
  HPALETTE previous = dc->palette;
  dc->palette = palette;
  return hostCall.result(previous);
}

// The number of entries mapped to different system-palette entries: none,
// as a true-colour screen has no system palette.
UINT RealizePalette(HDC handle) {
  HOST_OPERATION("RealizePalette", handle);
  if (hostCall.failing() || !findDC(handle)) return hostCall.result(UINT{0});
  return hostCall.result(UINT{0});
}
