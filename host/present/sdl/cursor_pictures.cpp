/*
 * Builds SDL cursors on first request and caches them by the shape's address, so a shape must stay
 * in place while cached.
 */
#include "host/present/sdl/cursor_pictures.h"

namespace host::sdl {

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
  // A null result is kept too, so a failed shape is not tried again until release.
  made_[&shape] = cursor;
  return cursor;
}

}  // namespace host::sdl
