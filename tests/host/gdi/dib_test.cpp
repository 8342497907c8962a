// Device bitmaps from DIBs: pixels land where they belong whatever the
// format and row order, and malformed DIBs are refused.
#include <functional>

#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

class DibTest : public GdiTest {
 protected:
  // Copies the bitmap to (x, y) of the screen.
  void show(HBITMAP bitmap, int x, int y, int width, int height) {
    DisplayDC screenDC;
    HDC memory = CreateCompatibleDC(screenDC);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // SelectObject gives null when it cannot select the bitmap. ASSERT returns from show only, so
    // the calling test continues with its own checks.
    ASSERT_TRUE(previous);
    EXPECT_TRUE(BitBlt(screenDC, x, y, width, height, memory, 0, 0, SRCCOPY));
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
};

// The three bytes of each colour differ, so exchanged red and blue would be noticed.
const std::vector<uint32_t> kSixColors = {0x102030, 0x405060, 0x708090,
                                          0xA0B0C0, 0xD0E0F0, 0x0F1E2D};

struct FormatCase {
  const char* name;
  int bitCount;
  // Empty at 24 bits, where the rows hold colours themselves.
  std::vector<uint32_t> table;
  // Listed from the top row down whichever order the DIB stores them in, so one expected picture
  // serves both row orders.
  std::vector<std::vector<uint32_t>> rows;  // indices (or colours at 24 bits)
  std::vector<std::vector<uint32_t>> expected;
};

std::vector<FormatCase> formatCases() {
  // A width of 3 makes padding matter, since DIB rows are multiples of 4 bytes: 3 bytes at 8 bits,
  // one and a half at 4 bits and 9 at 24 bits are all filled up. The 1-bit table is red and blue
  // because a black and white one would give a monochrome bitmap.
  return {
      {"8-bit",
       8,
       kSixColors,
       {{0, 1, 2}, {3, 4, 5}},
       {{0x102030, 0x405060, 0x708090}, {0xA0B0C0, 0xD0E0F0, 0x0F1E2D}}},
      {"4-bit",
       4,
       kSixColors,
       {{5, 4, 3}, {2, 1, 0}},
       {{0x0F1E2D, 0xD0E0F0, 0xA0B0C0}, {0x708090, 0x405060, 0x102030}}},
      {"1-bit coloured",
       1,
       {0xFF0000, 0x0000FF},
       {{1, 0, 1}, {0, 0, 1}},
       {{0x0000FF, 0xFF0000, 0x0000FF}, {0xFF0000, 0xFF0000, 0x0000FF}}},
      {"24-bit",
       24,
       {},
       {{0x112233, 0x445566, 0x778899}, {0xAABBCC, 0xDDEEFF, 0x010203}},
       {{0x112233, 0x445566, 0x778899}, {0xAABBCC, 0xDDEEFF, 0x010203}}},
  };
}

TEST_F(DibTest, ThreeByTwoDibLandsPixelForPixelInEveryFormatAndRowOrder) {
  for (const FormatCase& c : formatCases()) {
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (topDown ? " top-down" : " bottom-up"));
      // Each format and row order starts on a new screen, so the black border checks are not met
      // by an earlier copy.
      host::gdi::setScreenSize(kScreenWidth, kScreenHeight);
      DibBlock dib = makeDib(c.bitCount, c.table, c.rows, topDown);
      HBITMAP bitmap;
      {
        DisplayDC screenDC;
        bitmap = CreateDIBitmap(screenDC, &dib.header(), CBM_INIT, dib.bits(), dib.info(),
                                DIB_RGB_COLORS);
      }
      ASSERT_TRUE(bitmap);
      BITMAP info{};
      EXPECT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
      EXPECT_EQ(info.bmWidth, 3);
      EXPECT_EQ(info.bmHeight, 2);
      // The bitmap has the screen's depth, not the DIB's, even for the coloured 1-bit case.
      EXPECT_EQ(info.bmBitsPixel, 32);
      show(bitmap, 5, 7, 3, 2);
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
          EXPECT_EQ(screen(5 + x, 7 + y), c.expected[y][x]) << "pixel " << x << "," << y;
        }
      }
      // Nothing around the copy was touched.
      for (int x = 4; x <= 8; ++x) {
        EXPECT_EQ(screen(x, 6), kBlack);
        EXPECT_EQ(screen(x, 9), kBlack);
      }
      // One pixel on each side, left of the upper row and right of the lower one, completes the
      // border.
      EXPECT_EQ(screen(4, 7), kBlack);
      EXPECT_EQ(screen(8, 8), kBlack);
      EXPECT_TRUE(DeleteObject(bitmap));
    }
  }
}

TEST_F(DibTest, BlackAndWhiteOneBitDibBecomesMonochromeAndBlitsWhiteOnBlack) {
  DibBlock dib = makeDib(1, {0x000000, 0xFFFFFF}, {{1, 0, 1, 1}, {0, 1, 0, 0}}, false);
  // The packed form takes header, table and rows from one block; the other call below gets the
  // same data in separate pointers. Both must give the same bitmap.
  HBITMAP packed = host::gdi::createBitmapFromPackedDib(dib.bytes);
  HBITMAP created;
  {
    DisplayDC screenDC;
    created =
        CreateDIBitmap(screenDC, &dib.header(), CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS);
  }
  for (HBITMAP bitmap : {packed, created}) {
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Four pixels would fit in one byte, so a width of 2 shows the padding.
    EXPECT_EQ(info.bmWidthBytes, 2);  // rows padded to 16 bits
    host::gdi::setScreenSize(kScreenWidth, kScreenHeight);
    // The new screen context has a white background colour and black text colour, so set bits
    // appear white.
    show(bitmap, 0, 0, 4, 2);
    EXPECT_EQ(picture(0, 0, 5, 3, {{kBlack, '.'}, {kWhite, '#'}}),
              "#.##.\n"
              ".#...\n"
              ".....\n");
    DeleteObject(bitmap);
  }
}

TEST_F(DibTest, PackedOneBitDibIsMonochromeWhateverItsColours) {
  // Colours nearer white become set bits.
  DibBlock dib = makeDib(1, {0xF0F0F0, 0x101010}, {{1, 0}}, true);
  // Index 1 is the dark colour here, so the pixels 1, 0 become the bits 0, 1. The stored index is
  // not copied as the bit; its table colour decides.
  HBITMAP bitmap = host::gdi::createBitmapFromPackedDib(dib.bytes);
  ASSERT_TRUE(bitmap);
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  show(bitmap, 0, 0, 2, 1);
  EXPECT_EQ(screen(0, 0), kBlack);
  EXPECT_EQ(screen(1, 0), kWhite);
  DeleteObject(bitmap);
}

TEST_F(DibTest, BottomUpRowsFillASmallerDibFromTheBitmapsBottom) {
  DibBlock dib = makeDib(24, {}, {{0x0000FF}, {0x00FF00}}, false);
  BITMAPINFOHEADER tall = dib.header();
  // Only this copy claims four rows, while dib.info() still describes two. The first stored row is
  // the lowest, so green goes to row 3 and blue to row 2, and rows 0 and 1 are left black.
  tall.biHeight = 4;
  HBITMAP bitmap;
  {
    DisplayDC screenDC;
    bitmap = CreateDIBitmap(screenDC, &tall, CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS);
  }
  ASSERT_TRUE(bitmap);
  show(bitmap, 0, 0, 1, 4);
  EXPECT_EQ(screen(0, 0), kBlack);
  EXPECT_EQ(screen(0, 1), kBlack);
  EXPECT_EQ(screen(0, 2), 0x0000FFu);
  EXPECT_EQ(screen(0, 3), 0x00FF00u);
  DeleteObject(bitmap);
}

struct MalformedCase {
  const char* name;
  // Changes one block in place, so each case needs a fresh one.
  std::function<void(DibBlock&)> spoil;
};

std::vector<MalformedCase> malformedHeaders() {
  // The explicit reference return type is needed: without it the lambda would return a copy and
  // the changes would be lost.
  auto header = [](DibBlock& d) -> BITMAPINFOHEADER& { return d.header(); };
  return {
      {"header size 0", [=](DibBlock& d) { header(d).biSize = 0; }},
      {"header size 39", [=](DibBlock& d) { header(d).biSize = 39; }},
      {"header size 41", [=](DibBlock& d) { header(d).biSize = 41; }},
      {"width 0", [=](DibBlock& d) { header(d).biWidth = 0; }},
      {"negative width", [=](DibBlock& d) { header(d).biWidth = -3; }},
      {"width past 16 bits", [=](DibBlock& d) { header(d).biWidth = 40000; }},
      {"height 0", [=](DibBlock& d) { header(d).biHeight = 0; }},
      {"height past 16 bits", [=](DibBlock& d) { header(d).biHeight = -40000; }},
      {"huge area",
       [=](DibBlock& d) {
         // Each side fits in 16 bits, but together they make 900 million pixels, so the sides
         // cannot be checked only one by one.
         header(d).biWidth = 30000;
         header(d).biHeight = 30000;
       }},
      {"two planes", [=](DibBlock& d) { header(d).biPlanes = 2; }},
      {"0 bits", [=](DibBlock& d) { header(d).biBitCount = 0; }},
      {"2 bits", [=](DibBlock& d) { header(d).biBitCount = 2; }},
      {"16 bits", [=](DibBlock& d) { header(d).biBitCount = 16; }},
      {"RLE8", [=](DibBlock& d) { header(d).biCompression = 1; }},
      {"257 colours for 8 bits", [=](DibBlock& d) { header(d).biClrUsed = 257; }},
      {"image size short of the rows", [=](DibBlock& d) { header(d).biSizeImage = 7; }},
  };
}

DibBlock goodDib() {
  return makeDib(8, kSixColors, {{0, 1, 2}, {3, 4, 5}}, false);
}

TEST_F(DibTest, MalformedHeadersGiveNoBitmap) {
  for (const MalformedCase& c : malformedHeaders()) {
    SCOPED_TRACE(c.name);
    DibBlock dib = goodDib();
    c.spoil(dib);
    EXPECT_FALSE(host::gdi::createBitmapFromPackedDib(dib.bytes));
    DisplayDC screenDC;
    // Both the shape and the described pixels are checked.
    EXPECT_FALSE(
        CreateDIBitmap(screenDC, &dib.header(), CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS));
    // The call above had the spoilt header in both roles. This one pairs a good shape with the
    // spoilt description of the pixels, so a check of the shape alone would not be enough.
    DibBlock good = goodDib();
    EXPECT_FALSE(CreateDIBitmap(screenDC, &good.header(), CBM_INIT, good.bits(), dib.info(),
                                DIB_RGB_COLORS));
  }
}

TEST_F(DibTest, PackedDibWhosePartsRunPastTheBlockGivesNoBitmap) {
  DibBlock good = goodDib();  // 40 + 6 * 4 + 2 * 4 bytes
  ASSERT_EQ(good.bytes.size(), 72u);
  struct Case {
    const char* name;
    // The bytes left after spoiling; 72 keeps the whole block.
    size_t keep;
    std::function<void(DibBlock&)> spoil;
  };
  // The table ends at byte 64, so 60 cuts into it. Spoilt headers ask for more than 72 bytes: 16
  // colours end at 40 + 64 = 104, a width of 5 needs rows of 8 bytes and ends at 80, and three
  // rows end at 76.
  const Case cases[] = {
      {"no room for the header", 39, nullptr},
      {"colour table cut short", 60, nullptr},
      {"last row one byte short", 71, nullptr},
      {"header size past the block", 72, [](DibBlock& d) { d.header().biSize = 124; }},
      {"more colours than the block holds", 72, [](DibBlock& d) { d.header().biClrUsed = 16; }},
      {"a row longer than the block", 72, [](DibBlock& d) { d.header().biWidth = 5; }},
      {"more rows than the block holds", 72, [](DibBlock& d) { d.header().biHeight = -3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibBlock dib = goodDib();
    // Spoiling comes before the cut, while the header is still whole. An empty function means the
    // case only shortens the block.
    if (c.spoil) c.spoil(dib);
    dib.bytes.resize(c.keep);
    EXPECT_FALSE(host::gdi::createBitmapFromPackedDib(dib.bytes));
  }
  // The same block with nothing missing is accepted, so the refusals above come from the damage.
  HBITMAP whole = host::gdi::createBitmapFromPackedDib(good.bytes);
  EXPECT_TRUE(whole);
  DeleteObject(whole);
}

TEST_F(DibTest, InitialisingNeedsBitsInfoAndAKnownColourUse) {
  DibBlock dib = goodDib();
  DisplayDC screenDC;
  EXPECT_FALSE(
      CreateDIBitmap(screenDC, &dib.header(), CBM_INIT, nullptr, dib.info(), DIB_RGB_COLORS));
  EXPECT_FALSE(
      CreateDIBitmap(screenDC, &dib.header(), CBM_INIT, dib.bits(), nullptr, DIB_RGB_COLORS));
  // 2 is neither DIB_RGB_COLORS nor DIB_PAL_COLORS.
  EXPECT_FALSE(CreateDIBitmap(screenDC, &dib.header(), CBM_INIT, dib.bits(), dib.info(), 2));
  EXPECT_FALSE(CreateDIBitmap(screenDC, nullptr, CBM_INIT, dib.bits(), dib.info(), 0));
  EXPECT_FALSE(CreateDIBitmap(HDC(0x7777), &dib.header(), 0, nullptr, nullptr, 0));
  // Without CBM_INIT only the shape counts.
  HBITMAP blank = CreateDIBitmap(screenDC, &dib.header(), 0, nullptr, nullptr, 0);
  ASSERT_TRUE(blank);
  BITMAP info{};
  GetObject(blank, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 3);
  // The source header says 8 bits, but the depth comes from the context.
  EXPECT_EQ(info.bmBitsPixel, 32);
  DeleteObject(blank);
}

TEST_F(DibTest, PaletteIndexColoursComeFromTheContextsPalette) {
  DibBlock dib = makeDib(8, {}, {{0, 1}}, true);
  // The table holds 16-bit palette indices instead of colours.
  dib.header().biClrUsed = 2;
  // The header is copied after biClrUsed is set, so the copy announces the two indices that follow
  // it.
  std::vector<uint8_t> bytes(dib.bytes.begin(), dib.bytes.begin() + 40);
  for (uint16_t index : {uint16_t{1}, uint16_t{0}}) {
    // Low byte first. The table becomes 1, 0, which exchanges the two palette entries.
    bytes.push_back(index & 0xFF);
    bytes.push_back(index >> 8);
  }
  // Four bytes of fields and two entries of four. LOGPALETTE declares only one entry, so the
  // second is reached through a pointer.
  LOGPALETTE* logical = static_cast<LOGPALETTE*>(std::calloc(1, 4 + 2 * 4));
  logical->palVersion = 0x300;
  logical->palNumEntries = 2;
  logical->palPalEntry[0] = {0x11, 0x22, 0x33, 0};
  reinterpret_cast<PALETTEENTRY*>(&logical->palPalEntry[0])[1] = {0x44, 0x55, 0x66, 0};
  HPALETTE palette = CreatePalette(logical);
  std::free(logical);
  ASSERT_TRUE(palette);
  const uint8_t pixels[4] = {0, 1, 0, 0};
  HBITMAP bitmap;
  {
    DisplayDC screenDC;
    // The indices are looked up in the palette selected here, so it must be in place before the
    // bitmap is made.
    SelectPalette(screenDC, palette, FALSE);
    bitmap = CreateDIBitmap(screenDC, reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()), CBM_INIT,
                            pixels, reinterpret_cast<BITMAPINFO*>(bytes.data()), DIB_PAL_COLORS);
  }
  ASSERT_TRUE(bitmap);
  show(bitmap, 0, 0, 2, 1);
  // Pixel 0 holds 0, table entry 0 holds 1, and palette entry 1 is 0x445566.
  EXPECT_EQ(screen(0, 0), 0x445566u);
  EXPECT_EQ(screen(1, 0), 0x112233u);
  DeleteObject(bitmap);
  // The context that had the palette selected is gone by now.
  DeleteObject(palette);
}

}  // namespace
}  // namespace gdi_test
