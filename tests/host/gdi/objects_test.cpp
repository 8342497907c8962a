// GDI objects: stock objects, selection rules, deletion rules, descriptions
// and the live counts tests rely on.
#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using ObjectsTest = GdiTest;

// Checks the life of GDI objects: which handles exist, what a context holds, when an object may be
// deleted and what is counted as live. SelectObject returns the object it replaces, and the tests
// use that both to learn a context's contents and to put the old object back. An object in use by
// a context refuses deletion, so the order is to deselect it or end the context, then delete.
// Leaving one behind fails the test in the fixture's teardown.
TEST_F(ObjectsTest, StockObjectsExistAreNeverDeletedAndAreNotCounted) {
  for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                    WHITE_PEN, BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT,
                    SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT}) {
    SCOPED_TRACE(index);
    HGDIOBJ stock = GetStockObject(index);
    ASSERT_TRUE(stock);
    EXPECT_EQ(GetStockObject(index), stock);
    // Deleting a stock object reports success but does nothing: the same handle comes back
    // afterwards.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetStockObject(index), stock);
  }
  // 9 is the gap between the pens and the fonts, and 17 is one past the last stock index.
  for (int index : {-1, 9, 17}) EXPECT_FALSE(GetStockObject(index)) << index;
  EXPECT_EQ(host::gdi::liveObjects().total(), 0);

  LOGBRUSH brush{};
  EXPECT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof brush, &brush),
            static_cast<int>(sizeof brush));
  EXPECT_EQ(brush.lbStyle, BS_SOLID);
  EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
  GetObject(GetStockObject(NULL_BRUSH), sizeof brush, &brush);
  EXPECT_EQ(brush.lbStyle, BS_NULL);
  WORD entries = 0;
  // For a palette GetObject writes just the number of entries, one WORD, hence the result 2.
  EXPECT_EQ(GetObject(GetStockObject(DEFAULT_PALETTE), sizeof entries, &entries), 2);
  EXPECT_EQ(entries, 20);
}

TEST_F(ObjectsTest, NewContextsHoldTheDefaultObjects) {
  HDC memory = CreateCompatibleDC(HDC());
  ASSERT_TRUE(memory);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  // A new context has had nothing selected yet, so the returned handles are its defaults.
  EXPECT_EQ(SelectObject(memory, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(memory, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(memory, GetStockObject(ANSI_VAR_FONT)), GetStockObject(SYSTEM_FONT));
  // Selecting stock objects also releases the brush and the pen, so that they can be deleted
  // below.
  EXPECT_EQ(SelectObject(memory, GetStockObject(BLACK_BRUSH)), HGDIOBJ(brush));
  EXPECT_EQ(SelectObject(memory, GetStockObject(NULL_PEN)), HGDIOBJ(pen));

  // A memory context starts with a 1x1 monochrome bitmap.
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
  HGDIOBJ original = SelectObject(memory, bitmap);
  ASSERT_TRUE(original);
  BITMAP info{};
  EXPECT_EQ(GetObject(original, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmHeight, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);
  // Putting the original back releases the 2 by 2 bitmap; its deletion would fail otherwise.
  EXPECT_EQ(SelectObject(memory, original), HGDIOBJ(bitmap));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(ObjectsTest, ABitmapGoesIntoOneMemoryContextOfAFormatTheScreenCanDraw) {
  DisplayDC screenDC;
  HDC first = CreateCompatibleDC(screenDC);
  HDC second = CreateCompatibleDC(screenDC);
  HBITMAP bitmap = CreateCompatibleBitmap(screenDC, 4, 4);
  // Creating an 8-bit bitmap succeeds; it is the selection further down that is refused.
  HBITMAP eightBit = CreateBitmap(4, 4, 1, 8, nullptr);
  ASSERT_TRUE(bitmap);
  ASSERT_TRUE(eightBit);

  HGDIOBJ firstDefault = SelectObject(first, bitmap);
  ASSERT_TRUE(firstDefault);
  EXPECT_FALSE(SelectObject(second, bitmap)) << "already selected elsewhere";
  // The bitmap is already in this context, so it comes back as its own predecessor instead of
  // failing.
  EXPECT_EQ(SelectObject(first, bitmap), HGDIOBJ(bitmap)) << "again into the same one";
  EXPECT_FALSE(SelectObject(screenDC, bitmap)) << "display contexts take no bitmap";
  EXPECT_FALSE(SelectObject(second, eightBit)) << "a format the screen cannot draw";
  EXPECT_FALSE(DeleteObject(bitmap)) << "still selected";

  // The bitmap has to leave the first context before the second one will take it.
  SelectObject(first, firstDefault);
  HGDIOBJ secondDefault = SelectObject(second, bitmap);
  EXPECT_TRUE(secondDefault);
  // Deleting the context frees the bitmap for others, without deleting it.
  EXPECT_TRUE(DeleteDC(second));
  EXPECT_TRUE(SelectObject(first, bitmap));
  SelectObject(first, firstDefault);

  // The default bitmap may sit in any number of contexts.
  HDC third = CreateCompatibleDC(screenDC);
  EXPECT_TRUE(SelectObject(third, firstDefault));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(eightBit));
  EXPECT_TRUE(DeleteDC(first));
  EXPECT_TRUE(DeleteDC(third));
  // The context stays alive after this refusal and is ended by the DisplayDC destructor at the end
  // of the scope.
  EXPECT_FALSE(DeleteDC(screenDC)) << "display contexts end through USER";
}

TEST_F(ObjectsTest, SelectedObjectsAreNotDeletedAndBadHandlesFail) {
  DisplayDC screenDC;
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HGDIOBJ previous = SelectObject(screenDC, brush);
  EXPECT_FALSE(DeleteObject(brush));
  // The refused deletion must leave the brush counted.
  EXPECT_EQ(host::gdi::liveObjects().brushes, 1);
  SelectObject(screenDC, previous);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush)) << "already gone";
  EXPECT_FALSE(SelectObject(screenDC, brush));
  EXPECT_FALSE(SelectObject(HDC(0x4444), GetStockObject(BLACK_BRUSH)));
  // Contexts and objects have separate handle types, so the raw value is wrapped again to get a
  // context past the compiler.
  EXPECT_FALSE(DeleteObject(HGDIOBJ(HDC(screenDC).value()))) << "a context is no object";
  EXPECT_FALSE(GetObject(HGDIOBJ(0x4444), 0, nullptr));
}

TEST_F(ObjectsTest, PalettesGoInThroughSelectPaletteAndStayForTheContextsLife) {
  LOGPALETTE logical{0x300, 1, {{10, 20, 30, 0}}};
  HPALETTE palette = CreatePalette(&logical);
  ASSERT_TRUE(palette);
  EXPECT_FALSE(CreatePalette(nullptr));
  // A palette without entries is refused, just like a null description.
  LOGPALETTE empty{0x300, 0, {}};
  EXPECT_FALSE(CreatePalette(&empty));
  {
    DisplayDC screenDC;
    EXPECT_FALSE(SelectObject(screenDC, palette)) << "SelectObject takes no palette";
    EXPECT_EQ(SelectPalette(screenDC, palette, FALSE), HPALETTE(GetStockObject(DEFAULT_PALETTE)));
    EXPECT_EQ(RealizePalette(screenDC), 0u) << "a true-colour screen maps no entry";
    EXPECT_FALSE(DeleteObject(palette)) << "selected";
    // Selecting it again returns the palette itself. The default is not put back, so the palette
    // stays in use until the context ends with this block, and the deletion after it can succeed.
    EXPECT_EQ(SelectPalette(screenDC, palette, TRUE), palette);
    // Palette colours are drawn as they are.
    EXPECT_EQ(SetPixel(screenDC, 0, 0, PALETTEINDEX(0)), RGB(10, 20, 30));
    // Entry 0 holds 10, 20, 30, which is 0A, 14, 1E in hexadecimal.
    EXPECT_EQ(screen(0, 0), 0x0A141Eu);
  }
  WORD entries = 0;
  GetObject(palette, sizeof entries, &entries);
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(ObjectsTest, LiveCountsFollowEachKind) {
  HBRUSH brush = CreateSolidBrush(0);
  HPEN pen = CreatePen(PS_DOT, 0, 0);
  HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  HDC memory = CreateCompatibleDC(HDC());
  HFONT font = host::gdi::createFont("MS Sans Serif", 8, false);
  host::gdi::ObjectCounts live = host::gdi::liveObjects();
  EXPECT_EQ(live.brushes, 1);
  EXPECT_EQ(live.pens, 1);
  // The memory context has its default bitmap selected, yet that one is not counted.
  EXPECT_EQ(live.bitmaps, 1);
  EXPECT_EQ(live.dcs, 1);
  EXPECT_EQ(live.fonts, 1);
  EXPECT_EQ(live.total(), 5);
  // Fonts go through DeleteObject like the others, while the context needs DeleteDC.
  for (HGDIOBJ object : {HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(bitmap), HGDIOBJ(font)}) {
    EXPECT_TRUE(DeleteObject(object));
  }
  DeleteDC(memory);
}

TEST_F(ObjectsTest, BitmapSizesAndFormats) {
  DisplayDC screenDC;
  // Zero sizes give the shared 1x1 monochrome bitmap, as on Windows.
  HBITMAP zero = CreateCompatibleBitmap(screenDC, 0, 5);
  ASSERT_TRUE(zero);
  // Both calls return the same shared handle, which is not counted as live and so needs no
  // deletion here.
  EXPECT_EQ(CreateBitmap(0, 0, 1, 1, nullptr), zero);
  EXPECT_EQ(host::gdi::liveObjects().bitmaps, 0);
  // Refused in turn are a negative width, a width above 32767, two planes and 3 bits per pixel.
  EXPECT_FALSE(CreateCompatibleBitmap(screenDC, -1, 5));
  EXPECT_FALSE(CreateCompatibleBitmap(screenDC, 40000, 1));
  EXPECT_FALSE(CreateBitmap(4, 4, 2, 1, nullptr));
  EXPECT_FALSE(CreateBitmap(4, 4, 1, 3, nullptr));

  // Bitmaps made compatible with a memory context take its bitmap's format.
  HDC memory = CreateCompatibleDC(screenDC);
  // The memory context still holds its 1-bit default bitmap, so the new one is monochrome although
  // the screen is not.
  HBITMAP mono = CreateCompatibleBitmap(memory, 3, 3);
  BITMAP info{};
  GetObject(mono, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  HBITMAP colour = CreateCompatibleBitmap(screenDC, 3, 3);
  GetObject(colour, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // Three pixels of 4 bytes each make 12 bytes per row.
  EXPECT_EQ(info.bmWidthBytes, 12);
  // A short buffer gets what fits; no buffer asks for the size.
  EXPECT_EQ(GetObject(colour, 4, &info), 4);
  EXPECT_EQ(GetObject(colour, 0, nullptr), static_cast<int>(sizeof(BITMAP)));

  // 32-bit bits are blue, green, red, unused.
  const uint8_t bits[4] = {0x30, 0x20, 0x10, 0};
  HBITMAP one = CreateBitmap(1, 1, 1, 32, bits);
  HGDIOBJ previous = SelectObject(memory, one);
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0x10, 0x20, 0x30));
  SelectObject(memory, previous);
  for (HBITMAP b : {mono, colour, one}) DeleteObject(b);
  DeleteDC(memory);
}

TEST_F(ObjectsTest, InjectedFailuresReturnWhatWindowsReturns) {
  // The faults are set before any call. The DisplayDC below is made by another operation, so it
  // still works and gives the failing SelectObject a valid context.
  host::current().faults.failOperation("CreateCompatibleDC");
  host::current().faults.failOperation("SelectObject");
  host::current().faults.failOperation("CreateSolidBrush");
  EXPECT_FALSE(CreateCompatibleDC(HDC()));
  EXPECT_FALSE(CreateSolidBrush(0));
  DisplayDC screenDC;
  EXPECT_FALSE(SelectObject(screenDC, GetStockObject(BLACK_BRUSH)));
  host::current().faults.clear();
  // The failed selection changed nothing.
  EXPECT_EQ(SelectObject(screenDC, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
}

}  // namespace
}  // namespace gdi_test
