/*
 * Checks a DIB header, works out from it the sizes of the table, rows and image, and decodes the
 * bits into surface pixels. readDibLayout has to come first, since decodeDib takes the DibLayout
 * as given. readPackedDib fits that layout to one block and hands out pointers into it. No state
 * is kept between calls.
 */
#include "host/gdi/dib_format.h"

#include <cstring>
#include <limits>

#include "host/gdi/bitmaps.h"
#include "host/gdi/colors.h"

namespace host::gdi {

namespace {

bool knownHeaderSize(DWORD size) {
  // BITMAPINFOHEADER and its later V4 and V5 extensions.
  return size == 40 || size == 108 || size == 124;
}

}  // namespace

std::optional<DibLayout> readDibLayout(const BITMAPINFOHEADER& h) {
  if (!knownHeaderSize(h.biSize) || h.biPlanes != 1 || h.biCompression != BI_RGB) {
    return std::nullopt;
  }
  if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24) {
    return std::nullopt;
  }
  // These limits come before the negation below, so the smallest LONG never reaches it and
  // -biHeight cannot overflow.
  if (h.biWidth <= 0 || h.biWidth > kMaxBitmapSide || h.biHeight == 0 ||
      h.biHeight < -kMaxBitmapSide || h.biHeight > kMaxBitmapSide) {
    return std::nullopt;
  }
  DibLayout layout;
  layout.width = h.biWidth;
  layout.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  layout.topDown = h.biHeight < 0;
  layout.bitCount = h.biBitCount;
  layout.headerBytes = h.biSize;
  if (static_cast<long long>(layout.width) * layout.height > kMaxBitmapPixels) return std::nullopt;
  // 24-bit pixels need no table; one may still be there (an optimal palette).
  size_t fullTable = h.biBitCount <= 8 ? size_t{1} << h.biBitCount : 256;
  if (h.biClrUsed > fullTable) return std::nullopt;
  // A count of 0 stands for the full table up to 8 bits (16 entries at 4 bits) and for no table at
  // 24.
  layout.colorCount = h.biClrUsed != 0 ? h.biClrUsed : (h.biBitCount <= 8 ? fullTable : 0);
  // Rows fill whole 32-bit words: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32 = 3 words, so
  // 12 bytes.
  layout.rowBytes = (static_cast<size_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
  layout.imageBytes = layout.rowBytes * layout.height;
  if (h.biSizeImage != 0 && h.biSizeImage < layout.imageBytes) return std::nullopt;
  return layout;
}

// The result points into `block`, which must outlive it.
std::optional<PackedDib> readPackedDib(std::span<const uint8_t> block) {
  PackedDib dib;
  if (block.size() < sizeof(BITMAPINFOHEADER)) return std::nullopt;
  std::memcpy(&dib.header, block.data(), sizeof(BITMAPINFOHEADER));
  std::optional<DibLayout> layout = readDibLayout(dib.header);
  if (!layout || layout->headerBytes > block.size()) return std::nullopt;
  size_t tableBytes = layout->colorCount * sizeof(RGBQUAD);
  // Each part is compared with what the earlier ones leave, so no subtraction wraps. A 1-bit DIB
  // of 32 by 2 with a 40-byte header has 8 table bytes, bits at 48 and 8 image bytes: 56 in all.
  if (tableBytes > block.size() - layout->headerBytes) return std::nullopt;
  size_t bitsOffset = layout->headerBytes + tableBytes;
  if (layout->imageBytes > block.size() - bitsOffset) return std::nullopt;
  dib.layout = *layout;
  dib.colors = reinterpret_cast<const RGBQUAD*>(block.data() + layout->headerBytes);
  dib.bits = block.data() + bitsOffset;
  return dib;
}

std::vector<uint32_t> tableColors(const RGBQUAD* colors, size_t count) {
  std::vector<uint32_t> pixels(count);
  for (size_t i = 0; i < count; ++i) {
    RGBQUAD q;
    std::memcpy(&q, reinterpret_cast<const uint8_t*>(colors) + i * sizeof(RGBQUAD), sizeof q);
    pixels[i] = pixelFromRgb(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  }
  return pixels;
}

std::vector<uint32_t> decodeDib(const DibLayout& layout, const std::vector<uint32_t>& colors,
                                const uint8_t* bits) {
  std::vector<uint32_t> pixels(static_cast<size_t>(layout.width) * layout.height);
  auto color = [&](unsigned index) { return index < colors.size() ? colors[index] : 0u; };
  for (int row = 0; row < layout.height; ++row) {
    const uint8_t* in = bits + layout.rowBytes * row;
    int y = layout.topDown ? row : layout.height - 1 - row;
    uint32_t* out = &pixels[static_cast<size_t>(y) * layout.width];
    for (int x = 0; x < layout.width; ++x) {
      switch (layout.bitCount) {
        case 1:
          // The highest bit is the leftmost pixel.
          out[x] = color((in[x / 8] >> (7 - x % 8)) & 1);
          break;
        case 4:
          // The high nibble comes first: 0x3A gives index 3, then 10.
          out[x] = color((in[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
          break;
        case 8:
          out[x] = color(in[x]);
          break;
        default: {
          const uint8_t* p = in + x * 3;
          // Blue is stored first: bytes 0x10, 0x20, 0x30 become 0x302010.
          out[x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        }
      }
    }
  }
  return pixels;
}

}  // namespace host::gdi
