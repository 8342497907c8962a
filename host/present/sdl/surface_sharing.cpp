#include "host/present/sdl/surface_sharing.h"

namespace host::sdl {

std::optional<ScreenMemory> sharedScreenMemory(SDL_Surface* surface, Size screen) {
  if (!surface || !surface->pixels || !surface->format) return std::nullopt;
  if (surface->w != screen.width || surface->h != screen.height) return std::nullopt;
  // A surface that must be locked may move its pixels while unlocked.
  if (SDL_MUSTLOCK(surface)) return std::nullopt;
  // The top byte of a screen pixel is 0; as alpha the window ignores it.
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return std::nullopt;
  if (surface->pitch % static_cast<int>(sizeof(uint32_t)) != 0) return std::nullopt;
  return ScreenMemory{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                      surface->pitch / static_cast<int>(sizeof(uint32_t))};
}

}  // namespace host::sdl
