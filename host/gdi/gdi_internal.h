// What GDI offers the rest of the host (USER, the dialog manager, the
// presenters). The module sees none of this.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/seam/presenter.h"
#include "host/seam/screen.h"
#include "winapi/host.h"

namespace host::gdi {

// ---- Screen bits saved under a window (CS_SAVEBITS). USER saves what a
// window covers as it shows; any later drawing on the screen that lands
// beneath it (clipped away inside that rectangle) makes the bits stale.
// `owner` is the window they are saved for (its handle's value): its own
// drawing, and its children's, lands on it, never beneath it, even where
// its frame clips a child. The id, or 0 when nothing of the rectangle is on
// the screen.
int saveScreenBits(const RECT& screenRect, int owner = 0);
// Puts the bits back into the given screen rectangles and drops them; false,
// and nothing is drawn, when they went stale (or never were).
bool restoreScreenBits(int id, const std::vector<RECT>& where);
void discardScreenBits(int id);

// ---- Display contexts for windows. USER makes one for GetDC and BeginPaint:
// the origin is the client area's top left in screen coordinates, and
// drawing is clipped to the given screen rectangles (the visible part).
// `drawer`: the top-level window whose drawing it is (its handle's value),
// 0 for the screen itself.
HDC createDisplayDC(POINT origin, const std::vector<RECT>& visibleScreenRects, int drawer = 0);
void deleteDisplayDC(HDC dc);
bool isDisplayDC(HDC dc);

// ---- Bitmaps from DIBs held in one block (header, colour table, bits), as
// bitmap resources are; every part is checked against the block's size.
// 0 when the DIB is malformed. A 1-bit DIB gives a monochrome bitmap,
// others a bitmap for the screen.
HBITMAP createBitmapFromPackedDib(std::span<const uint8_t> block);

// ---- Live objects (stock objects not counted), so tests can prove no leak.
struct ObjectCounts {
  int dcs = 0;
  int bitmaps = 0;
  int brushes = 0;
  int pens = 0;
  int palettes = 0;
  int fonts = 0;
  int icons = 0;
  int total() const { return dcs + bitmaps + brushes + pens + palettes + fonts + icons; }
};
ObjectCounts liveObjects();

// ---- Text for the host's own controls (the module draws no text).
// Faces "Helv", "MS Sans Serif" and "System" map to the host's sans serif,
// "Courier", "Courier New", "Fixedsys" and "Terminal" to its fixed-pitch
// face. A font is a GDI object: DeleteObject ends it.
HFONT createFont(const char* face, int pointSize, bool bold);
struct FontMetrics {
  int averageCharWidth = 0;
  int height = 0;
  int ascent = 0;
};
FontMetrics fontMetrics(HFONT font);
int textWidth(HFONT font, std::string_view text);
// Draws one line with its top at (x, y) in the DC's logical coordinates, in
// the DC's text colour on a transparent background; underlineIndex >= 0
// underlines that character (the "&" mnemonic).
void drawTextLine(HDC dc, HFONT font, int x, int y, std::string_view text, int underlineIndex = -1);

// ---- Icons (colour with transparency); USER's LoadIcon makes them.
// Icons have a one-bit mask, as on Windows: alpha below 0x80 is transparent.
HICON createIcon(int width, int height, const uint32_t* argb);
void drawIcon(HDC dc, int x, int y, HICON icon);
void destroyIcon(HICON icon);

}  // namespace host::gdi
