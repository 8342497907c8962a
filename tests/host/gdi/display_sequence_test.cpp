// The saver's drawing as it uses GDI: the board picture made on the screen's
// context with its palette realized, copied each cycle through a memory
// context holding the palette too, and chalk glyphs copied from a
// monochrome strip, every object given back at the end.
#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using DisplaySequenceTest = GdiTest;

constexpr uint32_t kWood = 0x8B5A2B;

// A 256-colour board: index 0 black, index 7 wood; a 6x4 picture with a
// black writing surface of 4x2 inside a wooden frame.
DibBlock boardDib() {
  std::vector<uint32_t> table(256, 0);
  table[7] = kWood;
  table[255] = kWhite;
  return makeDib(8, table,
                 {{7, 7, 7, 7, 7, 7}, {7, 0, 0, 0, 0, 7}, {7, 0, 0, 0, 0, 7}, {7, 7, 7, 7, 7, 7}},
                 false);
}

HPALETTE paletteFrom(const DibBlock& dib) {
  std::vector<uint8_t> block(4 + 256 * 4);
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  auto* entries = reinterpret_cast<PALETTEENTRY*>(block.data() + 4);
  for (int i = 0; i < 256; ++i) {
    const uint8_t* quad = dib.bytes.data() + 40 + 4 * i;
    entries[i] = {quad[2], quad[1], quad[0], 0};
  }
  return CreatePalette(logical);
}

TEST_F(DisplaySequenceTest, BoardAndChalkLandAsTheSaverDrawsThem) {
  DibBlock dib = boardDib();
  HPALETTE palette = paletteFrom(dib);
  ASSERT_TRUE(palette);
  HBITMAP board;
  {
    DisplayDC screenDC;  // GetDC with no window
    SelectPalette(screenDC, palette, FALSE);
    EXPECT_EQ(RealizePalette(screenDC), 0u);
    board =
        CreateDIBitmap(screenDC, &dib.header(), CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS);
  }
  ASSERT_TRUE(board);
  DibBlock strip = makeDib(1, {0x000000, 0xFFFFFF}, {{1, 1, 0}, {0, 1, 0}}, false);
  HBITMAP chalk = host::gdi::createBitmapFromPackedDib(strip.bytes);
  ASSERT_TRUE(chalk);

  // The start of a cycle: black, then the board at (3, 2).
  HDC window = host::gdi::createDisplayDC({0, 0}, {{0, 0, 40, 30}});
  RECT client{0, 0, 40, 30};
  FillRect(window, &client, HBRUSH(GetStockObject(BLACK_BRUSH)));
  HDC memory = CreateCompatibleDC(window);
  SelectPalette(window, palette, FALSE);
  RealizePalette(window);
  SelectPalette(memory, palette, FALSE);
  RealizePalette(memory);
  HGDIOBJ previous = SelectObject(memory, board);
  ASSERT_TRUE(previous);
  BITMAP size{};
  GetObject(board, sizeof size, &size);
  EXPECT_TRUE(BitBlt(window, 3, 2, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY));
  SelectObject(memory, previous);
  DeleteDC(memory);

  // One glyph: the strip's first two columns, jittered to (5, 3).
  memory = CreateCompatibleDC(window);
  previous = SelectObject(memory, chalk);
  ASSERT_TRUE(previous);
  EXPECT_TRUE(BitBlt(window, 5, 3, 2, 2, memory, 0, 0, SRCCOPY));
  SelectObject(memory, previous);
  DeleteDC(memory);
  host::gdi::deleteDisplayDC(window);  // ReleaseDC

  EXPECT_EQ(picture(2, 1, 10, 7, {{kBlack, '.'}, {kWood, 'w'}, {kWhite, '#'}}),
            "........\n"
            ".wwwwww.\n"
            ".w.##.w.\n"
            ".w..#.w.\n"
            ".wwwwww.\n"
            "........\n");

  // The window's destruction gives everything back.
  EXPECT_TRUE(DeleteObject(board));
  EXPECT_TRUE(DeleteObject(chalk));
  EXPECT_TRUE(DeleteObject(palette));
}

}  // namespace
}  // namespace gdi_test
