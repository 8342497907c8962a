// DIB loading and blits.
#include <cstring>

#include "tests/win32/conformance/conformance.h"

namespace {

// Pixels of a colour bitmap as 0x00RRGGBB, through a memory DC.
COLORREF PixelOf(HDC dc, int x, int y) {
  // The mask keeps the three colour bytes, with red lowest as RGB() packs them, so the result
  // compares directly with RGB values.
  return GetPixel(dc, x, y) & 0xFFFFFF;
}

std::string Where(const char* what, int x, int y) {
  return std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

CONFORMANCE_CASE(EightBitDibBecomesDeviceBitmapBottomUp) {
  // 3 x 2, 8 bits per pixel, rows padded to 4 bytes, bottom row first.
  struct {
    // The colour table must follow the header directly, because the struct is passed as a
    // BITMAPINFO below.
    BITMAPINFOHEADER header;
    RGBQUAD colours[4];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = 3;
  // A positive height means that the rows are stored bottom-up.
  info.header.biHeight = 2;
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  // Without this count an 8-bit DIB is taken to have 256 colours, far more than the table holds.
  info.header.biClrUsed = 4;
  info.colours[0] = {0x00, 0x00, 0x00, 0};  // black
  info.colours[1] = {0x00, 0x00, 0xFF, 0};  // red (blue, green, red order)
  info.colours[2] = {0x00, 0xFF, 0x00, 0};  // green
  info.colours[3] = {0xFF, 0x00, 0x00, 0};  // blue
  const BYTE bits[8] = {1, 2, 3, 0, /* top row: */ 3, 0, 1, 0};

  HDC screen = GetDC(nullptr);
  // CBM_INIT makes the call fill the bitmap from the bits; the first header gives the bitmap's
  // size, the BITMAPINFO describes the bits.
  HBITMAP bitmap = CreateDIBitmap(screen, &info.header, CBM_INIT, bits,
                                  reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
  checks.expect(bitmap != nullptr, "CreateDIBitmap makes a bitmap");
  BITMAP shape{};
  checks.expect(GetObject(bitmap, sizeof shape, &shape) != 0, "GetObject describes it");
  checks.expectEqual(shape.bmWidth, 3, "width");
  checks.expectEqual(shape.bmHeight, 2, "height");

  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  struct Expected {
    int x, y;
    COLORREF colour;
  };
  // The second stored row, 3 0 1, is the top one, so y = 0 reads blue, black, red. The first
  // stored row, 1 2 3, gives red, green, blue at y = 1.
  const Expected rows[] = {
      {0, 0, RGB(0, 0, 255)}, {1, 0, RGB(0, 0, 0)},   {2, 0, RGB(255, 0, 0)},
      {0, 1, RGB(255, 0, 0)}, {1, 1, RGB(0, 255, 0)}, {2, 1, RGB(0, 0, 255)},
  };
  for (const Expected& row : rows) {
    checks.expectEqual(PixelOf(memory, row.x, row.y), row.colour, Where("pixel", row.x, row.y));
  }

  // An opaque copy lands pixel for pixel.
  HBITMAP copy = CreateCompatibleBitmap(screen, 3, 2);
  HDC target = CreateCompatibleDC(screen);
  HGDIOBJ oldTarget = SelectObject(target, copy);
  // The copy is shifted one pixel to the right, so source 0,0 (blue) lands on 1,0 and source 1,1
  // (green) on 2,1; a mixed-up offset would show.
  checks.expect(BitBlt(target, 1, 0, 2, 2, memory, 0, 0, SRCCOPY), "BitBlt succeeds");
  checks.expectEqual(PixelOf(target, 1, 0), RGB(0, 0, 255), Where("copied pixel", 1, 0));
  checks.expectEqual(PixelOf(target, 2, 1), RGB(0, 255, 0), Where("copied pixel", 2, 1));

  // A bitmap cannot be deleted while a DC has it selected, so the old one goes back in first.
  SelectObject(target, oldTarget);
  DeleteDC(target);
  DeleteObject(copy);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
}

CONFORMANCE_CASE(MonochromeToColourUsesTextAndBackgroundColours) {
  // One row of 8 pixels: 1 0 1 1 0 0 0 0 (rows of a monochrome bitmap
  // are padded to 16 bits).
  const BYTE bits[2] = {0xB0, 0x00};
  // The highest bit is the leftmost pixel: 0xB0 is 1011 0000, so pixel 0 is set and pixel 1 is
  // clear. The second byte is padding.
  HBITMAP mono = CreateBitmap(8, 1, 1, 1, bits);
  HDC screen = GetDC(nullptr);
  HDC source = CreateCompatibleDC(screen);
  HGDIOBJ oldSource = SelectObject(source, mono);
  HBITMAP colour = CreateCompatibleBitmap(screen, 8, 1);
  HDC target = CreateCompatibleDC(screen);
  HGDIOBJ oldTarget = SelectObject(target, colour);

  BitBlt(target, 0, 0, 8, 1, source, 0, 0, SRCCOPY);
  // A new DC has black text on a white background, so set bits come out white and clear bits
  // black.
  checks.expectEqual(PixelOf(target, 0, 0), RGB(255, 255, 255), "set bit, default colours");
  checks.expectEqual(PixelOf(target, 1, 0), RGB(0, 0, 0), "clear bit, default colours");

  // The colours are set on the target DC, as it is the destination's colours that a monochrome
  // source is converted with. They apply from the next blit on.
  SetTextColor(target, RGB(200, 0, 0));
  SetBkColor(target, RGB(0, 0, 200));
  BitBlt(target, 0, 0, 8, 1, source, 0, 0, SRCCOPY);
  checks.expectEqual(PixelOf(target, 0, 0), RGB(0, 0, 200), "set bit takes the background");
  checks.expectEqual(PixelOf(target, 1, 0), RGB(200, 0, 0), "clear bit takes the text colour");

  SelectObject(target, oldTarget);
  DeleteDC(target);
  DeleteObject(colour);
  SelectObject(source, oldSource);
  DeleteDC(source);
  DeleteObject(mono);
  ReleaseDC(nullptr, screen);
}
