/*
 * Keeps cursors in a vector ordered by use, so that a hit moves to the back and a full list gives
 * up its front.
 */
#include "host/present/x11/recent_cursors.h"

#include <algorithm>

namespace host::x11 {

uint32_t RecentCursors::find(const CursorPicture& picture) {
  auto it = std::find_if(kept_.begin(), kept_.end(),
                         [&](const Kept& kept) { return kept.picture == picture; });
  if (it == kept_.end()) return 0;
  // Moves the hit to the back and keeps the others in order: A B C becomes B C A.
  std::rotate(it, it + 1, kept_.end());
  return kept_.back().cursor;
}

uint32_t RecentCursors::keep(const CursorPicture& picture, uint32_t cursor) {
  uint32_t dropped = 0;
  // Dropping before adding holds the size to kMostCursors; the caller must free what is returned.
  if (kept_.size() >= kMostCursors) {
    dropped = kept_.front().cursor;
    kept_.erase(kept_.begin());
  }
  kept_.push_back({picture, cursor});
  return dropped;
}

std::vector<uint32_t> RecentCursors::all() const {
  std::vector<uint32_t> cursors;
  for (const Kept& kept : kept_) cursors.push_back(kept.cursor);
  return cursors;
}

}  // namespace host::x11
