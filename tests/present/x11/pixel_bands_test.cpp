// A changed part of the window cut into bands for the server: pixels copied
// band by band, black runs joined into one clear, and rows known black
// never read.
#include "host/present/x11/pixel_bands.h"

#include <gtest/gtest.h>

#include <vector>

namespace host::x11 {
namespace {

// One call of the band callback, kept for comparison. A black run comes without pixels, so
// firstPixel is then 0; a put of real pixels may start with a black one too, which is why black is
// a field of its own.
struct Put {
  XRect rect;
  bool black;
  uint32_t firstPixel;
};

std::vector<Put> cut(const PixelSource& source, const XRect& rect, int windowWidth,
                     int windowHeight) {
  std::vector<Put> puts;
  std::vector<uint32_t> band;
  // The calls are recorded in the order they come, so the tests check the order as well as the
  // rectangles. The first pixel is copied out during the call, and the pointer is not kept.
  forEachBand(source, rect, windowWidth, windowHeight, &band,
              [&](const XRect& r, const uint32_t* pixels) {
                puts.push_back({r, pixels == nullptr, pixels ? pixels[0] : 0});
              });
  return puts;
}

struct CutCase {
  const char* name;
  std::vector<XRect> grey;  // drawn on a black 1024 by 100 screen
  std::vector<Put> puts;
};

TEST(PixelBands, WhatIsDrawnGoesInBandsAndTheBlackAroundItAsClears) {
  constexpr int kWidth = 1024;  // a band of the whole width is 16 rows
  constexpr int kHeight = 100;
  const uint32_t grey = 0x808080;
  // For the box, the clears beside it are 200 and 1024 - 300 = 724 wide, and all four clears come
  // before the pixels. For the corners, the bands start at rows 0, 16, 32 and so on; the five from
  // 16 to 95 are black and join into one clear of 80 rows. The last band has 4 rows and starts
  // with a black pixel, but it is still put as pixels because its last pixel is grey.
  const CutCase cases[] = {
      {"a box: black above, beside and below it, cleared before it is put",
       {{200, 30, 100, 20}},
       {{{0, 0, kWidth, 30}, true, 0},
        {{0, 30, 200, 20}, true, 0},
        {{300, 30, 724, 20}, true, 0},
        {{0, 50, kWidth, 50}, true, 0},
        {{200, 30, 100, 20}, false, grey}}},
      {"opposite corners: black bands between them joined",
       {{0, 0, 1, 1}, {kWidth - 1, kHeight - 1, 1, 1}},
       {{{0, 0, kWidth, 16}, false, grey},
        {{0, 16, kWidth, 80}, true, 0},
        {{0, 96, kWidth, 4}, false, 0}}},
      {"nothing drawn: one clear", {}, {{{0, 0, kWidth, kHeight}, true, 0}}},
  };
  for (const CutCase& c : cases) {
    std::vector<uint32_t> screen(static_cast<size_t>(kWidth) * kHeight, 0);
    for (const XRect& r : c.grey) {
      for (int y = r.y; y < r.y + r.height; ++y) {
        std::fill_n(&screen[static_cast<size_t>(y) * kWidth + r.x], r.width, grey);
      }
    }
    const PixelSource source{screen.data(), kWidth, kHeight, kWidth, 0, 0};
    const std::vector<Put> puts = cut(source, {0, 0, kWidth, kHeight}, kWidth, kHeight);
    ASSERT_EQ(puts.size(), c.puts.size()) << c.name;
    for (size_t i = 0; i < puts.size(); ++i) {
      EXPECT_EQ(puts[i].rect, c.puts[i].rect) << c.name << " " << i;
      EXPECT_EQ(puts[i].black, c.puts[i].black) << c.name << " " << i;
      EXPECT_EQ(puts[i].firstPixel, c.puts[i].firstPixel) << c.name << " " << i;
    }
  }
}

TEST(PixelBands, OnlyWhatIsInsideTheWindowAndTheSourceGoes) {
  std::vector<uint32_t> screen(static_cast<size_t>(64) * 100, 0x404040);
  const PixelSource shifted{screen.data(), 64, 100, 64, 0, 30};
  // Columns -5 to 14 are cut to the window's 0 to 9. The source is shifted by 30 rows, which
  // leaves 70 of its 100, so the window's 60 rows set the height.
  const std::vector<Put> clipped = cut(shifted, {-5, -5, 20, 500}, 10, 60);
  ASSERT_EQ(clipped.size(), 1u);
  EXPECT_EQ(clipped[0].rect, (XRect{0, 0, 10, 60}));
  EXPECT_FALSE(clipped[0].black);
  // Column 64 lies inside the 100 wide window but just past the 64 wide source, so there is
  // nothing to send.
  EXPECT_TRUE(cut(shifted, {64, 0, 5, 5}, 100, 100).empty());
}

TEST(PixelBands, RowsKnownBlackAreNotRead) {
  const int width = 64;
  const int height = 8;
  std::vector<uint32_t> screen(static_cast<size_t>(width) * height, 0xFFFFFF);
  PixelSource source{screen.data(), width, height, width, 0, 0};
  // The pixels are really white while this says they are black. A clear as the result therefore
  // shows that the answer was believed and the pixels were not looked at.
  source.knownBlack = [](const uint32_t*, size_t) { return true; };
  const std::vector<Put> puts = cut(source, {0, 0, width, height}, width, height);
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_TRUE(puts[0].black);
  EXPECT_EQ(puts[0].rect, (XRect{0, 0, width, height}));
}

}  // namespace
}  // namespace host::x11
