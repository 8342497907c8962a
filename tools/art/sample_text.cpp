#include "sample_text.h"

#include "glyph_columns.h"
#include "noise.h"

namespace art {

IndexedImage composeSample(const IndexedImage& strip, const std::string& text, uint32_t seed) {
  int width = 8;
  for (unsigned char c : text) {
    width += (c >= kFirstGlyph && c <= kLastGlyph) ? glyphWidth(c) + 3 : 6;
  }
  IndexedImage sample(width + 8, kStripHeight + 10);
  sample.colours = strip.colours;
  int pen = 8;
  int drawn = 0;
  for (unsigned char c : text) {
    if (c < kFirstGlyph || c > kLastGlyph) {
      pen += 6;
      continue;
    }
    const int jx = static_cast<int>(hashPoint(seed, drawn, 0) % 2);
    const int jy = static_cast<int>(hashPoint(seed, drawn, 1) % 3);
    for (int y = 0; y < kStripHeight; ++y) {
      for (int x = 0; x < glyphWidth(c); ++x) {
        sample.set(pen + jx + x, 4 + jy + y, strip.at(glyphLeft(c) + x, y));
      }
    }
    pen += glyphWidth(c) + 3;
    ++drawn;
  }
  return sample;
}

}  // namespace art
