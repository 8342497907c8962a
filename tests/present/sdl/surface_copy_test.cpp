/*
 * Checks how 32-bit screen pixels are copied onto SDL surfaces, scaled, one to one, or showing a
 * part of the screen. A patterned screen goes through a view and a copier into a surface, and the
 * surface is read back pixel by pixel as plain RGB, so the tests do not depend on its memory
 * layout. The box the copier returns is in surface coordinates and is checked along with the
 * pixels.
 */
#include "host/present/sdl/surface_copy.h"

#include <gtest/gtest.h>

#include <memory>

namespace host::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr makeSurface(int width, int height, Uint32 format) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface);
}

// Every pixel different, so a wrong source row or column shows.
std::vector<uint32_t> patternScreen(Size size) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size.width) * size.height);
  // The column goes into bits 12 and up and the row into the bits below, which stay apart while y
  // * 37 is under 4096, so up to row 110. Pixel (1, 0) is 0x1000 ^ 0x10203 = 0x11203. No pixel of
  // these screens comes out as 0, so a copied pixel cannot pass for cleared black.
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x)
      pixels[y * size.width + x] = (x << 12) ^ (y * 37) ^ 0x10203;
  }
  return pixels;
}

uint32_t rgbAt(SDL_Surface* surface, int x, int y) {
  Uint32 raw = 0;
  // Rows are stepped by the pitch, in bytes, because a surface row may be longer than its pixels.
  const auto* at = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch +
                   x * surface->format->BytesPerPixel;
  memcpy(&raw, at, surface->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(raw, surface->format, &r, &g, &b);
  return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

TEST(SurfaceCopy, ScaledPiecesJoinExactlyAsOneWholeCopy) {
  // 200/64 and 100/48 are not whole numbers, so box edges fall between surface pixels. Pieces that
  // rounded their edges differently would leave gaps or doubled pixels at the seams.
  const Size screen{64, 48};
  const Size surfaceSize{200, 100};
  std::vector<uint32_t> pixels = patternScreen(screen);
  ScreenView view = fitScreen(screen, surfaceSize);
  ASSERT_FALSE(view.unscaled());

  SurfacePtr whole = makeSurface(surfaceSize.width, surfaceSize.height, SDL_PIXELFORMAT_RGB888);
  SurfacePtr pieces = makeSurface(surfaceSize.width, surfaceSize.height, SDL_PIXELFORMAT_RGB888);
  // The border is compared with 0 below and the copies do not paint it, so both surfaces have to
  // start out black.
  clearSurface(whole.get());
  clearSurface(pieces.get());
  SurfaceCopier copier;
  copier.copy(view, pixels.data(), {0, 0, screen.width, screen.height}, whole.get());
  // Odd boxes that tile the screen, as dirty rectangles do.
  for (int y = 0; y < screen.height; y += 7) {
    for (int x = 0; x < screen.width; x += 5) {
      // The last column of boxes spans 60 to 65 and the last row 42 to 49, past the 64 by 48
      // screen, so the copier has to clip them too.
      copier.copy(view, pixels.data(), {x, y, 5, 7}, pieces.get());
    }
  }
  for (int y = 0; y < surfaceSize.height; ++y) {
    for (int x = 0; x < surfaceSize.width; ++x) {
      uint32_t expected = 0;  // the black border
      if (x >= view.target.x && x < view.target.right() && y >= view.target.y &&
          y < view.target.bottom()) {
        int sx = 0;
        int sy = 0;
        // The expected pixel comes from the view's own mapping back to the screen, so the copy
        // must pick the same source pixel as that mapping does.
        view.toScreen(x, y, &sx, &sy);
        expected = pixels[sy * screen.width + sx];
      }
      ASSERT_EQ(rgbAt(whole.get(), x, y), expected) << x << "," << y;
      ASSERT_EQ(rgbAt(pieces.get(), x, y), expected) << x << "," << y;
    }
  }
}

TEST(SurfaceCopy, UnscaledCopyTouchesOnlyTheBoxInAnySurfaceFormat) {
  const Size screen{40, 30};
  std::vector<uint32_t> pixels = patternScreen(screen);
  ScreenView view = fitScreen(screen, screen);
  // BGR888 stores red and blue the other way round, so a plain memory copy would fail in that
  // round.
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888}) {
    SurfacePtr surface = makeSurface(screen.width, screen.height, format);
    clearSurface(surface.get());
    SurfaceCopier copier;
    Box written = copier.copy(view, pixels.data(), {3, 4, 10, 6}, surface.get());
    EXPECT_EQ(written, (Box{3, 4, 10, 6}));
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        bool inside = x >= 3 && x < 13 && y >= 4 && y < 10;
        uint32_t expected = inside ? pixels[y * screen.width + x] & 0xFFFFFF : 0;
        ASSERT_EQ(rgbAt(surface.get(), x, y), expected)
            << SDL_GetPixelFormatName(format) << " " << x << "," << y;
      }
    }
  }
}

TEST(SurfaceCopy, BoxesOutsideTheScreenWriteNothing) {
  const Size screen{40, 30};
  std::vector<uint32_t> pixels = patternScreen(screen);
  SurfacePtr surface = makeSurface(screen.width, screen.height, SDL_PIXELFORMAT_RGB888);
  SurfaceCopier copier;
  ScreenView view = fitScreen(screen, screen);
  // In turn: a box that ends before the screen begins, one that starts at the first column past
  // the right edge, and one with no width.
  EXPECT_TRUE(copier.copy(view, pixels.data(), {-20, -20, 10, 10}, surface.get()).empty());
  EXPECT_TRUE(copier.copy(view, pixels.data(), {40, 0, 5, 5}, surface.get()).empty());
  EXPECT_TRUE(copier.copy(view, pixels.data(), {5, 5, 0, 3}, surface.get()).empty());
  // From (35, 25) the 40 by 30 screen has 5 columns and 5 rows left, so 50 by 50 shrinks to 5 by
  // 5.
  EXPECT_EQ(copier.copy(view, pixels.data(), {35, 25, 50, 50}, surface.get()), (Box{35, 25, 5, 5}));
  // Reaching past the top left: only the part inside, from the right pixels.
  clearSurface(surface.get());
  // Columns -5 to 2 and rows -5 to 3 leave 3 by 4 pixels inside. (2, 3) is the last one written,
  // and (3, 3) beside it must still be black.
  EXPECT_EQ(copier.copy(view, pixels.data(), {-5, -5, 8, 9}, surface.get()), (Box{0, 0, 3, 4}));
  EXPECT_EQ(rgbAt(surface.get(), 2, 3), pixels[3 * screen.width + 2]);
  EXPECT_EQ(rgbAt(surface.get(), 3, 3), 0u);
  // A view for a larger surface than the one given is refused, not overrun.
  ScreenView tooLarge = fitScreen(screen, {80, 60});
  EXPECT_TRUE(copier.copy(tooLarge, pixels.data(), {0, 0, 40, 30}, surface.get()).empty());
}

TEST(SurfaceCopy, APartOfTheScreenLandsAtTheSurfaceOrigin) {
  const Size screen{80, 60};
  std::vector<uint32_t> pixels = patternScreen(screen);
  // Surface pixel (0, 0) shows screen pixel (20, 10), which is index 10 * 80 + 20 = 820. The copy
  // is asked for the whole screen and must cut that down to the part.
  ScreenView view = showPart(screen, {20, 10, 30, 25});
  SurfacePtr surface = makeSurface(30, 25, SDL_PIXELFORMAT_RGB888);
  clearSurface(surface.get());
  SurfaceCopier copier;
  EXPECT_EQ(copier.copy(view, pixels.data(), {0, 0, 80, 60}, surface.get()), (Box{0, 0, 30, 25}));
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 30; ++x) {
      ASSERT_EQ(rgbAt(surface.get(), x, y), pixels[(y + 10) * screen.width + x + 20] & 0xFFFFFF)
          << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace host::sdl
