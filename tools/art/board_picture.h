// The blackboard picture: a black writing surface in a wooden frame, the
// name painted on the top bar, and a ledge carrying two sticks of chalk and
// an eraser, inside a thin black border.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "indexed_image.h"

namespace art {

// Where the picture's parts lie, in picture pixels (inclusive edges).
struct Area {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

constexpr int kBoardWidth = 490;
constexpr int kBoardHeight = 370;
constexpr Area kFrame = {4, 4, 486, 366};
constexpr Area kSurface = {49, 48, 438, 306};
constexpr Area kEraser = {293, 294, 403, 321};

// A 490 x 370 picture with its 256-entry colour table, or nothing when the
// lettering font cannot be read.
std::optional<IndexedImage> drawBoardPicture(const std::string& letteringFont, uint32_t seed);

}  // namespace art
