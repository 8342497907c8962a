// Mapping modes: the 16-bit return values and where logical units land.
#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using MappingTest = GdiTest;

// Checks what the mapping setters return and where logical rectangles land on the screen. A point
// is moved by the window origin, scaled by viewport extent over window extent, and moved by the
// viewport origin; text mode leaves out the scaling. The drawing tests fill a rectangle with white
// and derive its device position from the pixels, so the black starting screen matters.
TEST_F(MappingTest, SettersReturnThePreviousValuePackedInADword) {
  DisplayDC dc;
  EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
  EXPECT_EQ(SetViewportOrg(dc, 3, -4), static_cast<DWORD>(MAKELONG(0, 0)));
  // x is in the low word and y in the high word, so the pair (3, -4) comes back as 0xFFFC0003.
  EXPECT_EQ(SetViewportOrg(dc, 5, 6), static_cast<DWORD>(MAKELONG(3, -4)));
  EXPECT_EQ(SetViewportExt(dc, 31, 62), static_cast<DWORD>(MAKELONG(1, 1)));
  EXPECT_EQ(SetViewportExt(dc, 31, 31), static_cast<DWORD>(MAKELONG(31, 62)));
  EXPECT_EQ(SetWindowOrg(dc, -1, 2), static_cast<DWORD>(MAKELONG(0, 0)));
  EXPECT_EQ(SetWindowOrg(dc, 0, 0), static_cast<DWORD>(MAKELONG(-1, 2)));
  EXPECT_EQ(SetWindowExt(dc, 15, 15), static_cast<DWORD>(MAKELONG(1, 1)));
  EXPECT_EQ(SetWindowExt(dc, 0, 15), 0u) << "a zero extent is refused";
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
  // Modes run from 1 to 8; 0 and 9 are the nearest values outside, and 0 reports the refusal.
  EXPECT_EQ(SetMapMode(dc, 0), 0);
  EXPECT_EQ(SetMapMode(dc, 9), 0);
  EXPECT_EQ(MoveTo(dc, 7, -8), static_cast<DWORD>(MAKELONG(0, 0)));
  EXPECT_EQ(MoveTo(dc, 1, 1), static_cast<DWORD>(MAKELONG(7, -8)));
}

TEST_F(MappingTest, TextModeKeepsItsOneToOneExtents) {
  DisplayDC dc;
  // The extents must have no effect in text mode, but the origins do: (2, 1) - (2, 1) + (10, 10)
  // puts the single pixel at (10, 10).
  SetViewportExt(dc, 10, 10);
  SetWindowExt(dc, 2, 2);
  SetWindowOrg(dc, 2, 1);
  SetViewportOrg(dc, 10, 10);
  RECT r{2, 1, 3, 2};
  FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(picture(9, 9, 12, 12, {{kBlack, '.'}, {kWhite, '#'}}),
            "...\n"
            ".#.\n"
            "...\n");
}

TEST_F(MappingTest, AnisotropicStretchesLogicalUnitsOverTheViewport) {
  struct Case {
    int client;
    RECT logical;
    const char* expected;  // device box left,top-right,bottom
  };
  // Each edge is scaled on its own and rounded to nearest. With client 31, 3 * 31 / 15 = 6.2 gives
  // 6 and 11 * 31 / 15 = 22.7 gives 23.
  const Case cases[] = {
      {15, {0, 0, 15, 15}, "0,0-15,15"}, {31, {0, 0, 15, 15}, "0,0-31,31"},
      {31, {0, 0, 7, 7}, "0,0-14,14"},   {31, {8, 8, 15, 15}, "17,17-31,31"},
      {31, {3, 5, 11, 9}, "6,10-23,19"}, {20, {1, 1, 2, 2}, "1,1-3,3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.client);
    host::gdi::setScreenSize(40, 40);
    HDC dc = host::gdi::createDisplayDC(
        {2, 0}, {{2, 0, static_cast<int16_t>(2 + c.client), static_cast<int16_t>(c.client)}});
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExt(dc, c.client, c.client);
    SetWindowExt(dc, 15, 15);
    FillRect(dc, &c.logical, HBRUSH(GetStockObject(WHITE_BRUSH)));
    host::gdi::deleteDisplayDC(dc);
    // The start values lie outside the possible range, so the first white pixel replaces all four.
    int left = 99, top = 99, right = -1, bottom = -1;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (screen(x, y) != kWhite) continue;
        // The window starts at screen column 2, hence x - 2; the right edge is exclusive, hence x
        // - 2 + 1.
        left = std::min(left, x - 2);
        top = std::min(top, y);
        right = std::max(right, x - 1);
        bottom = std::max(bottom, y + 1);
      }
    }
    EXPECT_EQ(std::to_string(left) + "," + std::to_string(top) + "-" + std::to_string(right) + "," +
                  std::to_string(bottom),
              c.expected);
  }
}

TEST_F(MappingTest, IsotropicKeepsUnitsSquare) {
  DisplayDC dc;
  SetMapMode(dc, MM_ISOTROPIC);
  // In this mode the window extent goes first, since the viewport extent is fitted to it: 20 by 10
  // shrinks to 10 by 10.
  SetWindowExt(dc, 10, 10);
  SetViewportExt(dc, 20, 10);
  RECT r{0, 0, 10, 10};
  FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(screen(9, 9), kWhite);
  EXPECT_EQ(screen(10, 0), kBlack) << "the wider viewport extent shrank to keep units square";
}

}  // namespace
}  // namespace gdi_test
