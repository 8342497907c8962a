// LoadBitmap: bitmap resources of a module become device bitmaps.
#include "host/kernel/module_registry.h"
#include "tests/host/gdi/gdi_test_support.h"

// Registers a module from a resource image linked into the test and turns its bitmap resources
// into GDI bitmaps, by LoadBitmap or by passing a locked resource's header and bits to
// CreateDIBitmap. The fixture resets the host first and then registers the module, so each test
// gets an instance handle valid for its own host. Good bitmaps are copied to the screen and read
// back there. Resource 3 claims more rows than it holds, and both ways must refuse it.
extern const unsigned char bitmapsResources[];
extern const unsigned long bitmapsResourcesSize;

namespace gdi_test {
namespace {

class LoadBitmapTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    instance = host::registerModule("BITMAPS", bitmapsResources, bitmapsResourcesSize);
  }
  void show(HBITMAP bitmap, int width, int height) {
    DisplayDC screenDC;
    HDC memory = CreateCompatibleDC(screenDC);
    // The previous bitmap is kept and put back after the copy; otherwise the caller could not
    // delete the bitmap it passed in.
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(screenDC, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  HINSTANCE instance;
};

TEST_F(LoadBitmapTest, OneBitResourceBecomesMonochromeAndShowsWhiteStrokesOnBlack) {
  HBITMAP strip = LoadBitmap(instance, MAKEINTRESOURCE(1));
  ASSERT_TRUE(strip);
  BITMAP info{};
  GetObject(strip, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 5);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(info.bmBitsPixel, 1);
  show(strip, 5, 2);
  EXPECT_EQ(picture(0, 0, 5, 2, {{kBlack, '.'}, {kWhite, '#'}}),
            "#..##\n"
            ".#..#\n");
  DeleteObject(strip);
}

TEST_F(LoadBitmapTest, ColourResourceBecomesAScreenBitmap) {
  HBITMAP picture3x2 = LoadBitmap(instance, MAKEINTRESOURCE(2));
  ASSERT_TRUE(picture3x2);
  BITMAP info{};
  GetObject(picture3x2, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 32);
  show(picture3x2, 3, 2);
  EXPECT_EQ(screen(0, 0), 0xFF0000u);
  EXPECT_EQ(screen(1, 0), 0x00FF00u);
  EXPECT_EQ(screen(2, 0), 0x0000FFu);
  EXPECT_EQ(screen(0, 1), 0x123456u);
  EXPECT_EQ(screen(1, 1), kWhite);
  DeleteObject(picture3x2);
}

TEST_F(LoadBitmapTest, ResourceWhoseRowsRunPastItsEndGivesNoBitmap) {
  // Its header asks for 100 rows; the resource holds two.
  EXPECT_FALSE(LoadBitmap(instance, MAKEINTRESOURCE(3)));
}

// The board picture's way in: the resource locked, its header and bits
// handed to CreateDIBitmap as pointers.
HBITMAP fromLockedResource(HINSTANCE instance, int id) {
  HRSRC found = FindResource(instance, MAKEINTRESOURCE(id), RT_BITMAP);
  HGLOBAL loaded = LoadResource(instance, found);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(loaded));
  HBITMAP bitmap;
  {
    DisplayDC screenDC;
    // A zero biClrUsed means a full table for up to 8 bits and none above. With 4 bits that is 16
    // entries of 4 bytes, so after a 40-byte header the bits start at offset 104.
    size_t colors = header->biClrUsed ? header->biClrUsed
                                      : (header->biBitCount <= 8 ? 1u << header->biBitCount : 0);
    const uint8_t* bits = reinterpret_cast<const uint8_t*>(header) + header->biSize + 4 * colors;
    bitmap = CreateDIBitmap(screenDC, header, CBM_INIT, bits,
                            reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
  }
  // The header and bits point into the resource, so it stays locked until CreateDIBitmap has
  // returned.
  GlobalUnlock(loaded);
  FreeResource(loaded);
  return bitmap;
}

TEST_F(LoadBitmapTest, PointersIntoALockedResourceAreReadNoFurtherThanItGoes) {
  // The call receives bare pointers and no length, so the end of the resource has to be found from
  // the pointers themselves.
  EXPECT_FALSE(fromLockedResource(instance, 3));
  HBITMAP good = fromLockedResource(instance, 2);
  ASSERT_TRUE(good);
  show(good, 3, 2);
  EXPECT_EQ(screen(2, 0), 0x0000FFu);
  DeleteObject(good);
}

TEST_F(LoadBitmapTest, MissingResourcesGiveNoBitmap) {
  EXPECT_FALSE(LoadBitmap(instance, MAKEINTRESOURCE(3)));
  EXPECT_FALSE(LoadBitmap(HINSTANCE(), MAKEINTRESOURCE(1)));
  EXPECT_FALSE(LoadBitmap(instance, "NoSuchBitmap"));
  // Resource 1 loads in another test, so this last failure comes from the injected fault and not
  // from the resource.
  host::current().faults.failOperation("LoadBitmap");
  EXPECT_FALSE(LoadBitmap(instance, MAKEINTRESOURCE(1)));
}

}  // namespace
}  // namespace gdi_test
