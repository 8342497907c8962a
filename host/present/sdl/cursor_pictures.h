// The host's cursor pictures as SDL cursors, so the pointer on the desktop
// has the shape the module's windows ask for (the arrow, the edit fields'
// I-beam, ...).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "host/present/common/cursor_bits.h"
#include "host/seam/presenter.h"

namespace host::sdl {

// Makes each picture once and keeps it for the presenter's life.
class CursorPictures {
 public:
  CursorPictures() = default;
  ~CursorPictures();
  CursorPictures(const CursorPictures&) = delete;
  CursorPictures& operator=(const CursorPictures&) = delete;

  // Null when SDL cannot make it (the system's cursor stays).
  SDL_Cursor* cursorFor(const CursorShape& shape);
  // Frees them all (before SDL itself goes).
  void release();

 private:
  std::map<const CursorShape*, SDL_Cursor*> made_;
};

}  // namespace host::sdl
