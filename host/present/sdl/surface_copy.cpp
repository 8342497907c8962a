/*
 * Copies a changed box of the emulated screen into an SDL surface, converting to its pixel format
 * and scaling where the view asks for it. The box is clipped, mapped to the surface and checked
 * against its bounds before the surface is locked. The returned box is what was written, and is
 * empty when nothing was.
 */
#include "host/present/sdl/surface_copy.h"

namespace host::sdl {

namespace {
// The host's screen layout: 0x00RRGGBB in a 32-bit word.
constexpr Uint32 kScreenFormat = SDL_PIXELFORMAT_RGB888;

class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
    // A surface that needs no lock counts as locked; after a failed lock the destructor must not
    // unlock.
    locked_ = !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
  }
  ~SurfaceLock() {
    if (locked_ && SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  }
  bool locked() const { return locked_; }

 private:
  SDL_Surface* surface_;
  bool locked_ = false;
};

uint8_t* surfaceAt(SDL_Surface* surface, int x, int y) {
  // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond its pixels.
  return static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch +
         static_cast<size_t>(x) * surface->format->BytesPerPixel;
}
}  // namespace

Box SurfaceCopier::copy(const ScreenView& view, const uint32_t* screen, const Box& screenBox,
                        SDL_Surface* surface) {
  if (!surface || !screen) return {};
  Box shown = view.clip(screenBox);
  Box written = view.toSurface(shown);
  Box bounds{0, 0, surface->w, surface->h};
  // A view made for a surface of another size could point past the pixels; such a box is refused
  // whole, not trimmed.
  if (written.empty() || written.x < 0 || written.y < 0 || written.right() > bounds.width ||
      written.bottom() > bounds.height) {
    return {};
  }
  SurfaceLock lock(surface);
  if (!lock.locked()) return {};
  const int screenPitch = view.screen.width * static_cast<int>(sizeof(uint32_t));
  const Uint32 format = surface->format->format;

  if (view.unscaled()) {
    // This offset counts 32-bit pixels, while screenPitch counts bytes.
    const uint32_t* from = screen + static_cast<size_t>(shown.y) * view.screen.width + shown.x;
    SDL_ConvertPixels(written.width, written.height, kScreenFormat, from, screenPitch, format,
                      surfaceAt(surface, written.x, written.y), surface->pitch);
    return written;
  }

  // Nearest-neighbour: each surface pixel shows the screen pixel its
  // position maps back to, so boxes copied separately join without seams.
  columns_.resize(written.width);
  // The column mapping is the same for every row, so it is worked out once per box and its
  // division stays out of the pixel loop.
  for (int i = 0; i < written.width; ++i) {
    columns_[i] = view.sampleColumn(written.x - view.target.x + i);
  }
  row_.resize(written.width);
  for (int y = written.y; y < written.bottom(); ++y) {
    const uint32_t* line =
        screen + static_cast<size_t>(view.sampleRow(y - view.target.y)) * view.screen.width;
    // Pixels are gathered in the screen's own format first, so SDL converts a whole row in one
    // call.
    for (int i = 0; i < written.width; ++i) row_[i] = line[columns_[i]];
    SDL_ConvertPixels(written.width, 1, kScreenFormat, row_.data(), screenPitch, format,
                      surfaceAt(surface, written.x, y), surface->pitch);
  }
  return written;
}

void clearSurface(SDL_Surface* surface) {
  if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace host::sdl
