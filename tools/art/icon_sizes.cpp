#include "icon_sizes.h"

#include <algorithm>

namespace art {

RgbaImage resizeIcon(const IconPicture& icon, int size) {
  const int source = icon.colours.width;
  RgbaImage out(size, size);
  // On a grid of source * size steps, old pixel i spans [i * size,
  // (i + 1) * size) and new pixel x spans [x * source, (x + 1) * source).
  auto overlap = [&](int oldPixel, int newPixel) {
    const int start = std::max(oldPixel * size, newPixel * source);
    const int end = std::min((oldPixel + 1) * size, (newPixel + 1) * source);
    return std::max(0, end - start);
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      long red = 0, green = 0, blue = 0, opaque = 0, total = 0;
      for (int sy = y * source / size; sy < source && sy * size < (y + 1) * source; ++sy) {
        for (int sx = x * source / size; sx < source && sx * size < (x + 1) * source; ++sx) {
          const long weight = static_cast<long>(overlap(sx, x)) * overlap(sy, y);
          total += weight;
          if (icon.mask.at(sx, sy)) continue;
          const Rgb& colour = icon.colours.colours[icon.colours.at(sx, sy)];
          red += colour.red * weight;
          green += colour.green * weight;
          blue += colour.blue * weight;
          opaque += weight;
        }
      }
      Rgba& pixel = out.at(x, y);
      if (opaque == 0) continue;  // transparent black, as Windows expects
      pixel.red = static_cast<uint8_t>((red + opaque / 2) / opaque);
      pixel.green = static_cast<uint8_t>((green + opaque / 2) / opaque);
      pixel.blue = static_cast<uint8_t>((blue + opaque / 2) / opaque);
      pixel.alpha = static_cast<uint8_t>((opaque * 255 + total / 2) / total);
    }
  }
  return out;
}

}  // namespace art
