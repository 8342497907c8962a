// Filling, inverting and framing rectangles; pixels; what changed on the screen.
#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using FillTest = GdiTest;

// Draws on a fresh 40 by 30 screen through GDI calls and checks the resulting pixels, singly or as
// text pictures made with this black and white legend. The expected pictures count on the screen
// being black at the start, so a white pixel is one the test painted. Screen values are
// 0x00RRGGBB, while GDI colours carry red in the low byte. Brushes, bitmaps and memory contexts
// have to be released before a test ends, because the fixture's teardown expects no live objects.
const std::vector<std::pair<uint32_t, char>> kBlackWhite = {{kBlack, '.'}, {kWhite, '#'}};

TEST_F(FillTest, FillRectCoversLeftAndTopEdgesButNotRightAndBottom) {
  DisplayDC screenDC;
  // Right and bottom are exclusive: columns 1 to 3 and rows 1 to 2 turn white, while column 4 and
  // row 3 stay black.
  RECT r{1, 1, 4, 3};
  EXPECT_TRUE(FillRect(screenDC, &r, HBRUSH(GetStockObject(WHITE_BRUSH))));
  EXPECT_EQ(picture(0, 0, 5, 4, kBlackWhite),
            ".....\n"
            ".###.\n"
            ".###.\n"
            ".....\n");
  // Left equals right, so the rectangle has no width and paints nothing, although it is five rows
  // high.
  RECT empty{3, 3, 3, 8};
  FillRect(screenDC, &empty, HBRUSH(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(screen(3, 3), kBlack);
  // A hollow brush paints nothing; a system colour index + 1 paints that colour.
  RECT all{0, 0, 40, 30};
  FillRect(screenDC, &all, HBRUSH(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(screen(0, 0), kBlack);
  // The added 1 keeps colour index 0 distinct from a null brush handle.
  FillRect(screenDC, &all, HBRUSH(COLOR_BTNSHADOW + 1));
  EXPECT_EQ(screen(0, 0), 0x808080u);
  EXPECT_FALSE(FillRect(screenDC, &all, HBRUSH(0x5555)));
}

TEST_F(FillTest, InvertRectTwiceRestoresEveryPixel) {
  DisplayDC screenDC;
  for (int x = 0; x < 8; ++x) {
    // The largest channels are 7 * 30 = 210, 5 * 40 = 200 and 7 * 5 = 35, so no value overflows
    // its byte.
    for (int y = 0; y < 6; ++y) SetPixel(screenDC, x, y, RGB(x * 30, y * 40, x * y));
  }
  std::vector<uint32_t> before(host::gdi::screenPixels(), host::gdi::screenPixels() + 40 * 30);
  RECT r{2, 1, 7, 5};
  InvertRect(screenDC, &r);
  // The buffer runs row by row, 40 pixels each, so (x, y) is at y * 40 + x. The mask drops the top
  // byte that ~ also flips: 0x3C2802 becomes 0xC3D7FD.
  EXPECT_EQ(screen(2, 1), ~before[1 * 40 + 2] & kWhite);
  EXPECT_EQ(screen(7, 1), before[1 * 40 + 7]);
  InvertRect(screenDC, &r);
  std::vector<uint32_t> after(host::gdi::screenPixels(), host::gdi::screenPixels() + 40 * 30);
  EXPECT_EQ(after, before);
}

TEST_F(FillTest, FrameRectDrawsInsideAndFocusRectanglesUndoThemselves) {
  DisplayDC screenDC;
  RECT r{1, 1, 6, 5};
  FrameRect(screenDC, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(picture(0, 0, 7, 6, kBlackWhite),
            ".......\n"
            ".#####.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#####.\n"
            ".......\n");
  // Setting the size again gives a black screen, which the next picture needs because a focus
  // rectangle inverts what is already there.
  host::gdi::setScreenSize(40, 30);
  // On this border the inverted pixels are those where x + y is even: (1, 1) and (2, 4) turn
  // white, (1, 2) does not.
  DrawFocusRect(screenDC, &r);
  EXPECT_EQ(picture(0, 0, 7, 6, kBlackWhite),
            ".......\n"
            ".#.#.#.\n"
            ".......\n"
            ".#...#.\n"
            "..#.#..\n"
            ".......\n");
  DrawFocusRect(screenDC, &r);
  EXPECT_EQ(picture(0, 0, 7, 6, kBlackWhite),
            ".......\n.......\n.......\n.......\n.......\n.......\n");
}

TEST_F(FillTest, DrawingLandsRelativeToTheOriginAndOnlyInsideTheVisibleRectangles) {
  // A client at (5, 4) of which an L-shaped part is visible.
  HDC window = host::gdi::createDisplayDC({5, 4}, {{5, 4, 9, 6}, {5, 6, 7, 8}});
  // The rectangle is in client coordinates and far larger than the window, so the shape of the
  // result comes from the clip alone.
  RECT all{-100, -100, 100, 100};
  FillRect(window, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(picture(4, 3, 10, 9, kBlackWhite),
            "......\n"
            ".####.\n"
            ".####.\n"
            ".##...\n"
            ".##...\n"
            "......\n");
  // Client (3, 3) is screen (8, 7), right of the lower rectangle, which ends before column 7.
  EXPECT_EQ(SetPixel(window, 3, 3, RGB(255, 0, 0)), CLR_INVALID) << "outside the visible part";
  EXPECT_EQ(screen(8, 7), kBlack);
  EXPECT_EQ(SetPixel(window, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(screen(5, 4), 0xFF0000u);
  EXPECT_EQ(GetPixel(window, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(window, 3, 3), CLR_INVALID);
  host::gdi::deleteDisplayDC(window);
}

TEST_F(FillTest, ChangedScreenRectanglesAreReportedOnceAndClipped) {
  // Taking the list also empties it, so earlier changes cannot mix with those made below.
  host::gdi::takeDirtyRects();
  HDC window = host::gdi::createDisplayDC({10, 10}, {{10, 10, 20, 20}});
  // Shifted by the origin this is (5, 12) to (14, 40); clipping to the window leaves (10, 12) to
  // (14, 20).
  RECT r{-5, 2, 4, 30};
  FillRect(window, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
  // This lands on (10, 13) to (12, 15), inside the area already reported, so the list must still
  // hold one rectangle.
  RECT inner{0, 3, 2, 5};
  FillRect(window, &inner, HBRUSH(GetStockObject(BLACK_BRUSH)));
  host::gdi::deleteDisplayDC(window);
  std::vector<RECT> dirty = host::gdi::takeDirtyRects();
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0].left, 10);
  EXPECT_EQ(dirty[0].top, 12);
  EXPECT_EQ(dirty[0].right, 14);
  EXPECT_EQ(dirty[0].bottom, 20);
  EXPECT_TRUE(host::gdi::takeDirtyRects().empty());
}

TEST_F(FillTest, MonochromeBitmapsTakeTheNearerOfBlackAndWhite) {
  HDC memory = CreateCompatibleDC(HDC());
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, nullptr);
  HGDIOBJ previous = SelectObject(memory, mono);
  // The two greys bracket the switch: 192 per channel must read back as white and 128 as black.
  HBRUSH light = CreateSolidBrush(RGB(192, 192, 192));
  HBRUSH dark = CreateSolidBrush(RGB(128, 128, 128));
  RECT left{0, 0, 1, 1}, right{1, 0, 2, 1};
  FillRect(memory, &left, light);
  FillRect(memory, &right, dark);
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(memory, 1, 0), RGB(0, 0, 0));
  // A selected bitmap cannot be deleted, so the old one goes back in first.
  SelectObject(memory, previous);
  DeleteObject(light);
  DeleteObject(dark);
  DeleteObject(mono);
  DeleteDC(memory);
}

TEST_F(FillTest, SystemColoursAreTheWindows31DefaultScheme) {
  struct Case {
    int index;
    COLORREF color;
  };
  const Case cases[] = {
      {COLOR_BTNFACE, RGB(192, 192, 192)},
      {COLOR_BTNSHADOW, RGB(128, 128, 128)},
      {COLOR_BTNTEXT, RGB(0, 0, 0)},
      {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
      {COLOR_WINDOW, RGB(255, 255, 255)},
      {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
      {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
      {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
      {COLOR_INACTIVECAPTION, RGB(255, 255, 255)},
      {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
      {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
      {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
      {COLOR_GRAYTEXT, RGB(128, 128, 128)},
      {COLOR_APPWORKSPACE, RGB(255, 255, 255)},
      {21, 0},
      {-1, 0},
  };
  // Indexes 21 and -1 must give 0, which is also black, so the result alone does not tell a bad
  // index from a black entry.
  for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << "index " << c.index;
}

}  // namespace
}  // namespace gdi_test
