/*
 * Turns a cursor drawn as rows of characters into two bit planes of equal size. Characters other
 * than 'X' and '.', short rows and null rows leave pixels clear, and a shape without size or rows
 * gives an empty result.
 */
#include "host/present/common/cursor_bits.h"

#include <cstring>

namespace host {

CursorBits cursorBits(const CursorShape& shape) {
  CursorBits bits;
  if (shape.width <= 0 || shape.height <= 0 || !shape.rows) return bits;
  // Rounded up to whole bytes: 11 pixels become 16, two bytes a row.
  bits.width = (shape.width + 7) / 8 * 8;
  bits.height = shape.height;
  const int rowBytes = bits.width / 8;
  bits.data.assign(static_cast<size_t>(rowBytes) * bits.height, 0);
  bits.mask.assign(bits.data.size(), 0);
  for (int y = 0; y < shape.height; ++y) {
    const char* row = shape.rows[y];
    const int length = row ? static_cast<int>(std::strlen(row)) : 0;
    for (int x = 0; x < shape.width && x < length; ++x) {
      const size_t at = static_cast<size_t>(y) * rowBytes + x / 8;
      // Pixel 10 is bit 0x20 of the row's second byte.
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      if (row[x] == 'X') {
        bits.data[at] |= bit;
        bits.mask[at] |= bit;
      } else if (row[x] == '.') {
        bits.mask[at] |= bit;
      }
    }
  }
  return bits;
}

}  // namespace host
