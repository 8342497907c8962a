/*
 * Holds the system colours, the colour settings of a context, and the reading and writing of
 * single pixels. Settings are stored as given and turned into pixels by drawingPixel only when
 * something is drawn, so a palette index follows the palette the context has at that moment.
 * SetPixel and GetPixel both map the point, add the canvas origin and test the clip before they
 * touch the surface.
 */
#include "host/gdi/colors.h"

#include <iterator>

#include "host/base/call_scope.h"
#include "host/gdi/canvas.h"
#include "host/gdi/mapping.h"

namespace host::gdi {

namespace {

// The "Windows Default" colour scheme of Windows 3.1, but for the desktop:
// black, the colour the screen starts in, so what a closed window uncovers
// matches what was never covered.
constexpr COLORREF kSystemColors[] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 0, 0),        // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

// A COLORREF with this top byte, as PALETTEINDEX makes it, carries a palette index in its low word
// in place of red, green and blue.
constexpr uint32_t kPaletteIndexFlag = 0x01000000;

}  // namespace

// Resolves a colour for this context's surface. 0x01000003 takes entry 3 of the context's palette;
// a colour with another top byte keeps the value from pixelFromRgb.
uint32_t drawingPixel(const DeviceContext& dc, COLORREF color, bool monochrome) {
  uint32_t pixel = pixelFromRgb(color);
  if ((color & 0xFF000000) == kPaletteIndexFlag) {
    Palette* palette = findPalette(dc.palette);
    unsigned index = color & 0xFFFF;
    // The value computed above came from an index, not a colour, so it is dropped; without a
    // usable palette the result is black.
    pixel = 0;
    if (palette && !palette->entries.empty()) {
      // An index past the end falls back to entry 0: with 16 entries, index 20 gives the first.
      const PALETTEENTRY& e = palette->entries[index < palette->entries.size() ? index : 0];
      pixel = pixelFromRgb(RGB(e.peRed, e.peGreen, e.peBlue));
    }
  }
  // Reduced last, so that black or white is chosen from the palette's real colour and not from its
  // index.
  return monochrome ? monochromeOf(pixel) : pixel;
}

COLORREF systemColor(int index) {
  // The last valid index is 20. Anything outside gives 0, which a caller cannot tell from black.
  if (index < 0 || index >= static_cast<int>(std::size(kSystemColors))) return 0;
  return kSystemColors[index];
}

}  // namespace host::gdi

using namespace host::gdi;

COLORREF GetSysColor(int index) {
  HOST_OPERATION("GetSysColor", index);
  if (hostCall.failing()) return hostCall.result(COLORREF{0});
  return hostCall.result(systemColor(index));
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  HOST_OPERATION("SetTextColor", handle, color);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc) return hostCall.result(CLR_INVALID);
  COLORREF previous = dc->textColor;
  // Kept unresolved, so the value returned by the next call can be set back exactly, palette flag
  // included.
  dc->textColor = color;
  return hostCall.result(previous);
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  HOST_OPERATION("SetBkColor", handle, color);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc) return hostCall.result(CLR_INVALID);
  COLORREF previous = dc->bkColor;
  dc->bkColor = color;
  return hostCall.result(previous);
}

int SetBkMode(HDC handle, int mode) {
  HOST_OPERATION("SetBkMode", handle, mode);
  DeviceContext* dc = findDC(handle);
  // An unknown mode leaves the current one in force. The 0 returned is neither TRANSPARENT nor
  // OPAQUE, so it cannot be mistaken for a previous mode.
  if (hostCall.failing() || !dc || (mode != TRANSPARENT && mode != OPAQUE)) {
    return hostCall.result(0);
  }
  int previous = dc->bkMode;
  dc->bkMode = mode;
  return hostCall.result(previous);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  HOST_OPERATION("SetPixel", handle, x, y, color);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc) return hostCall.result(CLR_INVALID);
  Canvas canvas = canvasOf(*dc);
  DevicePoint p = toDevice(*dc, word16(x), word16(y));
  int sx = p.x + canvas.originX;
  int sy = p.y + canvas.originY;
  // Comes before the clip test, because a point that the clip leaves out can still make saved bits
  // beneath another window stale.
  if (canvas.screen) noteScreenDrawing({sx, sy, sx + 1, sy + 1}, canvas.clip, canvas.drawer);
  // This test also keeps the access below inside the surface, as at() has no check of its own.
  if (!canvas.mayTouch(sx, sy)) return hostCall.result(CLR_INVALID);
  uint32_t pixel = drawingPixel(*dc, color, canvas.monochrome);
  canvas.at(sx, sy) = pixel;
  // Besides listing the pixel for the presenter, this clears the black flag of its page; otherwise
  // the page could be skipped as black and the pixel not shown.
  if (canvas.screen) markScreenChanged({sx, sy, sx + 1, sy + 1});
  // Returns the colour really stored, which on a monochrome bitmap can differ from the one asked
  // for.
  return hostCall.result(rgbFromPixel(pixel));
}

COLORREF GetPixel(HDC handle, int x, int y) {
  HOST_OPERATION("GetPixel", handle, x, y);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc) return hostCall.result(CLR_INVALID);
  Canvas canvas = canvasOf(*dc);
  DevicePoint p = toDevice(*dc, word16(x), word16(y));
  int sx = p.x + canvas.originX;
  int sy = p.y + canvas.originY;
  // Reading obeys the clip as well: a point outside it gives CLR_INVALID, even where the surface
  // has a pixel.
  if (!canvas.mayTouch(sx, sy)) return hostCall.result(CLR_INVALID);
  return hostCall.result(rgbFromPixel(canvas.at(sx, sy)));
}
