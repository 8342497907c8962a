// Whether a window's surface can hold the emulated screen itself, so GDI
// draws where the window shows and nothing is copied.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/present/common/screen_layout.h"
#include "host/seam/presenter.h"

namespace host::sdl {

// The surface's pixels as screen memory: only when it is the screen's size
// (shown unscaled), needs no lock, and keeps 0x00RRGGBB in 32-bit words.
std::optional<ScreenMemory> sharedScreenMemory(SDL_Surface* surface, Size screen);

}  // namespace host::sdl
