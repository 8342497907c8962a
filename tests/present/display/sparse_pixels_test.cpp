#include "host/present/display/sparse_pixels.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/gdi/black_fill.h"

namespace host::display {
namespace {

// How many of the pages under the pixels the process holds in memory.
size_t residentPages(const SparsePixels& pixels) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t bytes = static_cast<size_t>(pixels.width()) * pixels.height() * sizeof(uint32_t);
  std::vector<unsigned char> resident((bytes + page - 1) / page);
  if (mincore(pixels.pixels(), bytes, resident.data()) != 0) return SIZE_MAX;
  size_t count = 0;
  for (unsigned char r : resident) count += r & 1;
  return count;
}

TEST(SparsePixels, AScreenCostsOnlyWhatIsDrawnAndBlackGivesItBack) {
  SparsePixels screen;
  ASSERT_TRUE(screen.allocate(3840, 2160));
  ScreenMemory memory = screen.screenMemory();
  EXPECT_TRUE(memory.releasable);
  EXPECT_EQ(memory.pitchPixels, 3840);
  const size_t all = static_cast<size_t>(3840) * 2160;
  // Black over black writes nothing: the screen stays free.
  gdi::fillBlack(screen.pixels(), all, true);
  EXPECT_EQ(residentPages(screen), 0u);
  // One row drawn on costs that row's pages; a black fill over the whole
  // screen gives them back, and the screen reads black.
  for (int x = 0; x < 3840; ++x) screen.pixels()[100 * 3840 + x] = 0x8080FF;
  EXPECT_GE(residentPages(screen), 3u);
  gdi::fillBlack(screen.pixels(), all, true);
  EXPECT_EQ(residentPages(screen), 0u);
  EXPECT_EQ(screen.pixels()[100 * 3840 + 7], 0u);
}

TEST(SparsePixels, ABlackSpanEndsExactlyWhereItShould) {
  SparsePixels screen;
  ASSERT_TRUE(screen.allocate(4096, 4));
  std::fill_n(screen.pixels(), 4096 * 4, 0xFFFFFFu);
  // A span that starts and ends inside pages: the pixels beside it stay.
  gdi::fillBlack(screen.pixels() + 1000, 8000, true);
  EXPECT_EQ(screen.pixels()[999], 0xFFFFFFu);
  EXPECT_EQ(screen.pixels()[1000], 0u);
  EXPECT_EQ(screen.pixels()[8999], 0u);
  EXPECT_EQ(screen.pixels()[9000], 0xFFFFFFu);
  // Memory that cannot give pages back is written instead.
  std::vector<uint32_t> own(5000, 0xFFFFFF);
  gdi::fillBlack(own.data() + 10, 4980, false);
  EXPECT_EQ(own[9], 0xFFFFFFu);
  EXPECT_EQ(own[10], 0u);
  EXPECT_EQ(own[4989], 0u);
  EXPECT_EQ(own[4990], 0xFFFFFFu);
}

}  // namespace
}  // namespace host::display
