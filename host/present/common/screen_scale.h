// How much larger than the monitor's pixels the module's screen is drawn:
// a whole factor, so the 3.1 look stays crisp (each pixel a square of
// pixels, no smoothing). The module's screen is the monitor's size divided
// by it. Pure, so every rule can be checked without a display.
#pragma once

#include <optional>
#include <string_view>

#include "host/present/common/screen_layout.h"

namespace host {

inline constexpr int kMaxScale = 8;
// KELDORAN_SCALE=auto (or unset): as the display's density asks.
inline constexpr int kAutoScale = 0;

// "auto" or a whole number from 1 to kMaxScale; nullopt otherwise.
std::optional<int> parseScale(std::string_view text);

// Xft.dpi from the text of the X resources (the root window's
// RESOURCE_MANAGER, as xrdb leaves it); nullopt when absent or unreadable.
std::optional<double> xftDpiIn(std::string_view resources);

// The factor the display's density asks for: the nearest whole number to
// Xft.dpi / 96 when the resources set it (desktops set it for high-density
// screens), else to the monitor's pixels per inch / 96 when its physical
// size is plausible, else 1; never above kMaxScale.
int densityScale(std::optional<double> xftDpi, Size pixels, Size millimetres);

// The factor used for a room of this size (the monitor, or a hack's
// window): the one asked for (kAutoScale: `density`), lowered until the
// module's screen, room / factor, is at least 640x480; at least 1.
int chooseScale(int asked, int density, Size room);

}  // namespace host
