// The module's .ico file: the 32 x 32 16-colour picture first (icon
// resource 1, what Windows 3.1 shows), then the same picture at 16 and 48
// pixels in 32-bit colour with transparency and at 256 pixels as PNG, for
// today's Windows to choose from.
#pragma once

#include <string>

#include "icon_picture.h"

namespace art {

inline constexpr int kIconSizes[] = {32, 16, 48, 256};

// False when the file cannot be written.
bool saveIconFile(const std::string& path, const IconPicture& icon);

}  // namespace art
