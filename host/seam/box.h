// A rectangle as the presenters and the displays they talk to give it: an
// origin and a size, in pixels.
#pragma once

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

}  // namespace host
