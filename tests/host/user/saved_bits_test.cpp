// CS_SAVEBITS: what a window of such a class covers comes back when it goes,
// without the windows beneath painting again, unless something drew beneath
// it meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "host/gdi/gdi_internal.h"
#include "host/user/user_internal.h"
#include "tests/support/virtual_machine.h"

namespace {

// Pixels read back from the machine are 0xRRGGBB, while RGB() puts red in the lowest byte, so
// RGB(255, 0, 0) is 0x0000FF. Compare pixels with these constants and never with an RGB() value.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

// Counts the WM_PAINT messages of the window beneath. It lives outside the fixture because the
// window procedure has no way to reach the fixture object.
int paintsBelow = 0;

// BeginPaint erases with the class's red brush, so a repaint turns the green mark red. That is how
// the test tells restored bits (green) from a repaint (red). BeginPaint also validates the window;
// without it WM_PAINT would keep coming.
LRESULT CALLBACK countingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    ++paintsBelow;
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void fillClient(HWND window, const RECT& rect, COLORREF color) {
  HDC dc = GetDC(window);
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
}

// A red window over (0, 0, 300, 300) with a green mark drawn on it outside
// WM_PAINT, which only saved bits can bring back; the pop-up goes over the
// mark at (100, 100, 200, 200).
class SavedBitsTest : public ::testing::Test {
 protected:
  // The pump before the mark is drawn lets the first WM_PAINT go by; painted later, its red
  // background would wipe the mark out. The counter is zeroed last so that this first paint is not
  // counted.
  void SetUp() override {
    paintsBelow = 0;
    red = CreateSolidBrush(RGB(255, 0, 0));
    blue = CreateSolidBrush(RGB(0, 0, 255));
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = countingProcedure;
    windowClass.hbrBackground = red;
    windowClass.lpszClassName = "Below";
    ASSERT_TRUE(RegisterClass(&windowClass));
    // The same record is reused, so the two pop-up classes differ only in CS_SAVEBITS and their
    // name. A difference between their rows can then only come from that style.
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hbrBackground = blue;
    windowClass.style = CS_SAVEBITS;
    windowClass.lpszClassName = "SavingPopup";
    ASSERT_TRUE(RegisterClass(&windowClass));
    windowClass.style = 0;
    windowClass.lpszClassName = "PlainPopup";
    ASSERT_TRUE(RegisterClass(&windowClass));
    below = CreateWindowEx(0, "Below", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, HWND(), HMENU(),
                           HINSTANCE(), nullptr);
    vm.pump(10);
    fillClient(below, RECT{120, 120, 180, 180}, RGB(0, 255, 0));
    paintsBelow = 0;
  }
  void TearDown() override {
    DestroyWindow(below);
    DeleteObject(red);
    DeleteObject(blue);
    EXPECT_EQ(host::gdi::liveObjects().total(), 0);
  }

  host::testing::VirtualMachine vm;
  HBRUSH red;
  HBRUSH blue;
  HWND below;
};

// For each row the mark is drawn, a pop-up covers it, something happens meanwhile and the pop-up
// goes. Green at (150, 150) then means the bits came back, red that the window beneath painted
// again.
TEST_F(SavedBitsTest, WhatAPopupCoveredComesBackUnlessSomethingDrewBeneathIt) {
  struct Row {
    const char* name;
    const char* className;
    std::function<void(HWND below, HWND popup)> meanwhile;
    bool closeByDestroying;
    bool bitsBack;  // the green mark is back and nothing beneath painted
    DWORD frame = 0;
  };
  const Row rows[] = {
      {"hidden", "SavingPopup", [](HWND, HWND) {}, false, true},
      {"destroyed", "SavingPopup", [](HWND, HWND) {}, true, true},
      {"drawing beside it keeps the bits", "SavingPopup",
       [](HWND b, HWND) {
         // This square ends at 50 and the pop-up begins at 100, so the covered area is untouched.
         fillClient(b, RECT{0, 0, 50, 50}, RGB(0, 0, 0));
       },
       true, true},
      {"drawing beneath it", "SavingPopup",
       [](HWND b, HWND) {
         // This square overlaps the pop-up's corner from 100 to 110 both ways, which is enough to
         // make the saved bits stale, even though the mark itself is not touched.
         fillClient(b, RECT{90, 90, 110, 110}, RGB(0, 0, 0));
       },
       true, false},
      {"the window beneath painted again", "SavingPopup",
       [](HWND b, HWND) {
         // UpdateWindow sends WM_PAINT at once, so this paint happens while the pop-up is still
         // shown. It erases the mark, and bits saved earlier would bring back a picture that is
         // out of date.
         InvalidateRect(b, nullptr, TRUE);
         UpdateWindow(b);
       },
       false, false},
      {"moved while shown", "SavingPopup",
       [](HWND, HWND p) { MoveWindow(p, 110, 110, 100, 100, TRUE); }, true, false},
      {"a class without CS_SAVEBITS", "PlainPopup", [](HWND, HWND) {}, false, false},
      // As the password prompt's text does, sticking out past its right
      // edge: what its frame clips away is drawn on it, not beneath it.
      {"its own child, clipped by its frame, drawing", "SavingPopup",
       [](HWND, HWND p) {
         // The child starts 10 into a client area less than 100 wide but is 150 wide, so its fill
         // would reach beyond the pop-up if it were not clipped. It goes with its parent when the
         // pop-up is destroyed.
         HWND child = CreateWindowEx(0, "PlainPopup", "", WS_CHILD | WS_VISIBLE, 10, 10, 150, 20, p,
                                     HMENU(), HINSTANCE(), nullptr);
         fillClient(child, RECT{0, 0, 150, 20}, RGB(0, 0, 0));
       },
       true, true, WS_DLGFRAME},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The mark is drawn anew because a row without saved bits leaves red in its place.
    fillClient(below, RECT{120, 120, 180, 180}, RGB(0, 255, 0));
    vm.pump(10);
    paintsBelow = 0;
    HWND popup = CreateWindowEx(0, row.className, "", WS_POPUP | WS_VISIBLE | row.frame, 100, 100,
                                100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
    vm.pump(10);
    // Blue here proves that the pop-up really covers the mark; otherwise a green pixel at the end
    // would prove nothing.
    ASSERT_EQ(vm.pixel(150, 150), kBlue);
    row.meanwhile(below, popup);
    vm.pump(10);
    // Paints caused by the row's own action are set apart, so that only those after the pop-up
    // went decide the last check.
    int paintsWhileShown = paintsBelow;
    if (row.closeByDestroying) {
      DestroyWindow(popup);
    } else {
      ShowWindow(popup, SW_HIDE);
    }
    vm.pump(10);
    EXPECT_EQ(vm.pixel(150, 150), row.bitsBack ? kGreen : kRed);
    // This point lies under the pop-up's first position but outside the mark, which starts at 120,
    // so it must be red whether it was restored or painted again.
    EXPECT_EQ(vm.pixel(105, 105), kRed);
    EXPECT_EQ(paintsBelow > paintsWhileShown, !row.bitsBack) << "painted again only without bits";
    // A hidden pop-up still exists and has to go before the next row; a destroyed one is already
    // gone.
    if (IsWindow(popup)) DestroyWindow(popup);
  }
}

}  // namespace
