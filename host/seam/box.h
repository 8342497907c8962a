// A rectangle as the presenters and the displays they talk to give it: an
// origin and a size, in pixels.
#pragma once

#include <algorithm>

namespace host {

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  friend bool operator==(const Box&, const Box&) = default;
};

// What two boxes share; an empty box when they do not meet.
inline Box overlap(const Box& a, const Box& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.right(), b.right());
  const int bottom = std::min(a.bottom(), b.bottom());
  if (left >= right || top >= bottom) return {};
  return {left, top, right - left, bottom - top};
}

// The smallest box holding both; an empty box adds nothing.
inline Box bounds(const Box& a, const Box& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.right(), b.right());
  const int bottom = std::max(a.bottom(), b.bottom());
  return {left, top, right - left, bottom - top};
}

}  // namespace host
