#include "host/present/guardian/screen_mirror.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace host::guardian {
namespace {

constexpr size_t kPixels = 4096 * 8;  // eight rows of 4096: 32 pages of 4 KB

// What the memfd holds in memory, in bytes.
int64_t heldBytes(const ScreenMirror& mirror) {
  struct stat status {};
  if (fstat(mirror.descriptor(), &status) != 0) return -1;
  return static_cast<int64_t>(status.st_blocks) * 512;
}

uint32_t readPixel(const ScreenMirror& mirror, size_t pixel) {
  uint32_t value = 0xDEADBEEF;
  if (pread(mirror.descriptor(), &value, sizeof value, static_cast<off_t>(pixel * 4)) != 4) {
    return 0xDEADBEEF;
  }
  return value;
}

TEST(ScreenMirror, HoldsOnlyWhatIsShownAndNotBlack) {
  ScreenMirror mirror;
  ASSERT_TRUE(mirror.create(kPixels));
  std::vector<uint32_t> screen(kPixels, 0);
  // A whole black screen shown over a black mirror allocates nothing.
  mirror.copy(screen.data(), 0, kPixels);
  EXPECT_EQ(heldBytes(mirror), 0);

  // A short span of colour costs its page and reads back; its neighbours
  // stay black.
  for (size_t x = 100; x < 140; ++x) screen[4096 * 3 + x] = 0x00C08040;
  mirror.copy(screen.data() + 4096 * 3 + 90, 4096 * 3 + 90, 60);
  EXPECT_GT(heldBytes(mirror), 0);
  EXPECT_LE(heldBytes(mirror), 2 * 4096);
  EXPECT_EQ(readPixel(mirror, 4096 * 3 + 100), 0x00C08040u);
  EXPECT_EQ(readPixel(mirror, 4096 * 3 + 99), 0u);

  // Black shown over part of it is written; over the whole screen, the
  // pages are handed back and everything reads black.
  screen.assign(kPixels, 0);
  mirror.copy(screen.data() + 4096 * 3 + 100, 4096 * 3 + 100, 10);
  EXPECT_EQ(readPixel(mirror, 4096 * 3 + 105), 0u);
  EXPECT_EQ(readPixel(mirror, 4096 * 3 + 120), 0x00C08040u);
  mirror.copy(screen.data(), 0, kPixels);
  EXPECT_EQ(heldBytes(mirror), 0);
  EXPECT_EQ(readPixel(mirror, 4096 * 3 + 120), 0u);
}

TEST(ScreenMirror, ASpanPastTheEndIsCut) {
  ScreenMirror mirror;
  ASSERT_TRUE(mirror.create(1000));
  std::vector<uint32_t> screen(2000, 0x00FFFFFF);
  mirror.copy(screen.data(), 990, 1000);
  struct stat status {};
  ASSERT_EQ(fstat(mirror.descriptor(), &status), 0);
  EXPECT_EQ(status.st_size, 4000);
  EXPECT_EQ(readPixel(mirror, 999), 0x00FFFFFFu);
}

}  // namespace
}  // namespace host::guardian
