/*
 * Draws notice text into a small picture fenced by marked pixels, then compares two accounts of
 * the result: the box drawNoticeLine returns and the box lit measures from the memory. Picture
 * blackens its inside first, so a nonzero pixel there is ink and a changed mark outside is a stray
 * write. The tests that need glyphs are skipped where the notice font cannot be read; the one for
 * missing text or font runs regardless.
 */
#include "host/present/wayland/notice_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace host::wayland {
namespace {

// A picture inside a larger memory, every pixel around it a mark the
// drawing must never touch.
constexpr uint32_t kMark = 0xFF123456;
constexpr int kMargin = 8;

struct Picture {
  // stride must stay declared before memory: members are initialised in this order, and memory's
  // size is computed from stride.
  int width, height, stride;
  std::vector<uint32_t> memory;
  Picture(int w, int h)
      : width(w),
        height(h),
        stride(w + 2 * kMargin),
        memory(static_cast<size_t>(stride) * (h + 2 * kMargin), kMark) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) at(x, y) = 0;
    }
  }
  uint32_t& at(int x, int y) {
    // Coordinates from -kMargin up to the far margin are valid. For a 400 wide picture stride is
    // 416, so (0, 0) is element 8 * 416 + 8 = 3336.
    return memory[static_cast<size_t>(y + kMargin) * stride + x + kMargin];
  }
  Box draw(const std::string& text, const char* font = kNoticeFontPath) {
    return drawNoticeLine(text, &at(0, 0), width, height, stride, 16, font);
  }
  bool inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  // The box of the pixels not black inside; false when one outside changed.
  bool lit(Box* box) {
    // The edges start inside out, so a picture with no ink keeps left >= right and yields the
    // empty box. Right and bottom are exclusive: a single pixel at (3, 5) gives {3, 5, 1, 1}.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = -kMargin; y < height + kMargin; ++y) {
      for (int x = -kMargin; x < width + kMargin; ++x) {
        const uint32_t pixel = at(x, y);
        if (!inside(x, y)) {
          if (pixel != kMark) return false;
          continue;
        }
        if (pixel == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
    }
    *box = left < right ? Box{left, top, right - left, bottom - top} : Box{};
    return true;
  }
};

bool fontHere() {
  return access(kNoticeFontPath, R_OK) == 0;
}

TEST(NoticeLine, TextCentredInsideThePictureAndNothingOutside) {
  if (!fontHere()) GTEST_SKIP() << "no " << kNoticeFontPath;
  Picture picture(400, 32);
  const Box drawn = picture.draw("the screen stays locked");
  Box box;
  ASSERT_TRUE(picture.lit(&box)) << "a pixel outside the picture was written";
  EXPECT_EQ(box, drawn);
  EXPECT_GE(box.width, 100);
  EXPECT_GE(box.height, 8);
  // Centred, give or take a glyph's side bearings.
  EXPECT_LE(std::abs(box.x - (400 - box.right())), 4);
  EXPECT_LE(std::abs(box.y - (32 - box.bottom())), 6);
  // Light on black: the brightest pixel is a light grey.
  uint32_t brightest = 0;
  // Only the lowest byte of each pixel is compared.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 400; ++x) brightest = std::max(brightest, picture.at(x, y) & 0xFF);
  }
  EXPECT_GE(brightest, 0xC0u);
}

TEST(NoticeLine, NothingDrawnWhenThereIsNothingToDrawWith) {
  struct Case {
    const char* name;
    std::string text;
    const char* font;
  };
  const Case cases[] = {
      {"empty text", "", kNoticeFontPath},
      {"no such font", "the screen stays locked", "/nonexistent/font.ttf"},
  };
  for (const Case& c : cases) {
    Picture picture(200, 32);
    EXPECT_TRUE(picture.draw(c.text, c.font).empty()) << c.name;
    Box box;
    ASSERT_TRUE(picture.lit(&box)) << c.name;
    EXPECT_TRUE(box.empty()) << c.name;
  }
}

TEST(NoticeLine, TextWiderOrTallerThanThePictureIsCut) {
  if (!fontHere()) GTEST_SKIP() << "no " << kNoticeFontPath;
  const std::string longText(300, 'W');
  struct Case {
    const char* name;
    std::string text;
    int width, height;
  };
  const Case cases[] = {
      {"too wide", longText, 120, 32}, {"too low", "Wg", 400, 6}, {"one pixel", longText, 1, 1}};
  for (const Case& c : cases) {
    Picture picture(c.width, c.height);
    const Box drawn = picture.draw(c.text);
    Box box;
    ASSERT_TRUE(picture.lit(&box)) << c.name << ": a pixel outside the picture was written";
    // The returned box must be the part left after cutting, not the text's full extent. Equality
    // also covers the top edge, since lit never measures above row 0.
    EXPECT_EQ(box, drawn) << c.name;
    EXPECT_GE(drawn.x, 0) << c.name;
    EXPECT_LE(drawn.right(), c.width) << c.name;
    EXPECT_LE(drawn.bottom(), c.height) << c.name;
  }
  // The wide one starts at the left edge and fills to the right.
  Picture wide(120, 32);
  const Box drawn = wide.draw(longText);
  // Together the two bounds demand ink spread over at least 106 of the 120 columns.
  EXPECT_LE(drawn.x, 4);
  EXPECT_GE(drawn.right(), 110);
}

}  // namespace
}  // namespace host::wayland
