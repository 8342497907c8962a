// A picture of colour indices, rows top-down, with its colour table: what the
// generators paint and the file writers store.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

struct IndexedImage {
  IndexedImage(int width, int height) : width(width), height(height), pixels(width * height) {}

  uint8_t at(int x, int y) const { return pixels[y * width + x]; }
  void set(int x, int y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < width && y < height) {
      pixels[y * width + x] = index;
    }
  }
  void fill(int left, int top, int right, int bottom, uint8_t index) {  // inclusive edges
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        set(x, y, index);
      }
    }
  }

  int width;
  int height;
  std::vector<uint8_t> pixels;
  std::vector<Rgb> colours;
};

}  // namespace art
