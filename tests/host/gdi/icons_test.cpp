// Icons drawn with their transparency.
#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using IconsTest = GdiTest;

// Draws a 2 by 2 icon through a clipped context and checks that just its opaque, visible pixels
// reach the screen.
TEST_F(IconsTest, ShowOnlyTheirOpaquePixels) {
  // Pixels run row by row with alpha in the top byte, so the second one is white but fully
  // transparent.
  const uint32_t argb[4] = {0xFF112233, 0x00FFFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
  HICON icon = host::gdi::createIcon(2, 2, argb);
  ASSERT_TRUE(icon);
  EXPECT_EQ(host::gdi::liveObjects().icons, 1);
  {
    // The clip is one row high and cuts off the icon's lower row.
    HDC window = host::gdi::createDisplayDC({3, 3}, {{3, 3, 5, 4}});
    EXPECT_TRUE(DrawIcon(window, 0, 0, icon));
    EXPECT_FALSE(DrawIcon(window, 0, 0, HICON(0x4321)));
    host::gdi::deleteDisplayDC(window);
  }
  EXPECT_EQ(screen(3, 3), 0x112233u);
  EXPECT_EQ(screen(4, 3), kBlack) << "transparent";
  EXPECT_EQ(screen(4, 4), kBlack) << "opaque but outside the clip";
  host::gdi::destroyIcon(icon);
  EXPECT_EQ(host::gdi::liveObjects().icons, 0);
  EXPECT_FALSE(host::gdi::createIcon(0, 2, argb));
}

}  // namespace
}  // namespace gdi_test
