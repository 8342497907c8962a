// Painting: erasing with the class brush, BeginPaint's update area, DCs
// clipped to what of a window is visible, frames and captions.
#include <gtest/gtest.h>

#include "host/gdi/gdi_internal.h"
#include "host/user/user_internal.h"
#include "message_recorder.h"
#include "tests/support/virtual_machine.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// COLORREF keeps red in its low byte, while screen pixels are compared as 0xRRGGBB, so the
// channels are put in the other order: RGB(255, 0, 0) is 0x0000FF and comes out as 0xFF0000, which
// is kRed.
uint32_t rgbOf(COLORREF color) {
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// Shared by the windows of a test: each WM_PAINT overwrites it, so it describes the latest
// BeginPaint and nothing earlier.
PAINTSTRUCT lastPaint;
int paintCount = 0;

// This procedure draws nothing itself, so a class colour found on the screen comes from erasing
// the background. BeginPaint is still needed, because it validates the update area; without it
// WM_PAINT would keep coming.
LRESULT CALLBACK paintingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    ++paintCount;
    BeginPaint(window, &lastPaint);
    EndPaint(window, &lastPaint);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class PaintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paintCount = 0;
    red = CreateSolidBrush(RGB(255, 0, 0));
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = paintingProcedure;
    windowClass.hbrBackground = red;
    windowClass.lpszClassName = "RedPainter";
    ASSERT_TRUE(RegisterClass(&windowClass));
    // A system colour is given as its index plus one, which keeps index 0 distinct from a null
    // brush.
    windowClass.hbrBackground = HBRUSH(COLOR_HIGHLIGHT + 1);
    windowClass.lpszClassName = "SystemColourPainter";
    ASSERT_TRUE(RegisterClass(&windowClass));
    windowClass.hbrBackground = HBRUSH();
    windowClass.lpszClassName = "Unerased";
    ASSERT_TRUE(RegisterClass(&windowClass));
  }
  void TearDown() override {
    // Windows go before the brush their class erases with, and both go before the object count,
    // which must reach zero. IsWindow skips handles that a test has already destroyed.
    for (HWND w : windows) {
      if (IsWindow(w)) DestroyWindow(w);
    }
    DeleteObject(red);
    EXPECT_EQ(host::user::liveWindowCount(), 0);
    EXPECT_EQ(host::gdi::liveObjects().total(), 0) << "a GDI object leaked";
  }
  HWND make(const char* className, DWORD style, int x, int y, int w, int h, DWORD exStyle = 0) {
    HWND made = CreateWindowEx(exStyle, className, "Caption", style, x, y, w, h, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
    windows.push_back(made);
    return made;
  }

  host::testing::VirtualMachine vm;
  HBRUSH red;
  std::vector<HWND> windows;
};

TEST_F(PaintingTest, TheBackgroundIsErasedWithTheClassBrushOrSystemColour) {
  make("RedPainter", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
  make("SystemColourPainter", WS_POPUP | WS_VISIBLE, 100, 10, 50, 50);
  vm.pump(10);
  EXPECT_EQ(vm.pixel(10, 10), kRed);
  // Right and bottom edges are exclusive: 50 pixels starting at 10 cover 10 to 59, so (59, 59) is
  // the last pixel inside and (60, 60) is already outside.
  EXPECT_EQ(vm.pixel(59, 59), kRed);
  EXPECT_NE(vm.pixel(60, 60), kRed);
  EXPECT_EQ(vm.pixel(120, 30), rgbOf(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(paintCount, 2);
}

TEST_F(PaintingTest, BeginPaintReportsTheInvalidAreaAndValidatesIt) {
  HWND w = make("Unerased", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  vm.pump(10);
  EXPECT_TRUE(lastPaint.fErase) << "a class without a brush leaves erasing to the window";
  RECT a{10, 10, 20, 20};
  RECT b{30, 5, 40, 15};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  // Cleared after the first paint, so that the count covers just the two invalidations, which must
  // merge into one WM_PAINT.
  paintCount = 0;
  vm.pump(10);
  EXPECT_EQ(paintCount, 1);
  EXPECT_FALSE(lastPaint.fErase);
  // rcPaint is the box around both rectangles: left is min(10, 30), top min(10, 5), right max(20,
  // 40) and bottom max(20, 15).
  EXPECT_EQ(lastPaint.rcPaint.left, 10);
  EXPECT_EQ(lastPaint.rcPaint.top, 5);
  EXPECT_EQ(lastPaint.rcPaint.right, 40);
  EXPECT_EQ(lastPaint.rcPaint.bottom, 20);

  InvalidateRect(w, nullptr, TRUE);
  ValidateRect(w, nullptr);
  paintCount = 0;
  vm.pump(10);
  EXPECT_EQ(paintCount, 0) << "a validated window is not painted";
}

TEST_F(PaintingTest, GetDcDrawsOnlyWhereTheWindowIsVisible) {
  HWND below = make("RedPainter", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  make("RedPainter", WS_POPUP | WS_VISIBLE, 50, 50, 50, 50, WS_EX_TOPMOST);
  vm.pump(10);
  HDC dc = GetDC(below);
  ASSERT_TRUE(dc);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // Reaches beyond the 200 by 200 window on all four sides, so that the DC's clipping, not the
  // rectangle, decides where blue ends up.
  RECT all{-10, -10, 400, 400};
  FillRect(dc, &all, blue);
  EXPECT_EQ(ReleaseDC(below, dc), 1);
  DeleteObject(blue);
  EXPECT_EQ(vm.pixel(10, 10), kBlue);
  EXPECT_EQ(vm.pixel(60, 60), kRed) << "the window above is not drawn over";
  EXPECT_NE(vm.pixel(250, 250), kBlue) << "nothing outside the client area";
}

TEST_F(PaintingTest, TopMostWindowsStayAboveOthers) {
  HWND topMost = make("RedPainter", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, WS_EX_TOPMOST);
  HWND later = make("SystemColourPainter", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  vm.pump(10);
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), topMost);
  EXPECT_EQ(vm.pixel(50, 50), kRed);
  // Activating the ordinary window must not lift it over the topmost one; it stays next in the
  // order, directly below.
  SetActiveWindow(later);
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), topMost);
  EXPECT_EQ(GetWindow(topMost, GW_HWNDFIRST), topMost);
  EXPECT_EQ(GetWindow(topMost, GW_HWNDNEXT), later);
}

TEST_F(PaintingTest, WhatAWindowUncoversIsPaintedAgain) {
  HWND below = make("RedPainter", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND above = make("SystemColourPainter", WS_POPUP | WS_VISIBLE, 50, 50, 50, 50);
  vm.pump(10);
  EXPECT_NE(vm.pixel(60, 60), kRed);
  DestroyWindow(above);
  vm.pump(10);
  EXPECT_EQ(vm.pixel(60, 60), kRed);
  // The pixel is read without pumping in between, so hiding has to bring the desktop back before
  // ShowWindow returns.
  ShowWindow(below, SW_HIDE);
  EXPECT_EQ(vm.pixel(10, 10), rgbOf(GetSysColor(COLOR_BACKGROUND))) << "the desktop, at once";
}

TEST_F(PaintingTest, TheDesktopHasOneColourBeforeAndAfterAWindowCoversIt) {
  uint32_t neverCovered = vm.pixel(600, 400);
  EXPECT_EQ(neverCovered, rgbOf(GetSysColor(COLOR_BACKGROUND)));
  HWND w = make("RedPainter", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  vm.pump(10);
  ASSERT_EQ(vm.pixel(50, 50), kRed);
  DestroyWindow(w);
  vm.pump(10);
  EXPECT_EQ(vm.pixel(50, 50), neverCovered);
  EXPECT_EQ(vm.pixel(600, 400), neverCovered);
}

TEST_F(PaintingTest, CaptionsAreDrawnActiveAndInactive) {
  HWND w = make("RedPainter", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 100, 100, 200, 100);
  vm.pump(10);
  RECT client;
  GetClientRect(w, &client);
  // Works backwards from the client size: adding the frame and caption for the same styles must
  // give the 200 by 100 that the window was created with.
  RECT outer{0, 0, client.right, client.bottom};
  AdjustWindowRectEx(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, 0);
  EXPECT_EQ(outer.right - outer.left, 200);
  EXPECT_EQ(outer.bottom - outer.top, 100);
  EXPECT_EQ(client.bottom, 100 - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER));
  // Far right of the caption, clear of the text.
  EXPECT_EQ(vm.pixel(295, 105), rgbOf(GetSysColor(COLOR_ACTIVECAPTION)));
  EXPECT_EQ(vm.pixel(100, 100), rgbOf(GetSysColor(COLOR_WINDOWFRAME)));
  // Losing the focus makes the window inactive; the pump then lets the caption be redrawn before
  // the same pixel is read again.
  vm.loseFocus();
  vm.pump(10);
  EXPECT_EQ(vm.pixel(295, 105), rgbOf(GetSysColor(COLOR_INACTIVECAPTION)));
}

}  // namespace
