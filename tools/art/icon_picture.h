// The module's icon: a small blackboard in a wooden frame on its ledge, with
// a line of chalk on it, 32 x 32 in 16 colours (its other sizes are made
// from it: icon_sizes.h).
#pragma once

#include <string>

#include "indexed_image.h"

namespace art {

struct IconPicture {
  IndexedImage colours{32, 32};  // colour indices 0..15 with their table
  IndexedImage mask{32, 32};     // 1 where the icon is transparent
};

IconPicture drawIconPicture();

// The icon over a light grey ground, scaled up, to look at.
IndexedImage iconPreview(const IconPicture& icon);

}  // namespace art
