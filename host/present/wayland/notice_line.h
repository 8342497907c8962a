// One line of light text on black, for the guardian's notice when no
// picture of the module's can be had: the compositor has no font of its
// own to lend, so the guardian draws it into its own shared memory. The
// font is opened, used and let go within one call: nothing of it stays in
// the guardian's memory.
#pragma once

#include <cstdint>
#include <string>

#include "host/present/display/display_link.h"

namespace host::wayland {

// Where a notice's font is looked for first (fonts-dejavu-core).
inline constexpr const char* kNoticeFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Draws `text` across the middle of a picture `width` by `height` pixels
// of 0x00RRGGBB words (rows `stride` pixels apart), centred, cut at the
// picture's edges. What it wrote (inside the picture; empty when nothing:
// no text, or no font at `fontPath`).
Box drawNoticeLine(const std::string& text, uint32_t* pixels, int width, int height, int stride,
                   int pixelSize, const char* fontPath = kNoticeFontPath);

}  // namespace host::wayland
