// How many times the saver's screen is magnified on this monitor: the
// nearest whole number to its density / 96, or KELDORAN_SCALE's, lowered
// while the module's screen would be smaller than 640 x 480: the X11
// presenter's rule (host/present/common/screen_scale.h). Pure, for the
// tests.
#pragma once

#include <optional>
#include <string_view>

// `asked`: KELDORAN_SCALE's text, or nullopt when it is not set; "auto" or
// anything that is not a whole number from 1 to 8 leaves the choice to the
// density.
int ChooseScreenFactor(int dpi, int width, int height, std::optional<std::string_view> asked);
