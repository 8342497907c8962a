// A changed part of the window cut into bands for the server: pixels copied
// band by band, black runs joined into one clear, and rows known black
// never read.
#include "host/present/x11/pixel_bands.h"

#include <gtest/gtest.h>

#include <vector>

namespace host::x11 {
namespace {

struct Put {
  XRect rect;
  bool black;
  uint32_t firstPixel;
};

std::vector<Put> cut(const PixelSource& source, const XRect& rect, int windowWidth,
                     int windowHeight) {
  std::vector<Put> puts;
  std::vector<uint32_t> band;
  forEachBand(source, rect, windowWidth, windowHeight, &band,
              [&](const XRect& r, const uint32_t* pixels) {
                puts.push_back({r, pixels == nullptr, pixels ? pixels[0] : 0});
              });
  return puts;
}

TEST(PixelBands, BlackRunsAreJoinedAndPixelsGoInBands) {
  // 1024 wide: a band is 16 rows. A grey line on row 40 of a black screen.
  const int width = 1024;
  const int height = 100;
  std::vector<uint32_t> screen(static_cast<size_t>(width) * height, 0);
  screen[40 * width + 3] = 0x808080;
  const PixelSource source{screen.data(), width, height, width, 0, 0};
  const std::vector<Put> puts = cut(source, {0, 0, width, height}, width, height);
  ASSERT_EQ(puts.size(), 3u);
  EXPECT_EQ(puts[0].rect, (XRect{0, 0, width, 32}));
  EXPECT_TRUE(puts[0].black);
  EXPECT_EQ(puts[1].rect, (XRect{0, 32, width, 16}));
  EXPECT_FALSE(puts[1].black);
  EXPECT_EQ(puts[2].rect, (XRect{0, 48, width, 52}));
  EXPECT_TRUE(puts[2].black);
  // Clipped to the window and to the source, with the source's origin.
  const PixelSource shifted{screen.data(), width, height, width, 0, 30};
  const std::vector<Put> clipped = cut(shifted, {-5, -5, 20, 500}, 10, 60);
  ASSERT_EQ(clipped.size(), 1u);
  EXPECT_EQ(clipped[0].rect, (XRect{0, 0, 10, 60}));
  EXPECT_FALSE(clipped[0].black);
  EXPECT_TRUE(cut(source, {width, 0, 5, 5}, width, height).empty());
}

TEST(PixelBands, RowsKnownBlackAreNotRead) {
  const int width = 64;
  const int height = 8;
  std::vector<uint32_t> screen(static_cast<size_t>(width) * height, 0xFFFFFF);
  PixelSource source{screen.data(), width, height, width, 0, 0};
  source.knownBlack = [](const uint32_t*, size_t) { return true; };
  const std::vector<Put> puts = cut(source, {0, 0, width, height}, width, height);
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_TRUE(puts[0].black);
  EXPECT_EQ(puts[0].rect, (XRect{0, 0, width, height}));
}

}  // namespace
}  // namespace host::x11
