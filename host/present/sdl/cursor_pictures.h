// The host's cursor pictures as SDL cursors, so the pointer on the desktop
// has the shape the module's windows ask for (the arrow, the edit fields'
// I-beam, ...).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "host/core/presenter.h"

namespace host::sdl {

// SDL's monochrome cursor bits: rows padded to whole bytes, most significant
// bit first; data 1 with mask 1 is black, data 0 with mask 1 white, mask 0
// clear.
struct CursorBits {
  int width = 0;  // a multiple of 8
  int height = 0;
  std::vector<uint8_t> data;
  std::vector<uint8_t> mask;
};
CursorBits cursorBits(const CursorShape& shape);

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
