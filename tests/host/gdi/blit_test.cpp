// BitBlt and PatBlt: colour conversions, raster operations and clipping.
#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using BlitTest = GdiTest;

// A memory context holding a new bitmap compatible with the screen.
struct MemoryCanvas {
  HDC dc;
  HBITMAP bitmap;
  // The bitmap the fresh context came with, kept so that the destructor can select it back.
  HGDIOBJ previous;
  MemoryCanvas(int width, int height, bool monochrome = false) {
    DisplayDC screenDC;
    dc = CreateCompatibleDC(screenDC);
    // The colour bitmap is made from the screen's context because a new memory context holds a
    // one-pixel monochrome bitmap, and a bitmap compatible with that would be monochrome too.
    bitmap = monochrome ? CreateBitmap(width, height, 1, 1, nullptr)
                        : CreateCompatibleBitmap(screenDC, width, height);
    previous = SelectObject(dc, bitmap);
  }
  // The order matters: the old bitmap goes back first, so that the canvas's own bitmap is selected
  // nowhere when it is deleted.
  ~MemoryCanvas() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

TEST_F(BlitTest, MonochromeSourceTakesTheDestinationsTextAndBackgroundColours) {
  // Bits 1 0 1 1: set bits become the background colour, clear bits the text colour.
  const uint8_t bits[2] = {0xB0, 0x00};
  // 0xB0 is 1011 0000 in binary and the leftmost pixel is the highest bit, so the top four bits
  // are the four pixels. The second byte pads the row to 16 bits, as CreateBitmap expects.
  HBITMAP mono = CreateBitmap(4, 1, 1, 1, bits);
  HDC memory = CreateCompatibleDC(HDC());
  HGDIOBJ previous = SelectObject(memory, mono);
  struct Case {
    const char* name;
    // When false, text and background are ignored and the context keeps its default black text on
    // white.
    bool setColours;
    COLORREF text, background;
    uint32_t set, clear;
  };
  // A COLORREF keeps red in its low byte, while the expected screen values keep it in the high
  // one: RGB(255, 0, 0) is 0x0000FF as a COLORREF and 0xFF0000 on the screen.
  const Case cases[] = {
      {"default colours", false, 0, 0, kWhite, kBlack},
      {"red text on green", true, RGB(255, 0, 0), RGB(0, 255, 0), 0x00FF00, 0xFF0000},
      {"white text on black", true, RGB(255, 255, 255), RGB(0, 0, 0), kBlack, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayDC screenDC;
    if (c.setColours) {
      // The colours are set on the destination, since a monochrome source is converted with the
      // destination's colours, not with those of the memory context.
      SetTextColor(screenDC, c.text);
      SetBkColor(screenDC, c.background);
    }
    // The four bits land in columns 2 to 5 of row 3, so only column 3 shows the clear colour.
    ASSERT_TRUE(BitBlt(screenDC, 2, 3, 4, 1, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(screen(2, 3), c.set);
    EXPECT_EQ(screen(3, 3), c.clear);
    EXPECT_EQ(screen(4, 3), c.set);
    EXPECT_EQ(screen(5, 3), c.set);
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(mono);
}

TEST_F(BlitTest, ColourSourceIntoMonochromeSetsBitsWhereItHasTheSourceBackgroundColour) {
  MemoryCanvas colour(3, 1);
  SetPixel(colour.dc, 0, 0, RGB(10, 20, 30));
  SetPixel(colour.dc, 1, 0, RGB(255, 255, 255));
  SetPixel(colour.dc, 2, 0, RGB(10, 20, 30));
  // This goes on the source context, whose background colour decides the conversion. Pixels 0 and
  // 2 equal it and become set bits, read back as white; the white pixel 1 differs and becomes
  // black, which shows that equality counts and not brightness.
  SetBkColor(colour.dc, RGB(10, 20, 30));
  MemoryCanvas mono(3, 1, true);
  ASSERT_TRUE(BitBlt(mono.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mono.dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono.dc, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mono.dc, 2, 0), RGB(255, 255, 255));
}

TEST_F(BlitTest, RasterOperationsCombinePatternSourceAndDestination) {
  // The red bytes 0xF0, 0xCC and 0xAA hold between them all eight combinations of a pattern, a
  // source and a destination bit. One pixel therefore tries the whole truth table of an operation:
  // SRCAND gives 0xCC & 0xAA = 0x88 in red.
  const COLORREF p = RGB(0xF0, 0x0F, 0xAA), s = RGB(0xCC, 0x33, 0x55), d = RGB(0xAA, 0x99, 0x0F);
  // Swaps the COLORREF order to the screen's red-high order, so p becomes 0xF00FAA. The expected
  // values and the GetPixel results both pass through it.
  auto pixelOf = [](COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  };
  const uint32_t P = pixelOf(p), S = pixelOf(s), D = pixelOf(d);
  struct Case {
    const char* name;
    DWORD rop;
    uint32_t expected;
  };
  // A complement also sets the unused top byte, so it is masked: ~0xCC3355 is 0xFF33CCAA, and
  // 0x33CCAA remains. For the two operations given as numbers, the byte after the leading 00 is
  // the red result: 0xF0 & 0xCC = 0xC0 and 0x33 | 0xAA = 0xBB.
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCAND", SRCAND, S & D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"NOTSRCCOPY", NOTSRCCOPY, ~S & kWhite},
      {"PATCOPY", PATCOPY, P},
      {"PATINVERT", PATINVERT, P ^ D},
      {"DSTINVERT", DSTINVERT, ~D & kWhite},
      {"BLACKNESS", BLACKNESS, kBlack},
      {"WHITENESS", WHITENESS, kWhite},
      {"MERGECOPY", 0x00C000CA, P & S},
      {"MERGEPAINT", 0x00BB0226, (~S & kWhite) | D},
  };
  MemoryCanvas source(1, 1);
  SetPixel(source.dc, 0, 0, s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each operation, because the previous one has overwritten the destination
    // pixel.
    MemoryCanvas dest(1, 1);
    HBRUSH brush = CreateSolidBrush(p);
    HGDIOBJ oldBrush = SelectObject(dest.dc, brush);
    SetPixel(dest.dc, 0, 0, d);
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop));
    EXPECT_EQ(pixelOf(GetPixel(dest.dc, 0, 0)), c.expected);
    // The brush must leave the context before it is deleted; dest itself is torn down only after
    // both steps.
    SelectObject(dest.dc, oldBrush);
    DeleteObject(brush);
  }
}

TEST_F(BlitTest, CopyWithinTheScreenReadsBeforeItWrites) {
  DisplayDC screenDC;
  const COLORREF colours[4] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)};
  for (int x = 0; x < 4; ++x) SetPixel(screenDC, x, 0, colours[x]);
  // The row 1 2 3 4 shifts right to 1 1 2 3. Copying in place from left to right would smear the
  // first colour over the whole row.
  ASSERT_TRUE(BitBlt(screenDC, 1, 0, 3, 1, screenDC, 0, 0, SRCCOPY));
  EXPECT_EQ(screen(0, 0), 0x010000u);
  EXPECT_EQ(screen(1, 0), 0x010000u);
  EXPECT_EQ(screen(2, 0), 0x020000u);
  EXPECT_EQ(screen(3, 0), 0x030000u);
  // The row 1 1 2 3 now shifts left to 1 2 3 3. Here it is copying from right to left that would
  // smear, so the two calls together rule out any fixed order.
  ASSERT_TRUE(BitBlt(screenDC, 0, 0, 3, 1, screenDC, 1, 0, SRCCOPY));
  EXPECT_EQ(screen(0, 0), 0x010000u);
  EXPECT_EQ(screen(1, 0), 0x020000u);
  EXPECT_EQ(screen(2, 0), 0x030000u);
}

// Which screen pixels a white 6x6 bitmap copied to (x, y) turns white.
std::string whiteCopy(HDC dest, int x, int y, int sourceX = 0, int sourceY = 0) {
  // The scan below takes in every white pixel of the screen, so the result holds only if no white
  // is left from an earlier call.
  host::gdi::setScreenSize(40, 30);
  DisplayDC screenDC;
  HDC memory = CreateCompatibleDC(screenDC);
  HBITMAP bitmap = CreateCompatibleBitmap(screenDC, 6, 6);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  PatBlt(memory, 0, 0, 6, 6, WHITENESS);
  // A null dest stands for the whole screen.
  BitBlt(dest ? dest : HDC(screenDC), x, y, 6, 6, memory, sourceX, sourceY, SRCCOPY);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  // The box starts inside out so that the first white pixel sets all four sides. The right and
  // bottom sides are exclusive.
  int left = 40, top = 30, right = -1, bottom = -1, count = 0;
  for (int sy = 0; sy < 30; ++sy) {
    for (int sx = 0; sx < 40; ++sx) {
      if (screen(sx, sy) != kWhite) continue;
      left = std::min(left, sx);
      top = std::min(top, sy);
      right = std::max(right, sx + 1);
      bottom = std::max(bottom, sy + 1);
      ++count;
    }
  }
  // With no white pixel the box is still inside out and has no meaning.
  if (count == 0) return "nothing";
  // A box without gaps holds as many white pixels as its area: 0,10-3,16 needs 3 * 6 = 18.
  bool solid = count == (right - left) * (bottom - top);
  return std::to_string(left) + "," + std::to_string(top) + "-" + std::to_string(right) + "," +
         std::to_string(bottom) + (solid ? "" : " with holes");
}

TEST_F(BlitTest, CopiesAreClippedAtEveryEdgeOfTheScreen) {
  struct Case {
    int x, y;
    const char* expected;
  };
  // At x = -3 the copy spans columns -3 to 2, of which 0 to 2 remain. At x = -6 it ends just
  // before column 0, and at x = 40 it starts just past the last column, so neither leaves a pixel.
  const Case cases[] = {
      {-3, 10, "0,10-3,16"},   {37, 10, "37,10-40,16"}, {10, -4, "10,0-16,2"},
      {10, 27, "10,27-16,30"}, {-6, 0, "nothing"},      {40, 0, "nothing"},
      {-2, -2, "0,0-4,4"},     {36, 26, "36,26-40,30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(whiteCopy(HDC(), c.x, c.y), c.expected);
  }
}

TEST_F(BlitTest, CopiesAreClippedAtEveryEdgeOfTheVisibleRectangles) {
  // A window whose client starts at (10, 8) on the screen, visible 10x10.
  struct Case {
    int x, y;
    const char* expected;
  };
  // The offset (10, 8) is added before clipping: (7, 2) becomes 17,10-23,16 and is cut at 20. At
  // (2, 10) the top becomes 18, the exclusive bottom edge, so nothing is left.
  const Case cases[] = {
      {-3, 2, "10,10-13,16"}, {7, 2, "17,10-20,16"}, {2, -4, "12,8-18,10"},
      {2, 7, "12,15-18,18"},  {-6, 2, "nothing"},    {2, 10, "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    HDC window = host::gdi::createDisplayDC({10, 8}, {{10, 8, 20, 18}});
    std::string drawn = whiteCopy(window, c.x, c.y);
    host::gdi::deleteDisplayDC(window);
    EXPECT_EQ(drawn, c.expected);
  }
}

TEST_F(BlitTest, OnlyThePartWhoseSourceLiesOnTheSourceBitmapIsDrawn) {
  // Starting at source column 3 leaves only columns 3 to 5, so the copy is three pixels wide.
  EXPECT_EQ(whiteCopy(HDC(), 10, 10, 3, 0), "10,10-13,16");
  // Source columns -2 and -1 and row -1 do not exist. The drawing starts two pixels further right
  // and one lower, rather than shifting the picture.
  EXPECT_EQ(whiteCopy(HDC(), 10, 10, -2, -1), "12,11-16,16");
}

TEST_F(BlitTest, OverlappingVisibleRectanglesAreDrawnOnce) {
  // The second rectangle overlaps the first in 3,2-6,4 and the third lies inside the first.
  // Inverting a pixel twice would turn it black again, so double drawing would show as dots.
  HDC window = host::gdi::createDisplayDC({0, 0}, {{0, 0, 6, 4}, {3, 2, 9, 6}, {0, 0, 2, 2}});
  EXPECT_TRUE(PatBlt(window, 0, 0, 40, 30, DSTINVERT));
  host::gdi::deleteDisplayDC(window);
  EXPECT_EQ(picture(0, 0, 10, 7, {{kBlack, '.'}, {kWhite, '#'}}),
            "######....\n"
            "######....\n"
            "#########.\n"
            "#########.\n"
            "...######.\n"
            "...######.\n"
            "..........\n");
}

TEST_F(BlitTest, MissingContextsFailAndEmptySizesDrawNothing) {
  DisplayDC screenDC;
  EXPECT_FALSE(BitBlt(screenDC, 0, 0, 4, 4, HDC(), 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(HDC(), 0, 0, 4, 4, screenDC, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(screenDC, 0, 0, 4, 4, HDC(), 0, 0, WHITENESS));  // needs no source
  EXPECT_EQ(screen(3, 3), kWhite);
  EXPECT_TRUE(BitBlt(screenDC, 10, 10, 0, 4, screenDC, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(screenDC, 10, 10, -4, 4, HDC(), 0, 0, WHITENESS));
  // Run leftwards from x = 10, a width of -4 would cover columns 6 to 9. Pixel 8 staying black
  // shows that BitBlt takes a negative width as empty, unlike PatBlt.
  EXPECT_EQ(screen(8, 10), kBlack);
  EXPECT_FALSE(PatBlt(screenDC, 0, 0, 4, 4, SRCCOPY));  // PatBlt takes no source
}

TEST_F(BlitTest, PatBltPaintsWithTheSelectedBrushInEitherDirection) {
  DisplayDC screenDC;
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ previous = SelectObject(screenDC, red);
  // Negative sizes extend left and up from (5, 5), and the starting column and row are not
  // painted: columns 3 and 4, rows 2 to 4.
  EXPECT_TRUE(PatBlt(screenDC, 5, 5, -2, -3, PATCOPY));
  EXPECT_EQ(picture(2, 1, 6, 6, {{kBlack, '.'}, {0xFF0000, 'r'}}),
            "....\n"
            ".rr.\n"
            ".rr.\n"
            ".rr.\n"
            "....\n");
  SelectObject(screenDC, GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(PatBlt(screenDC, 0, 0, 40, 30, PATCOPY));  // a hollow brush paints nothing
  EXPECT_EQ(screen(0, 0), kBlack);
  // The context gets its first brush back before red is deleted.
  SelectObject(screenDC, previous);
  DeleteObject(red);
}

}  // namespace
}  // namespace gdi_test
