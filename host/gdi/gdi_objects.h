// The records behind GDI handles and the one table that holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/gdi/gdi_state.h"
#include "winapi/host.h"

namespace host::gdi {

// Bits per pixel of the screen and of every colour bitmap made for it.
constexpr int kScreenBitsPixel = 32;
constexpr uint32_t kWhitePixel = 0xFFFFFF;

struct Bitmap {
  int width = 1;
  int height = 1;
  // 1 (monochrome), kScreenBitsPixel, or another format made by CreateBitmap
  // that no context of this screen can take (kept without pixels).
  int bitsPixel = 1;
  // 0x00RRGGBB, top row first; a monochrome bitmap holds only 0 and white.
  std::vector<uint32_t> pixels;
  uint16_t selectedIn = 0;  // the memory context holding it, 0 for none

  bool monochrome() const { return bitsPixel == 1; }
  bool drawable() const { return bitsPixel == 1 || bitsPixel == kScreenBitsPixel; }
};

struct Brush {
  bool hollow = false;
  COLORREF color = 0;
};

struct Pen {
  int style = PS_SOLID;
  int width = 0;  // logical units; 0 is always one pixel
  COLORREF color = 0;
};

struct Palette {
  std::vector<PALETTEENTRY> entries;
};

struct FontFace;  // font_library.h
// A font as asked for; the face behind it is loaded on first use.
struct Font {
  std::string faceName = "System";
  bool fixedPitch = false;
  bool bold = false;
  int pointSize = 8;
  std::shared_ptr<FontFace> face;
};

struct Icon {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
};

enum class DcType { Display, Memory };

struct DeviceContext {
  DcType type = DcType::Memory;
  // Display contexts: device (0, 0) on the screen and the disjoint screen
  // rectangles drawing may touch.
  POINT origin{0, 0};
  std::vector<RECT> visible;
  int drawer = 0;  // the top-level window drawing (see createDisplayDC)

  HBITMAP bitmap;  // memory contexts only
  HBRUSH brush;
  HPEN pen;
  HFONT font;
  HPALETTE palette;

  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;

  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  POINT windowExt{1, 1};
  POINT viewportOrg{0, 0};
  POINT viewportExt{1, 1};

  POINT penPosition{0, 0};  // logical
};

using ObjectData = std::variant<DeviceContext, Bitmap, Brush, Pen, Palette, Font, Icon>;

struct GdiObject {
  ObjectData data;
  bool stock = false;
};

// The GDI state, with the stock objects made on first use.
GdiState& gdiState();

// A new handle for the record; 0 when all 16-bit values are taken.
uint16_t addObject(ObjectData data, bool stock = false);
void removeObject(uint16_t handle);
GdiObject* findObject(uint16_t handle);

template <class T>
T* findAs(uint16_t handle) {
  GdiObject* object = findObject(handle);
  return object ? std::get_if<T>(&object->data) : nullptr;
}
inline DeviceContext* findDC(HDC dc) {
  return findAs<DeviceContext>(dc.value());
}
inline Bitmap* findBitmap(HBITMAP bitmap) {
  return findAs<Bitmap>(bitmap.value());
}
inline Brush* findBrush(HBRUSH brush) {
  return findAs<Brush>(brush.value());
}
inline Pen* findPen(HPEN pen) {
  return findAs<Pen>(pen.value());
}
inline Palette* findPalette(HPALETTE palette) {
  return findAs<Palette>(palette.value());
}
inline Font* findFont(HFONT font) {
  return findAs<Font>(font.value());
}

// A new memory context holding the default bitmap and the stock defaults.
HDC newMemoryDC();
// Ends a context of either kind: what it holds is deselected, not deleted.
void endDC(HDC dc);

}  // namespace host::gdi
