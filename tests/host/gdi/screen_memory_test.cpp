// The screen kept in memory a presenter lends: drawing lands there, row by
// row at the lender's pitch, and memory that does not fit is refused.
#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using ScreenMemoryTest = GdiTest;

constexpr uint32_t kPadding = 0xA5A5A5A5;

TEST_F(ScreenMemoryTest, DrawingLandsInLentMemoryAtItsPitch) {
  DisplayDC screenDC;
  SetPixel(screenDC, 3, 2, RGB(0x12, 0x34, 0x56));
  // Rows wider than the screen, as a window surface's may be.
  const int pitch = kScreenWidth + 5;
  std::vector<uint32_t> lent(static_cast<size_t>(pitch) * kScreenHeight, kPadding);
  host::ScreenMemory memory{lent.data(), kScreenWidth, kScreenHeight, pitch};
  ASSERT_TRUE(host::gdi::setScreenMemory(&memory));
  EXPECT_EQ(host::gdi::screenPixels(), lent.data());
  EXPECT_EQ(lent[2 * pitch + 3], 0x123456u) << "what the screen held moves with it";
  EXPECT_EQ(lent[0], kBlack);
  // All of it is new where it is shown now.
  std::vector<RECT> dirty = host::gdi::takeDirtyRects();
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0].right, kScreenWidth);
  EXPECT_EQ(dirty[0].bottom, kScreenHeight);

  RECT r{1, 5, 39, 8};
  FillRect(screenDC, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
  // A blit within the screen reads its rows at the same pitch.
  BitBlt(screenDC, 0, 20, 4, 3, screenDC, 2, 1, SRCCOPY);
  EXPECT_EQ(lent[6 * pitch + 1], kWhite);
  EXPECT_EQ(lent[6 * pitch + 38], kWhite);
  EXPECT_EQ(lent[6 * pitch + 39], kBlack);
  EXPECT_EQ(lent[21 * pitch + 1], 0x123456u);
  EXPECT_EQ(screen(1, 21), 0x123456u);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = kScreenWidth; x < pitch; ++x) {
      ASSERT_EQ(lent[y * pitch + x], kPadding) << "past the row at " << x << "," << y;
    }
  }
  dirty = host::gdi::takeDirtyRects();
  EXPECT_EQ(dirty.size(), 2u) << "changes are still reported";

  // Taken back, GDI's own buffer holds the same picture.
  ASSERT_TRUE(host::gdi::setScreenMemory(nullptr));
  EXPECT_NE(host::gdi::screenPixels(), lent.data());
  EXPECT_EQ(host::gdi::screenPitch(), kScreenWidth);
  EXPECT_EQ(screen(1, 21), 0x123456u);
  EXPECT_EQ(screen(38, 6), kWhite);
  SetPixel(screenDC, 0, 0, RGB(0xFF, 0, 0));
  EXPECT_EQ(lent[0], kBlack);
}

TEST_F(ScreenMemoryTest, MemoryThatDoesNotFitTheScreenIsRefused) {
  std::vector<uint32_t> lent(static_cast<size_t>(kScreenWidth + 1) * (kScreenHeight + 1));
  struct Case {
    const char* what;
    int width, height, pitch;
  } cases[] = {
      {"narrower", kScreenWidth - 1, kScreenHeight, kScreenWidth},
      {"wider", kScreenWidth + 1, kScreenHeight, kScreenWidth + 1},
      {"shorter", kScreenWidth, kScreenHeight - 1, kScreenWidth},
      {"rows overlap", kScreenWidth, kScreenHeight, kScreenWidth - 1},
  };
  for (const Case& c : cases) {
    host::ScreenMemory memory{lent.data(), c.width, c.height, c.pitch};
    EXPECT_FALSE(host::gdi::setScreenMemory(&memory)) << c.what;
    EXPECT_NE(host::gdi::screenPixels(), lent.data()) << c.what;
    EXPECT_EQ(host::gdi::screenPitch(), kScreenWidth) << c.what;
  }
  // Nor is it taken for a new screen of another size.
  host::ScreenMemory memory{lent.data(), kScreenWidth, kScreenHeight, kScreenWidth};
  host::gdi::setScreenSize(20, 10, &memory);
  EXPECT_NE(host::gdi::screenPixels(), lent.data());
  EXPECT_EQ(host::gdi::screenPitch(), 20);
  // A new screen size ends a loan.
  host::gdi::setScreenSize(kScreenWidth, kScreenHeight, &memory);
  EXPECT_EQ(host::gdi::screenPixels(), lent.data());
  host::gdi::setScreenSize(20, 10);
  EXPECT_NE(host::gdi::screenPixels(), lent.data());
}

}  // namespace
}  // namespace gdi_test
