// Text set from the chalk strip the way the saver writes it (glyph, three
// pixels, next glyph; six pixels for a blank; words that do not fit start a
// new line 35 pixels down; a pixel or two of jitter), to judge the art by eye.
#pragma once

#include <cstdint>
#include <string>

#include "indexed_image.h"

namespace art {

struct TextBox {
  int left = 0;
  int top = 0;
  int rightLimit = 0;
};

// Writes `text` into `target`, strip chalk as colour `chalk`.
void writeChalkText(IndexedImage& target, const IndexedImage& strip, const std::string& text,
                    const TextBox& box, uint8_t chalk, uint32_t seed);

// One line of text on a black ground of its own size.
IndexedImage composeSample(const IndexedImage& strip, const std::string& text, uint32_t seed);

}  // namespace art
