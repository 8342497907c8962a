// The glyph table resource: the 95 strip columns as little-endian 16-bit
// words, then a zero word.
#pragma once

#include <string>

namespace art {

bool saveGlyphTable(const std::string& path);

}  // namespace art
