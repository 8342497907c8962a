/*
 * Device-independent bitmaps are built in memory and given to CreateDibPalette directly, or packed
 * as a module's resource and loaded with LoadBoardPicture. The results are judged by the pixels
 * that reach the virtual screen, and by counts of calls and of live GDI objects, which show that
 * what was taken is given back. Where a loop counts calls or makes one fail for each row, it
 * restarts the machine first, so that counts and faults start afresh. The resource has to be
 * installed with useModule before it is loaded.
 */
#include "module/display/board_picture.h"

#include <string>
#include <vector>

#include "display_fixture.h"
#include "host/core/host_object.h"

namespace display_testing {
namespace {

// A colour-table entry whose red, green and blue bytes all differ.
RGBQUAD Colour(int i) {
  // RGBQUAD lists blue, green, red and a reserved byte. The casts wrap at 256: entry 100 has blue
  // 301 - 256 = 45, green 502 - 256 = 246 and red 703 - 512 = 191. The reserved byte is not zero,
  // so a copy of it into a colour would be noticed.
  return RGBQUAD{(BYTE)(i * 3 + 1), (BYTE)(i * 5 + 2), (BYTE)(i * 7 + 3), 0x55};
}
// Packs a colour with red in the high place, the form in which the machine reports a pixel. Entry
// 0 has blue 1, green 2 and red 3, which gives 0x030201. A COLORREF has red and blue the other way
// round.
uint32_t Pixel(const RGBQUAD& colour) {
  return (uint32_t)colour.rgbRed << 16 | (uint32_t)colour.rgbGreen << 8 | colour.rgbBlue;
}

std::vector<RGBQUAD> Colours(int count) {
  std::vector<RGBQUAD> colours;
  for (int i = 0; i < count; ++i) colours.push_back(Colour(i));
  return colours;
}

class BoardPictureTest : public DisplayTest {
 protected:
  // Copies a bitmap to the top left of a window, as the display does.
  void show(const PlainWindow& window, HBITMAP bitmap, int width, int height) {
    HDC dc = GetDC(window.handle());
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory context before that is deleted, and before the caller
    // deletes the bitmap, as a selected bitmap cannot be deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(window.handle(), dc);
  }
  int count(const char* operation) const { return host::current().faults.callCount(operation); }
};

// One bit depth with the count of entries expected for it; zero entries also means that no palette
// is made.
struct BitCountCase {
  int bitCount;
  uint16_t entries;
  DWORD clrUsed;
};

TEST_F(BoardPictureTest, PaletteHasTwoToTheBitCountEntriesWhateverClrUsedSays) {
  // biClrUsed is set too low, as 15 for 8 bits, and too high, as 256 for 4 bits; the count stays
  // 256 and 16. With 24 bits there is no colour table and the count is 0.
  const BitCountCase cases[] = {
      {8, 256, 0}, {8, 256, 15}, {4, 16, 0}, {4, 16, 256}, {1, 2, 0}, {24, 0, 0}, {24, 0, 256},
  };
  for (const BitCountCase& row : cases) {
    std::vector<uint8_t> dib = MakeDib(2, row.bitCount, Colours(256), {{0, 1}});
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biClrUsed = row.clrUsed;
    // No row expects 999, so the function must write the count even when it is zero.
    uint16_t entries = 999;
    HPALETTE palette = CreateDibPalette(header, &entries);
    EXPECT_EQ(entries, row.entries) << row.bitCount << " bits, biClrUsed " << row.clrUsed;
    EXPECT_EQ((bool)palette, row.entries != 0) << row.bitCount << " bits";
    if (palette) {
      WORD paletteEntries = 0;
      // For a palette, GetObject gives just the number of entries, as a WORD.
      GetObject(palette, sizeof(paletteEntries), &paletteEntries);
      EXPECT_EQ(paletteEntries, row.entries) << row.bitCount << " bits";
      DeleteObject(palette);
    }
  }
  // The machine is not restarted between the rows, so this balances the blocks of all of them
  // together.
  EXPECT_EQ(count("GlobalAlloc"), count("GlobalFree")) << "every palette block is freed";
  EXPECT_EQ(liveGdiObjects(), 0);
}

TEST_F(BoardPictureTest, PaletteEntriesAreRedGreenBlueOfTheColourTable) {
  std::vector<uint8_t> dib = MakeDib(2, 8, Colours(256), {{0, 1}});
  uint16_t entries = 0;
  HPALETTE palette =
      CreateDibPalette(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), &entries);
  ASSERT_TRUE(palette);
  PlainWindow window(instance(), 640, 480);
  HDC dc = GetDC(window.handle());
  HPALETTE previous = SelectPalette(dc, palette, FALSE);
  // The palette has to be selected and realized before its indices can be drawn with.
  RealizePalette(dc);
  const int indices[] = {0, 1, 2, 100, 254, 255};
  for (int i = 0; i < 6; ++i) {
    // A high byte of 1 makes the COLORREF an index into the selected palette instead of a colour.
    SetPixel(dc, i, 0, 0x01000000u | (COLORREF)indices[i]);  // a palette index
  }
  // Puts the old palette back, so that the tested one is no longer selected when it is deleted.
  SelectPalette(dc, previous, FALSE);
  ReleaseDC(window.handle(), dc);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(machine->pixel(i, 0), Pixel(Colour(indices[i]))) << "entry " << indices[i];
  }
  DeleteObject(palette);
}

TEST_F(BoardPictureTest, PaletteBlockThatCannotBeHadGivesNoPaletteButTheCount) {
  for (const char* failing : {"GlobalAlloc", "GlobalLock", "CreatePalette"}) {
    restartMachine();
    std::vector<uint8_t> dib = MakeDib(2, 4, Colours(16), {{0, 1}});
    // Set after the restart, which would otherwise drop the fault.
    host::current().faults.failOperation(failing);
    uint16_t entries = 0;
    EXPECT_FALSE(CreateDibPalette(reinterpret_cast<BITMAPINFOHEADER*>(dib.data()), &entries))
        << failing;
    // The count depends only on the bit depth, 2 to the 4th here, so it is reported even without a
    // palette.
    EXPECT_EQ(entries, 16) << failing;
    // If the allocation fails there is nothing to free; if locking or creating fails, the block
    // already exists and must be freed once.
    EXPECT_EQ(count("GlobalFree"), std::string(failing) == "GlobalAlloc" ? 0 : 1) << failing;
    EXPECT_EQ(liveGdiObjects(), 0) << failing;
  }
}

TEST_F(BoardPictureTest, PixelBitsFollowTheColourTable) {
  for (int bitCount : {1, 4, 8, 24}) {
    restartMachine();
    // 1, 4 and 8 bits give 2, 16 and 256 colours; 24 bits give 0, as its pixels hold their colours
    // themselves.
    int colours = bitCount <= 8 ? 1 << bitCount : 0;
    std::vector<std::vector<uint8_t>> rows = {{0, 1, 0}, {1, 1, 0}};
    // One bit can hold only the indices 0 and 1. From 4 bits on, 15 tests the highest index a half
    // byte can hold.
    if (bitCount >= 4) rows = {{0, 1, 5}, {15, 3, 0}};
    std::vector<uint8_t> dib = MakeDib(3, bitCount, Colours(std::max(colours, 1)), rows);
    useModule(ResourceImage().add(2, IDB_BOARD, dib));
    HPALETTE palette;
    HBITMAP bitmap = LoadBoardPicture(ShellState.instance, IDB_BOARD, &palette);
    ASSERT_TRUE(bitmap) << bitCount << " bits";
    EXPECT_EQ((bool)palette, colours != 0) << bitCount << " bits";
    PlainWindow window(instance(), 640, 480);
    show(window, bitmap, 3, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        // A 24-bit pixel is expected to have the row's value in all three bytes, so 5 becomes
        // 0x050505. The other depths go through the colour table.
        uint32_t expected = bitCount == 24 ? rows[y][x] * 0x010101u : Pixel(Colour(rows[y][x]));
        EXPECT_EQ(machine->pixel(x, y), expected) << bitCount << " bits, pixel " << x << "," << y;
      }
    }
    DeleteObject(bitmap);
    DeleteObject(palette);
    EXPECT_EQ(count("GetDC"), count("ReleaseDC")) << bitCount << " bits";
    EXPECT_EQ(count("FreeResource"), 1) << bitCount << " bits";
    // Making a palette adds one GlobalUnlock, for its memory block; the other is there at every
    // depth.
    EXPECT_EQ(count("GlobalUnlock"), colours ? 2 : 1) << bitCount << " bits";
    EXPECT_EQ(liveGdiObjects(), 0) << bitCount << " bits";
  }
}

// What must be left after one step of the loading fails. The two flags named bitmap and palette
// say whether the handle is non-null, and paletteTouched whether the caller's variable was written
// at all.
struct LoadFailureCase {
  const char* name;
  const char* failing;
  bool bitmap;
  bool paletteTouched;
  bool palette;
  int freed;  // FreeResource calls
};

TEST_F(BoardPictureTest, FailuresNeverUseMissingData) {
  // A failure before the picture can be read writes no palette. Without a palette the bitmap is
  // still made, but without a bitmap the palette is still handed over. FreeResource is due as soon
  // as the resource was loaded, even if locking it failed.
  const LoadFailureCase cases[] = {
      {"picture not found", "FindResource", false, false, false, 0},
      {"picture not loadable", "LoadResource", false, false, false, 0},
      {"picture not lockable", "LockResource", false, false, false, 1},
      {"no palette block", "GlobalAlloc", true, true, false, 1},
      {"palette not made", "CreatePalette", true, true, false, 1},
      {"device bitmap not made", "CreateDIBitmap", false, true, true, 1},
  };
  // A value no real palette is expected to have, which tells a variable left alone from one set to
  // null.
  const HPALETTE untouched(4321);
  for (const LoadFailureCase& row : cases) {
    restartMachine();
    useModule(ResourceImage().add(2, IDB_BOARD, BoardDib()));
    host::current().faults.failOperation(row.failing);
    HPALETTE palette = untouched;
    HBITMAP bitmap = LoadBoardPicture(ShellState.instance, IDB_BOARD, &palette);
    EXPECT_EQ((bool)bitmap, row.bitmap) << row.name;
    EXPECT_EQ(palette != untouched, row.paletteTouched) << row.name;
    if (row.paletteTouched) {
      EXPECT_EQ((bool)palette, row.palette) << row.name;
    }
    EXPECT_EQ(count("GetDC"), count("ReleaseDC")) << row.name;
    EXPECT_EQ(count("FreeResource"), row.freed) << row.name;
    if (bitmap) DeleteObject(bitmap);
    // The palette belongs to the caller even when no bitmap came back, so it is deleted on its own
    // condition.
    if (row.paletteTouched && palette) DeleteObject(palette);
    EXPECT_EQ(liveGdiObjects(), 0) << row.name;
  }
}

TEST_F(BoardPictureTest, ATruncatedPictureIsNotRead) {
  std::vector<uint8_t> dib = BoardDib();
  // Each length ends inside another part: 20 bytes within the 40-byte header, 40 + 64 - 1 = 103
  // one byte short of the 16-entry colour table, and the last one byte short of the pixels.
  for (size_t keep : {(size_t)20, (size_t)40 + 16 * 4 - 1, dib.size() - 1}) {
    restartMachine();
    useModule(ResourceImage().add(2, IDB_BOARD, dib.data(), keep));
    HPALETTE palette(4321);
    EXPECT_FALSE(LoadBoardPicture(ShellState.instance, IDB_BOARD, &palette)) << keep << " bytes";
    // Even when only the last pixel byte is lacking, the palette variable stays as it was, so the
    // length has to be checked before a palette is handed out.
    EXPECT_EQ(palette, HPALETTE(4321)) << keep << " bytes";
    EXPECT_EQ(count("FreeResource"), 1) << keep << " bytes";
    EXPECT_EQ(liveGdiObjects(), 0) << keep << " bytes";
  }
}

}  // namespace
}  // namespace display_testing
