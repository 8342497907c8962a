// Nothing is ever written outside a context's clip or its surface, however
// far outside the coordinates lie (memory bitmaps are checked by the
// sanitizers: a write past their pixels would be caught).
#include <functional>

#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using ClippingTest = GdiTest;

// One drawing call or short sequence, run on both a screen context and memory bitmaps. It must
// work on either and release what it creates.
struct Operation {
  const char* name;
  std::function<void(HDC)> draw;
  // False only skips the check that something was drawn. The PatBlt past 16 bits needs it: the low
  // 16 bits of 2147483000 are -648, for both x and width, so its area ends far left of the
  // surface.
  bool drawsSomething = true;
};

std::vector<Operation> everyOperation() {
  auto white = [] { return HBRUSH(GetStockObject(WHITE_BRUSH)); };
  // Static because the lambdas use it without capturing it and run after this function has
  // returned.
  static const RECT huge{-32768, -32768, 32767, 32767};
  return {
      {"FillRect", [=](HDC dc) { FillRect(dc, &huge, white()); }},
      {"InvertRect", [](HDC dc) { InvertRect(dc, &huge); }},
      {"FrameRect",
       [=](HDC dc) {
         // The frame starts outside on the left and top. With the screen test's offset (10, 8) its
         // right edge falls in column 23 and its bottom edge in row 19, inside the visible
         // rectangle.
         RECT r{-3, -3, 14, 12};
         FrameRect(dc, &r, white());
       }},
      {"DrawFocusRect",
       [](HDC dc) {
         RECT r{-3, -3, 14, 12};
         DrawFocusRect(dc, &r);
       }},
      {"PatBlt", [](HDC dc) { PatBlt(dc, -100, -100, 32767, 32767, WHITENESS); }},
      // Parameters are 16 bits wide, as on the 16-bit platform.
      {"PatBlt past 16 bits", [](HDC dc) { PatBlt(dc, 2147483000, 5, 2147483000, 5, WHITENESS); },
       false},
      {"BitBlt",
       [](HDC dc) {
         HDC memory = CreateCompatibleDC(dc);
         HBITMAP bitmap = CreateBitmap(64, 64, 1, 1, nullptr);
         HGDIOBJ previous = SelectObject(memory, bitmap);
         PatBlt(memory, 0, 0, 64, 64, WHITENESS);
         // This copy covers -30 to 33 on both axes and so crosses every edge of the surface.
         BitBlt(dc, -30, -30, 64, 64, memory, 0, 0, SRCCOPY);
         // The source origin of -100 puts the bitmap's first pixel at -30 + 100 = 70, past the
         // surface. Most of the requested area has no source pixels, so both reads and writes must
         // be limited.
         BitBlt(dc, -30, -30, 32767, 32767, memory, -100, -100, SRCCOPY);
         SelectObject(memory, previous);
         DeleteObject(bitmap);
         DeleteDC(memory);
       }},
      {"LineTo",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(WHITE_PEN));
         MoveTo(dc, -32768, -32768);
         // The diagonal runs through the visible area, and its extent of 65535 on each axis does
         // not fit in 16 bits.
         LineTo(dc, 32767, 32767);
         LineTo(dc, -32768, 32767);
         LineTo(dc, 5, -32768);
       }},
      {"wide LineTo",
       [](HDC dc) {
         // A pen this wide reaches about 15000 pixels to each side of a line only 8 long, so the
         // outline lies far outside while the middle covers the surface.
         HPEN pen = CreatePen(PS_SOLID, 30000, RGB(255, 255, 255));
         HGDIOBJ previous = SelectObject(dc, pen);
         MoveTo(dc, -3, 4);
         LineTo(dc, 5, 4);
         SelectObject(dc, previous);
         DeleteObject(pen);
       }},
      {"Rectangle",
       [=](HDC dc) {
         SelectObject(dc, white());
         SelectObject(dc, GetStockObject(WHITE_PEN));
         Rectangle(dc, -32768, -32768, 32767, 32767);
       }},
      {"Polygon",
       [=](HDC dc) {
         SelectObject(dc, white());
         const POINT points[3] = {{-32768, -32768}, {32767, 0}, {-32768, 32767}};
         Polygon(dc, points, 3);
       }},
      {"SetPixel",
       [](HDC dc) {
         // With the offset (10, 8) these points cover columns -30 to 49 and rows -32 to 31, so
         // each screen pixel is aimed at, visible or not.
         for (int y = -40; y < 40; ++y) {
           for (int x = -40; x < 40; ++x) SetPixel(dc, x, y, RGB(255, 255, 255));
         }
       }},
      {"text",
       [](HDC dc) {
         HFONT font = host::gdi::createFont("MS Sans Serif", 8, false);
         SetTextColor(dc, RGB(255, 255, 255));
         // The lines start left of the surface and run from above its top to below the bottom of
         // the 7-row bitmap, cutting glyphs at the edges.
         for (int y = -12; y < 20; y += 5) {
           host::gdi::drawTextLine(dc, font, -7, y, "WWWWWWWWWWWWWWWW", 3);
         }
         DeleteObject(font);
       }},
      {"icon",
       [](HDC dc) {
         std::vector<uint32_t> argb(32 * 32, 0xFFFFFFFF);
         HICON icon = host::gdi::createIcon(32, 32, argb.data());
         DrawIcon(dc, -10, -10, icon);
         host::gdi::destroyIcon(icon);
       }},
      {"stretched mapping",
       [=](HDC dc) {
         // One logical unit becomes 32767 pixels, and y is flipped. Logical x -32768 maps to
         // -32768 * 32767 - 32768 = -1073741824, so device coordinates need far more than 16 bits.
         SetMapMode(dc, MM_ANISOTROPIC);
         SetViewportExt(dc, 32767, 32767);
         SetWindowExt(dc, 1, -1);
         SetViewportOrg(dc, -32768, 32767);
         RECT r{-32768, -32768, 32767, 32767};
         FillRect(dc, &r, white());
         MoveTo(dc, -32768, 0);
         LineTo(dc, 32767, 1);
       }},
  };
}

TEST_F(ClippingTest, NoOperationTouchesAPixelOutsideTheVisibleRectangle) {
  for (const Operation& op : everyOperation()) {
    SCOPED_TRACE(op.name);
    host::gdi::setScreenSize(40, 30);
    // The visible rectangle starts two pixels inside the client origin, so a call that clips to
    // the client origin instead of the rectangle is noticed.
    HDC window = host::gdi::createDisplayDC({10, 8}, {{12, 10, 28, 22}});
    op.draw(window);
    host::gdi::deleteDisplayDC(window);
    int inside = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        // The right and bottom edges are exclusive, matching the rectangle given above.
        bool visible = x >= 12 && x < 28 && y >= 10 && y < 22;
        if (visible) {
          inside += screen(x, y) != kBlack;
        } else {
          // ASSERT ends the test at the first stray pixel instead of reporting hundreds.
          ASSERT_EQ(screen(x, y), kBlack) << "pixel " << x << "," << y;
        }
      }
    }
    if (op.drawsSomething) {
      EXPECT_GT(inside, 0) << "the operation drew nothing at all";
    }
  }
}

TEST_F(ClippingTest, NoOperationWritesOutsideAMemoryBitmap) {
  for (const Operation& op : everyOperation()) {
    SCOPED_TRACE(op.name);
    for (bool monochrome : {false, true}) {
      // A null context gives a memory context compatible with the screen.
      HDC memory = CreateCompatibleDC(HDC());
      HBITMAP bitmap =
          monochrome ? CreateBitmap(13, 7, 1, 1, nullptr) : CreateBitmap(13, 7, 1, 32, nullptr);
      HGDIOBJ previous = SelectObject(memory, bitmap);
      op.draw(memory);
      SelectObject(memory, previous);
      DeleteObject(bitmap);
      DeleteDC(memory);
    }
  }
}

}  // namespace
}  // namespace gdi_test
