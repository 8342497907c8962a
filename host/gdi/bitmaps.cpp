// Device bitmaps: CreateBitmap and CreateCompatibleBitmap.
#include "host/gdi/bitmaps.h"

#include "host/base/call_scope.h"
#include "host/gdi/colors.h"

namespace host::gdi {

HBITMAP newBitmap(int width, int height, int bitsPixel) {
  // Both limits are needed: 32767 x 32767 passes the side test but not the area test. The product
  // is taken in long long so that it cannot overflow before it is compared.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<long long>(width) * height > kMaxBitmapPixels) {
    return HBITMAP();
  }
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.bitsPixel = bitsPixel;
  // A bitmap that is not drawable keeps its size and format but has no pixels. canvasOf gives it
  // an empty clip, so drawing on it changes nothing.
  if (bitmap.drawable()) bitmap.pixels.assign(static_cast<size_t>(width) * height, 0);
  return HBITMAP(addObject(std::move(bitmap)));
}

bool makesMonochrome(HDC handle) {
  const DeviceContext* dc = findDC(handle);
  if (!dc || dc->type != DcType::Memory) return false;
  const Bitmap* bitmap = findBitmap(dc->bitmap);
  return bitmap && bitmap->monochrome();
}

}  // namespace host::gdi

using namespace host::gdi;

// Bits are in the device format of the 16-bit platform: rows padded to 16
// bits; monochrome 1 bits are white; 32-bit pixels are blue, green, red, 0.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits) {
  HOST_OPERATION("CreateBitmap", width, height, planes, bitsPixel, bits);
  bool knownFormat = bitsPixel == 1 || bitsPixel == 4 || bitsPixel == 8 || bitsPixel == 16 ||
                     bitsPixel == 24 || bitsPixel == 32;
  if (hostCall.failing() || planes != 1 || !knownFormat || width < 0 || height < 0) {
    return hostCall.result(HBITMAP());
  }
  // A zero side yields the shared default bitmap, not a new object.
  if (width == 0 || height == 0) return hostCall.result(HBITMAP(gdiState().defaultBitmap));
  HBITMAP handle = newBitmap(width, height, bitsPixel);
  Bitmap* bitmap = findBitmap(handle);
  if (bitmap && bits && bitmap->drawable()) {
    const uint8_t* data = static_cast<const uint8_t*>(bits);
    // Rounds a row up to whole 16-bit words: 17 pixels of 1 bit take (17 + 15) / 16 * 2 = 4 bytes,
    // and 3 pixels of 32 bits take 12.
    size_t rowBytes = (static_cast<size_t>(width) * bitsPixel + 15) / 16 * 2;
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = data + rowBytes * y;
      uint32_t* out = &bitmap->pixels[static_cast<size_t>(y) * width];
      for (int x = 0; x < width; ++x) {
        if (bitsPixel == 1) {
          // The leftmost pixel is the highest bit: x = 9 tests 0x40 in byte 1.
          out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? kWhitePixel : 0;
        } else {
          // Four bytes make a pixel and the last is dropped: 11 22 33 00 in hex becomes 0x332211.
          const uint8_t* p = row + x * 4;
          out[x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        }
      }
    }
  }
  return hostCall.result(handle);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  HOST_OPERATION("CreateCompatibleBitmap", dc, width, height);
  if (hostCall.failing() || !findDC(dc) || width < 0 || height < 0) {
    return hostCall.result(HBITMAP());
  }
  if (width == 0 || height == 0) return hostCall.result(HBITMAP(gdiState().defaultBitmap));
  // Only the format follows the context; the new bitmap starts black, whatever the context shows.
  return hostCall.result(newBitmap(width, height, makesMonochrome(dc) ? 1 : kScreenBitsPixel));
}
