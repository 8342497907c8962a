/*
 * Picks one image from an icon group and turns its bitmap into 32-bit pixels, top row first.
 * chooseGroupImage returns a resource id, and the bytes of that resource are what decodeIconImage
 * takes. Both read little-endian numbers through word and dword, which check no bounds, so the
 * size tests must come before the reads. A failed test gives nullopt, not a partial picture.
 */
#include "host/user/controls/icon_resources.h"

#include <cstdlib>

namespace host::controls {

namespace {

uint16_t word(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
uint32_t dword(std::span<const uint8_t> bytes, size_t at) {
  return word(bytes, at) | (static_cast<uint32_t>(word(bytes, at + 2)) << 16);
}

constexpr size_t kGroupHeader = 6;
constexpr size_t kGroupEntry = 14;
constexpr size_t kInfoHeader = 40;
constexpr int kWantedSize = 32;

// Bitmap rows are padded to a multiple of 4 bytes. A row of 17 pixels at 24 bits has 408 bits,
// which makes 13 units of 32 bits, or 52 bytes.
size_t rowBytes(int width, int bits) {
  return ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
}

// Colour of pixel x of a row of the colour image.
uint32_t colourAt(std::span<const uint8_t> row, int x, int bits, std::span<const uint8_t> table) {
  // Table entries are blue, green, red and an unused byte, so alpha is set here. An index beyond
  // the table gives opaque black.
  auto fromTable = [&](size_t index) -> uint32_t {
    if ((index + 1) * 4 > table.size()) return 0xFF000000;
    return 0xFF000000 | (table[index * 4 + 2] << 16) | (table[index * 4 + 1] << 8) |
           table[index * 4];
  };
  switch (bits) {
    case 1:
      // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1. With 4 bits, even x is
      // the upper half of the byte.
      return fromTable((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
      return fromTable((row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F);
    case 8:
      return fromTable(row[x]);
    case 24:
      return 0xFF000000 | (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
    default:  // 32: the alpha byte is the transparency
      return (static_cast<uint32_t>(row[x * 4 + 3]) << 24) | (row[x * 4 + 2] << 16) |
             (row[x * 4 + 1] << 8) | row[x * 4];
  }
}

}  // namespace

std::optional<uint16_t> chooseGroupImage(std::span<const uint8_t> group) {
  if (group.size() < kGroupHeader || word(group, 2) != 1) return std::nullopt;
  uint16_t count = word(group, 4);
  if (group.size() < kGroupHeader + count * kGroupEntry) return std::nullopt;
  std::optional<uint16_t> best;
  int bestScore = 0;
  for (uint16_t i = 0; i < count; ++i) {
    size_t entry = kGroupHeader + i * kGroupEntry;
    // The width is one byte, so 256 is stored as 0.
    int width = group[entry] ? group[entry] : 256;
    int bits = word(group, entry + 6);
    // Nearest to 32 pixels first, then the most colours.
    int score = 100000 - std::abs(width - kWantedSize) * 100 + bits;
    // A pixel of difference costs 100, more than the depth of a usual image can add, so depth
    // decides between equal sizes: 32 pixels at 8 bits scores 100008, 48 pixels at 32 bits 98432.
    // Of equal scores the first stays.
    if (!best || score > bestScore) {
      best = word(group, entry + 12);
      bestScore = score;
    }
  }
  return best;
}

std::optional<IconImage> decodeIconImage(std::span<const uint8_t> image) {
  if (image.size() < kInfoHeader || dword(image, 0) < kInfoHeader) return std::nullopt;
  int width = static_cast<int32_t>(dword(image, 4));
  // The stored height counts colour image and mask together: 64 for an icon 32 high.
  int height = static_cast<int32_t>(dword(image, 8)) / 2;
  int bits = word(image, 14);
  uint32_t compression = dword(image, 16);
  uint32_t usedColours = dword(image, 32);
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || compression != 0)
    return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  // Up to 8 bits a colour table follows the header; a count of 0 means the full table, 16 entries
  // for 4 bits.
  size_t tableEntries = bits <= 8 ? (usedColours ? usedColours : (1u << bits)) : 0;
  size_t tableAt = dword(image, 0);
  size_t colourAtOffset = tableAt + tableEntries * 4;
  size_t colourRow = rowBytes(width, bits);
  size_t maskAt = colourAtOffset + colourRow * height;
  size_t maskRow = rowBytes(width, 1);
  // The mask lies last, so its end is the size needed. At 32 x 32 and 4 bits: 40 header + 64 table
  // + 512 colours + 128 mask = 744 bytes.
  if (maskAt + maskRow * height > image.size()) return std::nullopt;
  std::span<const uint8_t> table = image.subspan(tableAt, tableEntries * 4);
  bool hasAlpha = false;
  IconImage icon{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up.
    size_t stored = static_cast<size_t>(height - 1 - y);
    std::span<const uint8_t> row = image.subspan(colourAtOffset + stored * colourRow, colourRow);
    std::span<const uint8_t> mask = image.subspan(maskAt + stored * maskRow, maskRow);
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = colourAt(row, x, bits, table);
      // One pixel with nonzero alpha is enough to trust the alpha bytes of the whole image; the
      // mask is then ignored.
      if (bits == 32 && (pixel >> 24)) hasAlpha = true;
      bool clear = (mask[x / 8] >> (7 - x % 8)) & 1;
      if (bits != 32 && clear) pixel = 0;
      icon.argb[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  if (bits == 32 && !hasAlpha) {
    // An old-style 32-bit image without alpha: the mask says what is clear.
    for (int y = 0; y < height; ++y) {
      std::span<const uint8_t> mask =
          image.subspan(maskAt + static_cast<size_t>(height - 1 - y) * maskRow, maskRow);
      for (int x = 0; x < width; ++x) {
        uint32_t& pixel = icon.argb[static_cast<size_t>(y) * width + x];
        pixel = ((mask[x / 8] >> (7 - x % 8)) & 1) ? 0 : (pixel | 0xFF000000);
      }
    }
  }
  return icon;
}

}  // namespace host::controls
