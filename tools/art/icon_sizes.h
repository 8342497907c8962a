// The icon at the sizes today's Windows asks for (16, 48 and 256 pixels),
// made from the one 32 x 32 picture so that every size shows the same
// board.
#pragma once

#include "icon_picture.h"
#include "rgba_image.h"

namespace art {

// The picture resized to `size` x `size`: each new pixel covers an area of
// the old ones and takes their average, weighted by how much of each it
// covers; transparent pixels add to its transparency, not to its colour.
// Whole enlargements stay crisp (each old pixel a square of new ones).
RgbaImage resizeIcon(const IconPicture& icon, int size);

}  // namespace art
