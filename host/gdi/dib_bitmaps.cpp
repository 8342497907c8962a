// Device bitmaps made from DIBs: CreateDIBitmap, and the bounded form the
// resource loader uses.
#include <cstring>

#include "host/base/call_scope.h"
#include "host/gdi/bitmaps.h"
#include "host/gdi/colors.h"
#include "host/gdi/dib_format.h"
#include "host/gdi/gdi_internal.h"
#include "host/gdi/resource_bounds.h"

namespace host::gdi {

namespace {

bool blackThenWhite(const std::vector<uint32_t>& colors) {
  return colors.size() >= 2 && colors[0] == 0 && colors[1] == kWhitePixel;
}

// Copies the DIB's rows into the bitmap, as SetDIBits lines them up: a
// bottom-up DIB from the bitmap's bottom row, a top-down one from its top.
void placeRows(Bitmap& bitmap, const DibLayout& layout, const std::vector<uint32_t>& pixels) {
  int rows = std::min(layout.height, bitmap.height);
  int columns = std::min(layout.width, bitmap.width);
  for (int i = 0; i < rows; ++i) {
    int sourceRow = layout.topDown ? i : layout.height - 1 - i;
    int targetRow = layout.topDown ? i : bitmap.height - 1 - i;
    const uint32_t* in = &pixels[static_cast<size_t>(sourceRow) * layout.width];
    uint32_t* out = &bitmap.pixels[static_cast<size_t>(targetRow) * bitmap.width];
    for (int x = 0; x < columns; ++x) out[x] = bitmap.monochrome() ? monochromeOf(in[x]) : in[x];
  }
}

HBITMAP bitmapFromDib(int width, int height, bool monochrome, const DibLayout& layout,
                      const std::vector<uint32_t>& colors, const uint8_t* bits) {
  HBITMAP handle = newBitmap(width, height, monochrome ? 1 : kScreenBitsPixel);
  if (Bitmap* bitmap = findBitmap(handle); bitmap && bits) {
    placeRows(*bitmap, layout, decodeDib(layout, colors, bits));
  }
  return handle;
}

// The colour table of a BITMAPINFO: colours, or indices into the
// context's palette.
std::vector<uint32_t> infoColors(const BITMAPINFO& info, const DibLayout& layout, UINT usage,
                                 const DeviceContext* dc) {
  const uint8_t* table = reinterpret_cast<const uint8_t*>(&info) + layout.headerBytes;
  if (usage == DIB_RGB_COLORS) {
    return tableColors(reinterpret_cast<const RGBQUAD*>(table), layout.colorCount);
  }
  std::vector<uint32_t> colors(layout.colorCount);
  for (size_t i = 0; i < colors.size(); ++i) {
    WORD index;
    std::memcpy(&index, table + i * sizeof(WORD), sizeof index);
    colors[i] = dc ? drawingPixel(*dc, PALETTEINDEX(index), false) : 0;
  }
  return colors;
}

// Whether `bytes` bytes may be read at `pointer`: always, unless it points
// into a loaded resource that ends sooner.
bool readable(const void* pointer, size_t bytes) {
  std::optional<size_t> available = loadedResourceBytesFrom(pointer);
  return !available || *available >= bytes;
}

}  // namespace

HBITMAP createBitmapFromPackedDib(std::span<const uint8_t> block) {
  std::optional<PackedDib> dib = readPackedDib(block);
  if (!dib) return HBITMAP();
  const DibLayout& layout = dib->layout;
  return bitmapFromDib(layout.width, layout.height, layout.bitCount == 1, layout,
                       tableColors(dib->colors, layout.colorCount), dib->bits);
}

}  // namespace host::gdi

using namespace host::gdi;

// The bitmap takes its size from `header` and its pixels from `bits` as
// `info` describes them. It is monochrome for a 1-bit DIB whose colours are
// black and white, or when the context holds a monochrome bitmap. Pointers
// into a locked resource are read no further than the resource goes.
HBITMAP CreateDIBitmap(HDC dcHandle, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  HOST_OPERATION("CreateDIBitmap", dcHandle, header, init, bits, info, usage);
  const DeviceContext* dc = findDC(dcHandle);
  if (hostCall.failing() || !header || (dcHandle && !dc) ||
      !readable(header, sizeof(BITMAPINFOHEADER))) {
    return hostCall.result(HBITMAP());
  }
  std::optional<DibLayout> shape = readDibLayout(*header);
  if (!shape) return hostCall.result(HBITMAP());
  bool initialise = (init & CBM_INIT) != 0;
  std::optional<DibLayout> layout;
  std::vector<uint32_t> colors;
  if (initialise) {
    if (!bits || !info || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) ||
        !readable(info, sizeof(BITMAPINFOHEADER))) {
      return hostCall.result(HBITMAP());
    }
    BITMAPINFOHEADER described;
    std::memcpy(&described, &info->bmiHeader, sizeof described);
    layout = readDibLayout(described);
    size_t entryBytes = usage == DIB_RGB_COLORS ? sizeof(RGBQUAD) : sizeof(WORD);
    if (!layout || !readable(info, layout->headerBytes + layout->colorCount * entryBytes) ||
        !readable(bits, layout->imageBytes)) {
      return hostCall.result(HBITMAP());
    }
    colors = infoColors(*info, *layout, usage, dc);
  }
  bool monochrome =
      makesMonochrome(dcHandle) ||
      (shape->bitCount == 1 && (!initialise || usage == DIB_PAL_COLORS || blackThenWhite(colors)));
  if (!initialise) {
    return hostCall.result(
        newBitmap(shape->width, shape->height, monochrome ? 1 : kScreenBitsPixel));
  }
  return hostCall.result(bitmapFromDib(shape->width, shape->height, monochrome, *layout, colors,
                                       static_cast<const uint8_t*>(bits)));
}
