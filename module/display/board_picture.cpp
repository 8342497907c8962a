/*
 * Turns a bitmap resource into a device bitmap and a palette, both owned by the caller.
 * LoadBoardPicture checks the sizes the header claims against the resource's length, has
 * CreateDibPalette build the palette, realizes it on the screen context and creates the bitmap
 * through that context. The resource stays locked until then, because the header and pixel
 * pointers lead into it.
 */
#include "module/display/board_picture.h"

#include "module/display/module_resource.h"

namespace {

constexpr DWORD ColourTableOffset = sizeof(BITMAPINFOHEADER);

// Bytes of pixel rows the header describes, each row padded to 4 bytes.
uint64_t PixelBytes(const BITMAPINFOHEADER* header) {
  uint64_t width = header->biWidth < 0 ? 0 : (uint64_t)header->biWidth;
  // A negative height marks a top-down picture; only its magnitude counts. Widening before the
  // negation keeps the lowest 32-bit value from overflowing.
  uint64_t height =
      (uint64_t)(header->biHeight < 0 ? -(int64_t)header->biHeight : header->biHeight);
  // At 8 bits a pixel, a row 490 wide has 3920 bits, which rounds up to 123 four-byte units, or
  // 492 bytes.
  uint64_t stride = (width * header->biBitCount + 31) / 32 * 4;
  return stride * height;
}

uint16_t ColourTableEntries(const BITMAPINFOHEADER* header) {
  return header->biBitCount <= 8 ? (uint16_t)(1u << header->biBitCount) : 0;
}

// The header, colour table and pixel rows must all lie inside the data.
bool HoldsWholePicture(const LockedResource& picture) {
  // Must come first: the header's fields may only be read once the data is known to hold them.
  if (picture.size < sizeof(BITMAPINFOHEADER)) return false;
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(picture.data);
  if (header->biSize < sizeof(BITMAPINFOHEADER)) return false;
  // The colour table is counted at its full size for the bit depth; biClrUsed is not consulted.
  uint64_t needed = (uint64_t)header->biSize + 4u * ColourTableEntries(header) + PixelBytes(header);
  return needed <= picture.size;
}

}  // namespace

HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header, uint16_t* entries) {
  uint16_t n = ColourTableEntries(header);
  *entries = n;
  if (n == 0) return HPALETTE();

  // Version and count take the first 4 bytes and each colour 4 more, so 256 colours use 1028 of
  // the 1032 bytes requested.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (DWORD)(n + 2) * 4);
  if (!block) return HPALETTE();
  auto* palette = static_cast<LOGPALETTE*>(GlobalLock(block));
  if (!palette) {
    GlobalFree(block);
    return HPALETTE();
  }
  palette->palVersion = 0x300;
  palette->palNumEntries = n;
  const auto* colours = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(header) +
                                                         ColourTableOffset);
  // Copied field by field because RGBQUAD stores blue first and PALETTEENTRY red first.
  for (uint16_t i = 0; i < n; ++i) {
    palette->palPalEntry[i] =
        PALETTEENTRY{colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
  }
  HPALETTE made = CreatePalette(palette);
  GlobalUnlock(block);
  GlobalFree(block);
  return made;
}

HBITMAP LoadBoardPicture(HINSTANCE instance, UINT id, HPALETTE* palette) {
  LockedResource picture;
  if (!LockModuleResource(instance, MAKEINTRESOURCE(id), RT_BITMAP, &picture)) return HBITMAP();
  // A damaged picture counts as one that cannot be loaded: no bitmap, no
  // palette, and nothing read past the end of the data.
  if (!HoldsWholePicture(picture)) {
    ReleaseModuleResource(&picture);
    return HBITMAP();
  }
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(picture.data);

  HDC screen = GetDC(HWND());
  uint16_t entries = 0;
  *palette = CreateDibPalette(header, &entries);
  // Has to precede CreateDIBitmap, which matches the picture's colours to the palette selected in
  // the context.
  if (*palette) {
    SelectPalette(screen, *palette, FALSE);
    RealizePalette(screen);
  }
  // With a 40-byte header and 256 colours the pixels start at byte 1064.
  const uint8_t* bits = picture.data + header->biSize + 4u * entries;
  HBITMAP bitmap = CreateDIBitmap(screen, header, CBM_INIT, bits,
                                  reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
  ReleaseDC(HWND(), screen);
  ReleaseModuleResource(&picture);
  return bitmap;
}
