#include "host/present/sdl/cursor_pictures.h"

#include <cstring>

namespace host::sdl {

CursorBits cursorBits(const CursorShape& shape) {
  CursorBits bits;
  if (shape.width <= 0 || shape.height <= 0 || !shape.rows) return bits;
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

CursorPictures::~CursorPictures() {
  release();
}

void CursorPictures::release() {
  for (auto& [shape, cursor] : made_) {
    if (cursor) SDL_FreeCursor(cursor);
  }
  made_.clear();
}

SDL_Cursor* CursorPictures::cursorFor(const CursorShape& shape) {
  auto known = made_.find(&shape);
  if (known != made_.end()) return known->second;
  CursorBits bits = cursorBits(shape);
  SDL_Cursor* cursor = nullptr;
  if (bits.width > 0) {
    cursor = SDL_CreateCursor(bits.data.data(), bits.mask.data(), bits.width, bits.height,
                              shape.hotX, shape.hotY);
  }
  made_[&shape] = cursor;
  return cursor;
}

}  // namespace host::sdl
