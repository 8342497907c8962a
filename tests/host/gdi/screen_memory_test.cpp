// The screen kept in memory a presenter lends: drawing lands there, row by
// row at the lender's pitch, memory that does not fit is refused, and black
// handed back to the system is known black until something is drawn there.
#include <sys/mman.h>
#include <unistd.h>

#include "host/gdi/black_pages.h"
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

TEST_F(ScreenMemoryTest, BlackHandedBackIsKnownBlackUntilDrawnOn) {
  // Rows of one page each, in private anonymous memory.
  const int width = static_cast<int>(sysconf(_SC_PAGESIZE) / sizeof(uint32_t));
  const int height = 64;
  const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* pixels = static_cast<uint32_t*>(mapped);
  host::ScreenMemory memory{pixels, width, height, width, true};
  host::gdi::setScreenSize(width, height, &memory);
  auto row = [&](int y) { return pixels + static_cast<size_t>(y) * width; };
  auto rowKnownBlack = [&](int y) { return host::gdi::knownBlack(row(y), width); };
  // The new screen is blackened at once: all of it known black.
  EXPECT_TRUE(host::gdi::knownBlack(pixels, static_cast<size_t>(width) * height));
  {
    DisplayDC screenDC;
    SetPixel(screenDC, 5, 10, RGB(0xFF, 0xFF, 0xFF));
    RECT box{100, 20, 300, 23};
    FillRect(screenDC, &box, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_FALSE(rowKnownBlack(10)) << "a pixel drawn";
    EXPECT_FALSE(rowKnownBlack(21)) << "a box drawn";
    EXPECT_FALSE(host::gdi::knownBlack(row(9), static_cast<size_t>(width) + 1)) << "a span into it";
    EXPECT_TRUE(rowKnownBlack(9));
    EXPECT_TRUE(rowKnownBlack(23));
    // Black over part of a row hands no page back: not known, so read.
    RECT part{0, 10, 10, 11};
    FillRect(screenDC, &part, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_FALSE(rowKnownBlack(10));
    // Black over whole rows hands them back.
    RECT all{0, 0, static_cast<int16_t>(width), height};
    FillRect(screenDC, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(host::gdi::knownBlack(pixels, static_cast<size_t>(width) * height));
    EXPECT_EQ(row(21)[150], kBlack);
  }
  // Memory that is not the lent screen is never known black.
  std::vector<uint32_t> other(16, 0);
  EXPECT_FALSE(host::gdi::knownBlack(other.data(), other.size()));
  EXPECT_FALSE(host::gdi::knownBlack(pixels + static_cast<size_t>(width) * height, 1));
  host::gdi::setScreenSize(kScreenWidth, kScreenHeight);
  EXPECT_FALSE(host::gdi::knownBlack(host::gdi::screenPixels(), 1)) << "GDI's own screen";
  munmap(mapped, bytes);
}

}  // namespace
}  // namespace gdi_test
