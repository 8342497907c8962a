// A PNG file's bytes in memory: the icon's 256-pixel image is stored as one,
// as Windows Vista and later read it.
#pragma once

#include <cstdint>
#include <vector>

#include "rgba_image.h"

namespace art {

// 8-bit RGBA, no interlacing, no time or text chunks, so the same picture
// always gives the same bytes. Empty when libpng fails.
std::vector<uint8_t> encodePng(const RgbaImage& image);

}  // namespace art
