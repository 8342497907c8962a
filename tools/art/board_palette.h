// The board picture's colours: fifteen used entries of a 256-entry table.
#pragma once

#include <cstdint>
#include <vector>

#include "indexed_image.h"

namespace art {

enum BoardColour : uint8_t {
  kBlack = 0,        // border and writing surface
  kWoodDarkest = 1,  // deep grain lines, shadows on the wood
  kWoodDark = 2,
  kWoodMidDark = 3,
  kWoodMid = 4,
  kWoodLight = 5,
  kWoodHighlight = 6,  // lit edges
  kPaint = 7,          // the lettering on the top bar
  kPaintWorn = 8,      // its edges and worn places
  kChalkShade = 9,     // the shaded side of a stick, dust
  kFeltDark = 10,
  kFeltDusty = 11,
  kEraserBack = 12,
  kEraserShade = 13,
  kChalkWhite = 255,
};

constexpr int kFirstWoodTone = kWoodDarkest;
constexpr int kWoodTones = 6;

// Entry 0 black, entry 255 white, the board's colours at their indices and
// a neutral grey ramp in the entries the picture does not use.
std::vector<Rgb> boardColourTable();

}  // namespace art
