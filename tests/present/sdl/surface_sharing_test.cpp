/*
 * Checks when the screen may be drawn straight into an SDL surface's own memory: the sizes must be
 * equal and the pixels must be 32 bits with red, green and blue in the screen's order. Otherwise
 * no memory is handed out.
 */
#include "host/present/sdl/surface_sharing.h"

#include <gtest/gtest.h>

#include <memory>

namespace host::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

TEST(SurfaceSharing, OnlyAnUnscaledSurfaceOfTheScreensPixelLayoutIsShared) {
  const Size screen{64, 48};
  struct Case {
    const char* what;
    int width, height;
    Uint32 format;
    bool shared;
  } cases[] = {
      {"XRGB8888 of the screen's size", 64, 48, SDL_PIXELFORMAT_RGB888, true},
      {"ARGB8888 of the screen's size", 64, 48, SDL_PIXELFORMAT_ARGB8888, true},
      {"wider: scaled", 65, 48, SDL_PIXELFORMAT_RGB888, false},
      {"shorter: scaled", 64, 47, SDL_PIXELFORMAT_RGB888, false},
      {"red and blue swapped", 64, 48, SDL_PIXELFORMAT_BGR888, false},
      {"16 bits", 64, 48, SDL_PIXELFORMAT_RGB565, false},
  };
  for (const Case& c : cases) {
    // The depth of 32 is passed for the 16-bit row as well; the format is what decides the layout.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format),
                       &SDL_FreeSurface);
    ASSERT_TRUE(surface) << c.what;
    std::optional<ScreenMemory> memory = sharedScreenMemory(surface.get(), screen);
    EXPECT_EQ(memory.has_value(), c.shared) << c.what;
    if (!memory) continue;
    EXPECT_EQ(memory->pixels, surface->pixels) << c.what;
    EXPECT_EQ(memory->width, 64) << c.what;
    EXPECT_EQ(memory->height, 48) << c.what;
    // The surface's pitch is in bytes and the shared memory's in pixels of 4 bytes, so a row of 64
    // pixels takes at least 256 bytes.
    EXPECT_EQ(memory->pitchPixels * 4, surface->pitch) << c.what;
  }
  EXPECT_FALSE(sharedScreenMemory(nullptr, screen));
}

}  // namespace
}  // namespace host::sdl
