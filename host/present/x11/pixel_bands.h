// A changed part of the window cut into what goes to the X server: the
// black around what is drawn, and runs of black bands within it, as clears
// of the window's black background; the rest in bands of at most
// kBandPixels copied from the pixel source. Pages the source knows to be
// black are not read at all.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/present/x11/x_link.h"

namespace host::x11 {

// Calls put(rect, pixels) for the part of `windowRect` inside both the
// window (`windowWidth` by `windowHeight`) and the source, top to bottom:
// pixels are the band's rows, `rect.width` apart, in `band`; null for black.
void forEachBand(const PixelSource& source, const XRect& windowRect, int windowWidth,
                 int windowHeight, std::vector<uint32_t>* band,
                 const std::function<void(const XRect&, const uint32_t*)>& put);

}  // namespace host::x11
