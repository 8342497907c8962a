// The X cursors made from cursor pictures, kept so that a picture shown
// again costs the server nothing new. Only the most recently used few are
// kept: a child that sends picture after picture cannot grow the guardian
// or the X server past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/present/display/display_link.h"

namespace host::x11 {

using display::CursorPicture;

class RecentCursors {
 public:
  // More than the module's pointer shapes, with room for a dialog's.
  static constexpr size_t kMostCursors = 32;

  // The cursor kept for this picture, now the most recently used; 0 for none.
  uint32_t find(const CursorPicture& picture);
  // Keeps a cursor made for a picture that find() did not know. Gives the
  // cursor that no longer fits (the least recently used), to be freed, or 0.
  uint32_t keep(const CursorPicture& picture, uint32_t cursor);
  // Every cursor kept, to free them all.
  std::vector<uint32_t> all() const;
  size_t size() const { return kept_.size(); }

 private:
  struct Kept {
    CursorPicture picture;
    uint32_t cursor;
  };
  std::vector<Kept> kept_;  // least recently used first
};

}  // namespace host::x11
