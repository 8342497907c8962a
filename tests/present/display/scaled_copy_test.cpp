/*
 * Checks that ScaledCopy fills just the window pixels covered by the changed part of the screen,
 * and returns that part as a box in window pixels. A view from fitScreen is needed first; copy
 * then takes it with both pixel buffers and their row lengths.
 */
#include "host/present/display/scaled_copy.h"

#include <gtest/gtest.h>

#include <vector>

namespace host::display {
namespace {

TEST(ScaledCopy, ADoubledScreenFillsTwiceTheWindowPixels) {
  // A 2x2 screen shown in a 4x4 window: each screen pixel covers 2x2.
  const std::vector<uint32_t> screen = {0x111111, 0x222222, 0x333333, 0x444444};
  std::vector<uint32_t> window(16, 0);
  ScaledCopy copier;
  ScreenView view = fitScreen({2, 2}, {4, 4});
  // Only the screen pixel at 1,0 is named as changed. Doubled, it covers window columns 2 and 3 in
  // rows 0 and 1; the rest must keep its zeros.
  Box written = copier.copy(view, screen.data(), 2, {1, 0, 1, 1}, window.data(), 4);
  EXPECT_EQ(written, (Box{2, 0, 2, 2}));
  const std::vector<uint32_t> expected = {0, 0, 0x222222, 0x222222, 0, 0, 0x222222, 0x222222,
                                          0, 0, 0,        0,        0, 0, 0,        0};
  EXPECT_EQ(window, expected);
}

TEST(ScaledCopy, NothingOutsideTheScreenIsCopied) {
  const std::vector<uint32_t> screen(4, 0xFFFFFF);
  std::vector<uint32_t> window(16, 0);
  ScaledCopy copier;
  Box written =
      copier.copy(fitScreen({2, 2}, {4, 4}), screen.data(), 2, {5, 5, 3, 3}, window.data(), 4);
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(window, std::vector<uint32_t>(16, 0));
}

}  // namespace
}  // namespace host::display
