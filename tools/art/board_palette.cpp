/*
 * Fills the picture's colour table in two passes that don't overlap: greys at 14 to 254, then the
 * named colours at 0 to 13 and 255.
 */
#include "board_palette.h"

namespace art {

std::vector<Rgb> boardColourTable() {
  std::vector<Rgb> table(256);
  for (int i = 14; i < 255; ++i) {
    // Rises from 8 at entry 14 to 247 at entry 254, short of pure black and white.
    const uint8_t level = static_cast<uint8_t>(8 + (i - 14) * 240 / 241);
    table[i] = {level, level, level};
  }
  table[kBlack] = {0, 0, 0};
  table[kWoodDarkest] = {62, 33, 16};
  table[kWoodDark] = {96, 56, 27};
  table[kWoodMidDark] = {126, 78, 39};
  table[kWoodMid] = {154, 100, 54};
  table[kWoodLight] = {182, 128, 74};
  table[kWoodHighlight] = {212, 162, 104};
  table[kPaint] = {240, 226, 186};
  table[kPaintWorn] = {196, 170, 124};
  table[kChalkShade] = {196, 198, 192};
  table[kFeltDark] = {72, 72, 76};
  table[kFeltDusty] = {132, 130, 128};
  table[kEraserBack] = {170, 54, 44};
  table[kEraserShade] = {116, 34, 28};
  table[kChalkWhite] = {255, 255, 255};
  return table;
}

}  // namespace art
