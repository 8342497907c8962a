// The system's own icons, drawn by the host: IDI_APPLICATION, IDI_HAND,
// IDI_QUESTION, IDI_EXCLAMATION and IDI_ASTERISK, 32 x 32.
#pragma once

#include <cstdint>
#include <vector>

namespace host::controls {

inline constexpr int kStockIconSize = 32;

// The picture as 0xAARRGGBB pixels, row after row (alpha 0: transparent);
// empty for an id that is not a stock icon.
std::vector<uint32_t> drawStockIcon(uint16_t id);

}  // namespace host::controls
