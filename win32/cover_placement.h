// Where the black cover windows go: every monitor the saver's own window
// leaves open. Pure arithmetic on rectangles, so it is tested anywhere.
#pragma once

#include <vector>

struct ScreenRect {
  long left = 0;
  long top = 0;
  long right = 0;  // exclusive, as in a Windows RECT
  long bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// One rectangle per monitor that the saver window does not already cover
// whole, in the order the monitors were listed; a monitor listed twice (a
// mirror) gets one cover. Empty monitors are skipped.
std::vector<ScreenRect> PlaceCovers(const std::vector<ScreenRect>& monitors,
                                    const ScreenRect& saver);
