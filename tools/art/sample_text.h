// A line of text set from the chalk strip the way the saver writes it
// (glyph, three pixels, next glyph; six pixels for a blank; a pixel or two of
// jitter), to judge the strip by eye.
#pragma once

#include <cstdint>
#include <string>

#include "indexed_image.h"

namespace art {

IndexedImage composeSample(const IndexedImage& strip, const std::string& text, uint32_t seed);

}  // namespace art
