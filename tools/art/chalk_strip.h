// The chalk strip: the glyphs of "!" to "~" side by side, each drawn from an
// outline font into its column span and roughened into chalk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "indexed_image.h"

namespace art {

// A 1020 x 28 two-colour image (0 black board, 1 white chalk), or nothing
// when the font cannot be read.
std::optional<IndexedImage> drawChalkStrip(const std::string& fontPath, uint32_t seed);

}  // namespace art
