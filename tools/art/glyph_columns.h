// Where each glyph of the chalk strip lies: entry k is the first strip column
// of character 0x21 + k, entry k + 1 the first column after it. The module's
// writer and the committed strip both depend on exactly these values.
#pragma once

#include <array>
#include <cstdint>

namespace art {

constexpr int kFirstGlyph = 0x21;
constexpr int kLastGlyph = 0x7E;
constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;
constexpr int kStripWidth = 1020;
constexpr int kStripHeight = 28;

constexpr std::array<uint16_t, kGlyphCount + 1> kGlyphColumns = {
    0,   5,   11,  25,  35,  55,  65,  68,  75,  83,  94,  105, 108,  119,  122, 135,
    148, 152, 164, 176, 189, 202, 217, 226, 239, 252, 255, 258, 269,  279,  290, 297,
    317, 329, 339, 356, 369, 382, 396, 410, 423, 428, 439, 454, 466,  487,  502, 516,
    532, 553, 569, 582, 596, 611, 628, 644, 655, 666, 680, 687, 701,  709,  717, 730,
    736, 746, 756, 766, 776, 785, 797, 807, 817, 821, 829, 839, 843,  857,  866, 876,
    884, 896, 903, 915, 926, 936, 945, 958, 968, 979, 990, 998, 1002, 1010, 1020};

static_assert(kGlyphColumns.back() == kStripWidth);

constexpr int glyphLeft(int character) {
  return kGlyphColumns[character - kFirstGlyph];
}
constexpr int glyphWidth(int character) {
  return kGlyphColumns[character - kFirstGlyph + 1] - kGlyphColumns[character - kFirstGlyph];
}

}  // namespace art
