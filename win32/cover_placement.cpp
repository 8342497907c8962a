#include "win32/cover_placement.h"

#include <algorithm>

namespace {

bool IsEmpty(const ScreenRect& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

std::vector<ScreenRect> PlaceCovers(const std::vector<ScreenRect>& monitors,
                                    const ScreenRect& saver) {
  std::vector<ScreenRect> covers;
  for (const ScreenRect& monitor : monitors) {
    if (IsEmpty(monitor) || Contains(saver, monitor) ||
        std::find(covers.begin(), covers.end(), monitor) != covers.end()) {
      continue;
    }
    // The whole monitor, even where it overlaps the saver's: the saver's
    // window is made later and stays above, and a partly covered monitor
    // must show no desktop at all.
    covers.push_back(monitor);
  }
  return covers;
}
