// A changed part of the window cut into what goes to the display (the X
// server, a Wayland buffer, the guardian's link): the black around what is
// drawn, and runs of black bands within it, as clears of the window's black
// background; the rest in bands of at most kBandPixels copied from the
// pixel source. Pages the source knows to be black are not read at all.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/present/display/display_link.h"

namespace host::display {

// Calls put(rect, pixels) for the part of `windowRect` inside both the
// window (`windowWidth` by `windowHeight`) and the source, top to bottom:
// pixels are the band's rows, `rect.width` apart, in `band`; null for black.
void forEachBand(const PixelSource& source, const Box& windowRect, int windowWidth,
                 int windowHeight, std::vector<uint32_t>* band,
                 const std::function<void(const Box&, const uint32_t*)>& put);

}  // namespace host::display
