// Lines, rectangles and polygons, and the spin arrows drawn through a
// stretched mapping.
#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using ShapesTest = GdiTest;

// Pixels compare as 0xRRGGBB, so a pen of RGB(255, 0, 0) shows up as 0xFF0000 and prints 'r',
// although a COLORREF keeps red in its low byte. A test that draws in a further colour needs an
// entry here.
const std::vector<std::pair<uint32_t, char>> kLegend = {
    {kBlack, '.'}, {kWhite, '#'}, {0xC0C0C0, '-'}, {0xFF0000, 'r'}};

// LineTo starts at the current position and leaves it at its end point, so the three lines join
// up. The end that one line leaves out is the first pixel of the next: (5,1) is inked by the
// second line and (5,4) by the third.
TEST_F(ShapesTest, LinesLeaveOutTheirLastPixel) {
  DisplayDC dc;
  SelectObject(dc, GetStockObject(WHITE_PEN));
  MoveTo(dc, 1, 1);
  EXPECT_TRUE(LineTo(dc, 5, 1));
  LineTo(dc, 5, 4);
  // From (5,4) the columns 5, 4, 3 and 2 have the exact heights 4, 3.25, 2.5 and 1.75 and land on
  // rows 4, 3, 3 and 2. The tie at 2.5 goes towards the row the line started from.
  LineTo(dc, 1, 1);  // a shallow diagonal back to the start
  MoveTo(dc, 8, 0);
  LineTo(dc, 8, 0);  // no length, no pixel
  EXPECT_EQ(picture(0, 0, 9, 5, kLegend),
            ".........\n"
            ".#####...\n"
            "..#..#...\n"
            "...###...\n"
            ".....#...\n");
}

// Swapping the ends moves the missing pixel to the other end: (0,0) to (4,4) lacks (4,4), and the
// way back lacks (0,0). The last two cases hold the ties to the starting side: at column 1 of
// (0,0) to (4,2) the height is 0.5, which stays on row 0.
TEST_F(ShapesTest, DiagonalsInEveryDirectionStepOnePixelPerColumn) {
  struct Case {
    int x0, y0, x1, y1;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, 4, 4, "#....\n.#...\n..#..\n...#.\n.....\n"},
      {4, 4, 0, 0, ".....\n.#...\n..#..\n...#.\n....#\n"},
      {0, 4, 4, 0, ".....\n...#.\n..#..\n.#...\n#....\n"},
      {0, 0, 4, 2, "##...\n..##.\n.....\n.....\n.....\n"},
      {0, 0, 2, 4, "#....\n#....\n.#...\n.#...\n.....\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x0) + "," + std::to_string(c.y0) + " to " + std::to_string(c.x1) +
                 "," + std::to_string(c.y1));
    // A new screen starts black, so no case sees the pixels of the one before.
    host::gdi::setScreenSize(40, 30);
    DisplayDC dc;
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, c.x0, c.y0);
    LineTo(dc, c.x1, c.y1);
    EXPECT_EQ(picture(0, 0, 5, 5, kLegend), c.expected);
  }
}

// The dotted pen repeats three pixels on and three off. From 0 to 9 that inks columns 0-2 and 6-8,
// leaves 3-5 as the gap, and column 9 is the end point left out.
TEST_F(ShapesTest, DashedPensLeaveGapsOfTheBackgroundWhenOpaque) {
  DisplayDC dc;
  HPEN dots = CreatePen(PS_DOT, 0, RGB(255, 255, 255));
  HGDIOBJ previous = SelectObject(dc, dots);
  // No background mode has been set yet, so this also holds a new DC to being opaque: the first
  // line's gap must come out red.
  SetBkColor(dc, RGB(255, 0, 0));
  MoveTo(dc, 0, 0);
  LineTo(dc, 9, 0);
  SetBkMode(dc, TRANSPARENT);
  MoveTo(dc, 0, 1);
  LineTo(dc, 9, 1);
  EXPECT_EQ(picture(0, 0, 10, 2, kLegend),
            "###rrr###.\n"
            "###...###.\n");
  // GDI objects must not be deleted while a DC has them selected, so the old pen goes back first.
  SelectObject(dc, previous);
  DeleteObject(dots);
}

// The right and bottom edges are exclusive: (1,1)-(6,5) covers columns 1 to 5 and rows 1 to 4,
// with the outline inside that area, which leaves 3 by 2 pixels for the brush. Without a pen one
// more column and row drop out, so (8,1)-(12,5) fills 3 by 3 instead of 4 by 4.
TEST_F(ShapesTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  DisplayDC dc;
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, red);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
  EXPECT_TRUE(Rectangle(dc, 1, 1, 6, 5));
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 8, 1, 12, 5);  // one pixel smaller without a pen
  EXPECT_EQ(picture(0, 0, 13, 6, kLegend),
            ".............\n"
            ".#####..rrr..\n"
            ".#rrr#..rrr..\n"
            ".#rrr#..rrr..\n"
            ".#####.......\n"
            ".............\n");
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(red);
}

TEST_F(ShapesTest, PolygonsFillByTheAlternateRule) {
  DisplayDC dc;
  // Without a pen the pixels tested come from the fill alone. No brush is selected either, so the
  // star takes the white brush of a new DC.
  SelectObject(dc, GetStockObject(NULL_PEN));
  // A five-pointed star drawn in one stroke leaves its centre empty.
  const POINT star[5] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  EXPECT_TRUE(Polygon(dc, star, 5));
  // Along row 10 the star's edges cross at about x = 4, 6.8, 13.2 and 16. Filling runs from odd to
  // even crossings, so 4 to 6.8 and 13.2 to 16 are inside, while x = 10 has two crossings to its
  // left and is outside.
  EXPECT_EQ(screen(10, 10), kBlack) << "the centre is crossed twice";
  EXPECT_EQ(screen(10, 4), kWhite) << "the top point";
  EXPECT_EQ(screen(3, 8), kWhite) << "the left point";
  EXPECT_FALSE(Polygon(dc, star, 1));
  EXPECT_FALSE(Polygon(dc, nullptr, 3));
  // Two squares sharing an edge fill it once between them.
  host::gdi::setScreenSize(40, 30);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  // The fill leaves out the right and bottom edges: the left square inks columns 0 to 2 and the
  // right one begins at column 3, so the shared edge belongs to the right square only.
  const POINT left[4] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
  const POINT right[4] = {{3, 0}, {6, 0}, {6, 2}, {3, 2}};
  Polygon(dc, left, 4);
  EXPECT_EQ(picture(0, 0, 7, 3, kLegend),
            "###....\n"
            "###....\n"
            ".......\n");
  Polygon(dc, right, 4);
  EXPECT_EQ(picture(0, 0, 7, 3, kLegend),
            "######.\n"
            "######.\n"
            ".......\n");
}

// The spin control's painting: grey face, a centre line with the default
// pen, two triangles of 15x15 logical units stretched over the client. The
// screen around the client is red, to show nothing lands outside it.
std::string paintSpinArrows(int client) {
  host::gdi::setScreenSize(40, 40);
  {
    DisplayDC screenDC;
    RECT all{0, 0, 40, 40};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(screenDC, &all, red);
    DeleteObject(red);
  }
  // The DC's origin and its clip rectangle are both in screen coordinates. With the client at
  // (1,1), one pixel of red stays visible on all four sides.
  HDC dc = host::gdi::createDisplayDC(
      {1, 1}, {{1, 1, static_cast<int16_t>(1 + client), static_cast<int16_t>(1 + client)}});
  RECT rect{0, 0, static_cast<int16_t>(client), static_cast<int16_t>(client)};
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &rect, face);
  DeleteObject(face);
  HBRUSH text = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ oldBrush = SelectObject(dc, text);
  // The mapping mode has to come first, because GDI ignores extents set in a fixed mode such as
  // the default MM_TEXT. From here on a logical coordinate v lands at v * client / 15.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportOrg(dc, rect.left, rect.top);
  SetViewportExt(dc, rect.right - rect.left, rect.bottom - rect.top);
  SetWindowOrg(dc, 0, 0);
  SetWindowExt(dc, 15, 15);
  // Drawn before the solid pen is selected, so this line uses the default pen, which the
  // stretching does not widen.
  MoveTo(dc, 0, 7);
  LineTo(dc, 15, 7);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const POINT up[3] = {{7, 1}, {3, 5}, {11, 5}};
  const POINT down[3] = {{7, 13}, {3, 9}, {11, 9}};
  Polygon(dc, up, 3);
  Polygon(dc, down, 3);
  // Both objects leave the DC before they are deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  DeleteObject(text);
  host::gdi::deleteDisplayDC(dc);
  return picture(0, 0, client + 2, client + 2, kLegend);
}

TEST_F(ShapesTest, SpinArrowsLandRightOnA15PixelClient) {
  // Here one logical unit is one pixel, so the coordinates only shift by the client's origin: the
  // up arrow's tip (7,1) is at (8,2) in the picture, and its base from 3 to 11 is nine pixels
  // wide.
  EXPECT_EQ(paintSpinArrows(15),
            "rrrrrrrrrrrrrrrrr\n"
            "r---------------r\n"
            "r-------.-------r\n"
            "r------...------r\n"
            "r-----.....-----r\n"
            "r----.......----r\n"
            "r---.........---r\n"
            "r---------------r\n"
            "r...............r\n"
            "r---------------r\n"
            "r---.........---r\n"
            "r----.......----r\n"
            "r-----.....-----r\n"
            "r------...------r\n"
            "r-------.-------r\n"
            "r---------------r\n"
            "rrrrrrrrrrrrrrrrr\n");
}

// Stretched to 31 pixels the corners land at 31/15 of their place, rounded
// (the up arrow at (14,2), (6,10), (23,10)); the one-unit pen is two pixels
// wide and the centre line, drawn with the default pen, stays one pixel.
TEST_F(ShapesTest, SpinArrowsLandRightOnA31PixelClient) {
  // The down arrow's base is at 9 * 31 / 15 = 18.6, so 19, and its tip at 26.9, so 27. The
  // two-pixel pen covers the row of a point and the one above it, which is why the base fills
  // client rows 18 and 19, rows 19 and 20 of the picture.
  EXPECT_EQ(paintSpinArrows(31),
            "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
            "r-------------------------------r\n"
            "r-------------..----------------r\n"
            "r------------....---------------r\n"
            "r-----------......--------------r\n"
            "r----------........-------------r\n"
            "r---------...........-----------r\n"
            "r--------.............----------r\n"
            "r-------...............---------r\n"
            "r------.................--------r\n"
            "r-----...................-------r\n"
            "r-----...................-------r\n"
            "r-------------------------------r\n"
            "r-------------------------------r\n"
            "r-------------------------------r\n"
            "r...............................r\n"
            "r-------------------------------r\n"
            "r-------------------------------r\n"
            "r-------------------------------r\n"
            "r-----...................-------r\n"
            "r-----...................-------r\n"
            "r------.................--------r\n"
            "r-------...............---------r\n"
            "r--------.............----------r\n"
            "r---------...........-----------r\n"
            "r----------........-------------r\n"
            "r-----------......--------------r\n"
            "r------------....---------------r\n"
            "r-------------..----------------r\n"
            "r-------------------------------r\n"
            "r-------------------------------r\n"
            "r-------------------------------r\n"
            "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n");
}

}  // namespace
}  // namespace gdi_test
