// PNG previews of the generated art, for looking at it as a person would.
#pragma once

#include <string>

#include "indexed_image.h"

namespace art {

// Writes the image through its colour table, each pixel as a scale x scale
// block. False when the file cannot be written.
bool savePngPreview(const std::string& path, const IndexedImage& image, int scale = 1);

}  // namespace art
