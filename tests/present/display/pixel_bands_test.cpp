// A changed part of the window cut into bands for the server: pixels copied
// band by band, black runs joined into one clear, and rows known black
// never read.
#include "host/present/display/pixel_bands.h"

#include <gtest/gtest.h>

#include <vector>

namespace host::display {
namespace {

// One call of the band callback, kept for comparing. Only the first pixel's value is stored, not
// the pointer, because the band buffer is gone once cut returns.
struct Put {
  Box rect;
  bool black;
  // 0 for a clear, but also for a put whose first pixel happens to be black, so black has to be
  // checked as well.
  uint32_t firstPixel;
};

// Collects what forEachBand hands out, in the order it comes. The order matters to the tests,
// since clears are expected ahead of the pixels they surround.
std::vector<Put> cut(const PixelSource& source, const Box& rect, int windowWidth,
                     int windowHeight) {
  std::vector<Put> puts;
  std::vector<uint32_t> band;
  forEachBand(source, rect, windowWidth, windowHeight, &band,
              [&](const Box& r, const uint32_t* pixels) {
                // A null pointer means that the rectangle is to be cleared to black and has no
                // pixels to read.
                puts.push_back({r, pixels == nullptr, pixels ? pixels[0] : 0});
              });
  return puts;
}

struct CutCase {
  const char* name;
  std::vector<Box> grey;  // drawn on a black 1024 by 100 screen
  std::vector<Put> puts;
};

TEST(PixelBands, WhatIsDrawnGoesInBandsAndTheBlackAroundItAsClears) {
  constexpr int kWidth = 1024;  // a band of the whole width is 16 rows
  constexpr int kHeight = 100;
  const uint32_t grey = 0x808080;
  // The box at 200,30 leaves four clears: rows 0 to 29, the 200 columns to its left, the 724 from
  // column 300 to its right, and rows 50 to 99. With opposite corners lit, the drawn part spans
  // the whole screen: rows 0 to 15 go as pixels, the five black bands of rows 16 to 95 become one
  // clear of 80 rows, and the last 4 rows go as pixels. That last put starts with 0 because its
  // lit pixel is at the far end.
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
    for (const Box& r : c.grey) {
      for (int y = r.y; y < r.y + r.height; ++y) {
        std::fill_n(&screen[static_cast<size_t>(y) * kWidth + r.x], r.width, grey);
      }
    }
    const PixelSource source{screen.data(), kWidth, kHeight, kWidth, 0, 0};
    const std::vector<Put> puts = cut(source, {0, 0, kWidth, kHeight}, kWidth, kHeight);
    // This must be an ASSERT: the loop below uses one index for both lists.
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
  // The last two numbers are the source position shown at the window's corner, so window row 0 is
  // source row 30 and 70 rows are left.
  const PixelSource shifted{screen.data(), 64, 100, 64, 0, 30};
  // From -5 the rectangle reaches column 14 and row 494. The window cuts it to 10 columns and 60
  // rows, fewer than the 70 the source could still give.
  const std::vector<Put> clipped = cut(shifted, {-5, -5, 20, 500}, 10, 60);
  ASSERT_EQ(clipped.size(), 1u);
  EXPECT_EQ(clipped[0].rect, (Box{0, 0, 10, 60}));
  EXPECT_FALSE(clipped[0].black);
  // Column 64 is inside this window of 100 columns but just past the source's last column, so
  // nothing is handed out.
  EXPECT_TRUE(cut(shifted, {64, 0, 5, 5}, 100, 100).empty());
}

TEST(PixelBands, RowsKnownBlackAreNotRead) {
  const int width = 64;
  const int height = 8;
  // The pixels are white on purpose: if they were read, the result would be a put of pixels and
  // not a clear.
  std::vector<uint32_t> screen(static_cast<size_t>(width) * height, 0xFFFFFF);
  PixelSource source{screen.data(), width, height, width, 0, 0};
  // Claims that any run of pixels is black. The claim is taken at its word, so a real knownBlack
  // may say true only for pixels that do read as 0.
  source.knownBlack = [](const uint32_t*, size_t) { return true; };
  const std::vector<Put> puts = cut(source, {0, 0, width, height}, width, height);
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_TRUE(puts[0].black);
  EXPECT_EQ(puts[0].rect, (Box{0, 0, width, height}));
}

// Magnified, each source pixel is a square of the window's pixels: what
// the puts paint is the source blown up, whatever part of the window is
// asked for, and nothing outside it or outside the window is painted.
TEST(PixelBands, AMagnifiedSourceShowsEachPixelAsASquare) {
  const int width = 40;
  const int height = 12;
  std::vector<uint32_t> screen(static_cast<size_t>(width) * height, 0);
  // A few lit pixels and runs, on black.
  for (int x = 5; x < 17; ++x) screen[static_cast<size_t>(3) * width + x] = 0x100000u + x;
  screen[static_cast<size_t>(4) * width + 9] = 0xFFFFFF;
  screen[static_cast<size_t>(11) * width + 39] = 0x00FF00;
  screen[0] = 0x0000FF;
  // The sizes are chosen so that edges fall inside squares. Twice from window column 11 starts in
  // the second half of source column 5, and four times in 70 columns cuts the last square in half.
  // Eight times at 77,27 is source pixel 9,3, which is lit with 0x100009.
  const struct {
    const char* name;
    int magnify, originX, originY;
    Box asked;
    int windowWidth, windowHeight;
  } cases[] = {
      {"twice, all of it", 2, 0, 0, {0, 0, 80, 24}, 80, 24},
      {"three times, all of it", 3, 0, 0, {0, 0, 120, 36}, 120, 36},
      {"twice, a part not on a square's edge", 2, 0, 0, {11, 5, 9, 4}, 80, 24},
      {"three times, from an origin", 3, 4, 2, {0, 0, 200, 200}, 100, 30},
      {"four times, a window smaller than the picture", 4, 0, 0, {0, 0, 500, 500}, 70, 15},
      {"eight times, one pixel", 8, 0, 0, {77, 27, 1, 1}, 320, 96},
  };
  for (const auto& c : cases) {
    PixelSource source{screen.data(), width, height, width, c.originX, c.originY};
    source.magnify = c.magnify;
    // No source pixel has this value, so a window pixel left alone can be told from one painted
    // black.
    const uint32_t unpainted = 0xDEAD;
    std::vector<uint32_t> window(static_cast<size_t>(c.windowWidth) * c.windowHeight, unpainted);
    std::vector<uint32_t> band;
    forEachBand(source, c.asked, c.windowWidth, c.windowHeight, &band,
                [&](const Box& r, const uint32_t* pixels) {
                  for (int y = 0; y < r.height; ++y) {
                    for (int x = 0; x < r.width; ++x) {
                      // The pixels handed over are packed: each row is r.width long, not as long
                      // as a window row.
                      window[static_cast<size_t>(r.y + y) * c.windowWidth + r.x + x] =
                          pixels ? pixels[static_cast<size_t>(y) * r.width + x] : 0;
                    }
                  }
                });
    int wrong = 0;
    for (int y = 0; y < c.windowHeight; ++y) {
      for (int x = 0; x < c.windowWidth; ++x) {
        // Whole division puts all window columns of one square on the same source column: with a
        // factor of 3 and origin 4, columns 0 to 2 give 4 and column 3 gives 5.
        const int sx = x / c.magnify + c.originX;
        const int sy = y / c.magnify + c.originY;
        const bool asked = x >= c.asked.x && x < c.asked.x + c.asked.width && y >= c.asked.y &&
                           y < c.asked.y + c.asked.height && sx < width && sy < height;
        const uint32_t expected = asked ? screen[static_cast<size_t>(sy) * width + sx] : unpainted;
        const uint32_t painted = window[static_cast<size_t>(y) * c.windowWidth + x];
        // Each wrong pixel is counted, but only the first three are printed, so a badly wrong
        // picture does not flood the output.
        if (painted != expected && wrong++ < 3) {
          ADD_FAILURE() << c.name << ": window pixel " << x << "," << y << " is " << std::hex
                        << painted << ", not " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

}  // namespace
}  // namespace host::display
