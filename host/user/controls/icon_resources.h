// A module's icon: an icon group (RT_GROUP_ICON) lists its images, each an
// RT_ICON resource holding a device-independent bitmap twice as high as the
// icon (the colour image, then the transparency mask).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "winapi/host.h"

namespace host::controls {

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, top row first; alpha 0 transparent
};

// The id of the group's image that suits a 32 x 32 display best.
std::optional<uint16_t> chooseGroupImage(std::span<const uint8_t> group);

// Decodes one RT_ICON image (1, 4, 8, 24 or 32 bits a pixel).
std::optional<IconImage> decodeIconImage(std::span<const uint8_t> image);

}  // namespace host::controls
