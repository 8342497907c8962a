// A picture in full colour with transparency, rows top-down: the icon's
// larger and smaller sizes, made from its 16-colour picture.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

struct Rgba {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 0;  // 0 transparent, 255 opaque; colours not premultiplied
};

struct RgbaImage {
  RgbaImage(int width, int height) : width(width), height(height), pixels(width * height) {}

  const Rgba& at(int x, int y) const { return pixels[y * width + x]; }
  Rgba& at(int x, int y) { return pixels[y * width + x]; }

  int width;
  int height;
  std::vector<Rgba> pixels;
};

}  // namespace art
