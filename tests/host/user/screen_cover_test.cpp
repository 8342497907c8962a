/*
 * Checks two questions asked about the windows on a 640 x 480 screen: whether a visible top-most
 * window covers all of it, and which box encloses the visible windows. Windows of a plain class
 * are created and destroyed on a virtual machine, and the answers are read after each step. Both
 * answers depend on which windows exist at that moment, so each test destroys what it creates and
 * checks that the answer falls back.
 */
#include <gtest/gtest.h>

#include "host/seam/screen.h"
#include "tests/support/virtual_machine.h"

namespace host {
namespace {

HWND makeWindow(DWORD exStyle, DWORD style, int x, int y, int width, int height) {
  return CreateWindowEx(exStyle, "CoverTest", "", style, x, y, width, height, HWND(), HMENU(),
                        HINSTANCE(), nullptr);
}

class ScreenCover : public ::testing::Test {
 protected:
  ScreenCover() : vm_(640, 480) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "CoverTest";
    RegisterClass(&windowClass);
  }
  host::testing::VirtualMachine vm_;
};

// Each failing row differs from the first in just one condition. The larger window runs from -10
// to 690 and 490, so covering the screen does not require matching its size.
TEST_F(ScreenCover, OnlyAVisibleTopMostWindowOverTheWholeScreenTakesTheInput) {
  struct Case {
    const char* name;
    DWORD exStyle;
    DWORD style;
    int x, y, width, height;
    bool covers;
  };
  const Case cases[] = {
      {"the saver's window", WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, true},
      {"larger than the screen", WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, -10, -10, 700, 500, true},
      {"not top-most", 0, WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, false},
      {"hidden", WS_EX_TOPMOST, WS_POPUP, 0, 0, 640, 480, false},
      {"a pixel short", WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, 0, 0, 640, 479, false},
  };
  for (const Case& c : cases) {
    HWND window = makeWindow(c.exStyle, c.style, c.x, c.y, c.width, c.height);
    ASSERT_TRUE(window) << c.name;
    EXPECT_EQ(topMostWindowCoversScreen(), c.covers) << c.name;
    DestroyWindow(window);
    EXPECT_FALSE(topMostWindowCoversScreen()) << c.name << ", destroyed";
  }
}

TEST_F(ScreenCover, TheShownPartIsTheBoxAroundTheVisibleWindowsOnTheScreen) {
  EXPECT_EQ(visibleWindowsBounds(), (Box{})) << "no window yet";
  HWND dialog = makeWindow(0, WS_POPUP | WS_VISIBLE, 50, 30, 290, 160);
  EXPECT_EQ(visibleWindowsBounds(), (Box{50, 30, 290, 160}));
  HWND hidden = makeWindow(0, WS_POPUP, 0, 0, 20, 20);
  EXPECT_EQ(visibleWindowsBounds(), (Box{50, 30, 290, 160})) << "a hidden window adds nothing";
  HWND owned = makeWindow(0, WS_POPUP | WS_VISIBLE, 60, 50, 300, 140);
  // The union runs from (50, 30) to (360, 190): the right edge is 60 + 300, the bottom 190 for
  // both windows. As position and size that is 50, 30, 310, 160.
  EXPECT_EQ(visibleWindowsBounds(), (Box{50, 30, 310, 160}));
  HWND offScreen = makeWindow(0, WS_POPUP | WS_VISIBLE, 600, 400, 100, 100);
  // The last window would end at (700, 500) but is cut to (640, 480), so the size is 640 - 50 =
  // 590 by 480 - 30 = 450.
  EXPECT_EQ(visibleWindowsBounds(), (Box{50, 30, 590, 450})) << "cut at the screen's edge";
  for (HWND window : {offScreen, owned, hidden, dialog}) DestroyWindow(window);
  EXPECT_EQ(visibleWindowsBounds(), (Box{}));
}

}  // namespace
}  // namespace host
