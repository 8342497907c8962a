// The screen surface the presenters show: GDI's own buffer, or the memory a
// presenter lent it so that what is drawn is already where it is shown.
#include <algorithm>
#include <cstring>

#include "host/gdi/black_fill.h"
#include "host/gdi/canvas.h"
#include "host/gdi/gdi_internal.h"

namespace host::gdi {

namespace {
// Lent memory takes precedence whenever it is set; GDI's own buffer is empty during that time.
uint32_t* screenBase(GdiState& gdi) {
  return gdi.lentScreen ? gdi.lentScreen : gdi.screen.data();
}

// Both pitches count pixels, not bytes, and the two buffers must not overlap because the rows go
// through memcpy.
void copyRows(uint32_t* to, int toPitch, const uint32_t* from, int fromPitch, int width,
              int height) {
  for (int y = 0; y < height; ++y) {
    std::memcpy(to + static_cast<size_t>(y) * toPitch, from + static_cast<size_t>(y) * fromPitch,
                sizeof(uint32_t) * width);
  }
}

// Into lent memory only what differs is written: its untouched black pages
// stay free.
void copyRowsWhereDifferent(uint32_t* to, int toPitch, const uint32_t* from, int fromPitch,
                            int width, int height) {
  for (int y = 0; y < height; ++y) {
    uint32_t* row = to + static_cast<size_t>(y) * toPitch;
    const uint32_t* source = from + static_cast<size_t>(y) * fromPitch;
    for (int x = 0; x < width; ++x) {
      if (row[x] != source[x]) row[x] = source[x];
    }
  }
}

// The size must equal the screen's exactly, but rows may be padded: a 640 wide screen accepts a
// pitch of 672 and refuses 600. A screen with no area accepts no lent memory.
bool fits(const GdiState& gdi, const ScreenMemory& lent) {
  return lent.pixels && lent.width == gdi.screenWidth && lent.height == gdi.screenHeight &&
         lent.width > 0 && lent.height > 0 && lent.pitchPixels >= lent.width;
}

// Frees GDI's own buffer, so a picture worth keeping must be copied out before this call. Swapping
// with a temporary releases the storage, which clear() would keep allocated.
void keepIn(GdiState& gdi, const ScreenMemory& lent) {
  gdi.lentScreen = lent.pixels;
  gdi.screenPitch = lent.pitchPixels;
  gdi.screenReleasable = lent.releasable;
  gdi.blackPages.clear();
  std::vector<uint32_t>().swap(gdi.screen);
}

}  // namespace

// Starts a new black screen; the old picture is not carried over. Negative sizes become 0, and
// pending dirty rectangles are dropped because they described the old screen.
void setScreenSize(int width, int height, const ScreenMemory* lent) {
  GdiState& gdi = gdiState();
  gdi.lentScreen = nullptr;
  gdi.screenReleasable = false;
  gdi.blackPages.clear();
  gdi.screenWidth = std::max(width, 0);
  gdi.screenHeight = std::max(height, 0);
  gdi.screenPitch = gdi.screenWidth;
  gdi.dirty.clear();
  // Lent memory that does not fit is passed over without an error, and the screen gets its own
  // buffer instead.
  if (lent && fits(gdi, *lent)) {
    keepIn(gdi, *lent);
    // Marked first: the black the fill leaves is known black afterwards.
    markScreenChanged({0, 0, gdi.screenWidth, gdi.screenHeight});
    // Without padding the rows form one span and are filled in a single call. With padding each
    // row is filled alone, which leaves the pixels between rows untouched.
    if (gdi.screenPitch == gdi.screenWidth) {
      fillBlack(gdi.lentScreen, static_cast<size_t>(gdi.screenWidth) * gdi.screenHeight,
                gdi.screenReleasable);
    } else {
      for (int y = 0; y < gdi.screenHeight; ++y) {
        fillBlack(gdi.lentScreen + static_cast<size_t>(y) * gdi.screenPitch, gdi.screenWidth,
                  gdi.screenReleasable);
      }
    }
  } else {
    gdi.screen.assign(static_cast<size_t>(gdi.screenWidth) * gdi.screenHeight, 0);
    if (gdi.screenWidth > 0 && gdi.screenHeight > 0) {
      markScreenChanged({0, 0, gdi.screenWidth, gdi.screenHeight});
    }
  }
}

// Moves the screen between buffers while keeping its picture. Null returns it to GDI's own buffer,
// which marks nothing dirty since no pixel changes.
bool setScreenMemory(const ScreenMemory* lent) {
  GdiState& gdi = gdiState();
  if (!lent) {
    if (!gdi.lentScreen) return true;
    // The copy is made while lentScreen and the old pitch are still set, so the lent memory must
    // remain readable until this call returns.
    std::vector<uint32_t> own(static_cast<size_t>(gdi.screenWidth) * gdi.screenHeight);
    copyRows(own.data(), gdi.screenWidth, gdi.lentScreen, gdi.screenPitch, gdi.screenWidth,
             gdi.screenHeight);
    gdi.screen.swap(own);
    gdi.lentScreen = nullptr;
    gdi.screenReleasable = false;
    gdi.blackPages.clear();
    gdi.screenPitch = gdi.screenWidth;
    return true;
  }
  // Refused memory leaves the state exactly as it was.
  if (!fits(gdi, *lent)) return false;
  // The same memory lent again already holds the picture. Other memory must receive it here,
  // before keepIn frees the buffer it may come from.
  if (lent->pixels != gdi.lentScreen) {
    copyRowsWhereDifferent(lent->pixels, lent->pitchPixels, screenBase(gdi), gdi.screenPitch,
                           gdi.screenWidth, gdi.screenHeight);
  }
  keepIn(gdi, *lent);
  // The memory's old picture was never reported; the whole screen is new there.
  markScreenChanged({0, 0, gdi.screenWidth, gdi.screenHeight});
  return true;
}

int screenWidth() {
  return gdiState().screenWidth;
}
int screenHeight() {
  return gdiState().screenHeight;
}
int screenPitch() {
  return gdiState().screenPitch;
}
// Rows lie screenPitch() apart, not screenWidth(). The pointer goes out of use when setScreenSize
// or setScreenMemory changes the buffer.
const uint32_t* screenPixels() {
  return screenBase(gdiState());
}

// A position off the screen reads as 0, the same value as a black pixel.
uint32_t screenPixel(int x, int y) {
  GdiState& gdi = gdiState();
  if (x < 0 || y < 0 || x >= gdi.screenWidth || y >= gdi.screenHeight) return 0;
  return screenBase(gdi)[static_cast<size_t>(y) * gdi.screenPitch + x];
}

// The swap leaves the pending list empty, so a rectangle is handed out only once.
std::vector<RECT> takeDirtyRects() {
  std::vector<RECT> taken;
  taken.swap(gdiState().dirty);
  return taken;
}

}  // namespace host::gdi
