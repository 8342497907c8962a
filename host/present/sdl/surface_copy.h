// Copies changed parts of the emulated screen onto the window's surface,
// converting to the surface's pixel format and scaling by the view.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/present/common/screen_layout.h"

namespace host::sdl {

class SurfaceCopier {
 public:
  // Copies the screen box (screen pixels 0x00RRGGBB, rows of the screen's
  // width) and returns the surface pixels it wrote; empty when nothing.
  Box copy(const ScreenView& view, const uint32_t* screen, const Box& screenBox,
           SDL_Surface* surface);

 private:
  std::vector<uint32_t> row_;  // one scaled row before conversion
  std::vector<int> columns_;   // screen column of each target column
};

// Paints the whole surface black (the border around a scaled screen).
void clearSurface(SDL_Surface* surface);

}  // namespace host::sdl
