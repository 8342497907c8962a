// State of this host subsystem, its record in the machine (see gdiState()).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "host/gdi/rect_math.h"
#include "winapi/host.h"

namespace host {

namespace gdi {
struct GdiObject;
struct FontLibrary;

// Screen pixels saved under a window that shows (CS_SAVEBITS).
struct SavedBits {
  Edges area;
  int screenWidth = 0;  // the screen they were taken from
  int screenHeight = 0;
  std::vector<uint32_t> pixels;  // row after row of `area`; none when all black
  bool black = false;            // the area was all black: nothing is kept
  bool stale = false;            // something drew beneath since
  int owner = 0;                 // the window they lie under
};
}  // namespace gdi

struct GdiState {
  GdiState();
  ~GdiState();
  GdiState(const GdiState&) = delete;
  GdiState& operator=(const GdiState&) = delete;

  // The screen surface, 0x00RRGGBB row after row, and what changed on it.
  // Its pixels are GDI's own, or memory a presenter lent (then `screen` is
  // empty and rows lie screenPitch pixels apart).
  int screenWidth = 0;
  int screenHeight = 0;
  int screenPitch = 0;
  std::vector<uint32_t> screen;
  uint32_t* lentScreen = nullptr;
  bool screenReleasable = false;  // the lent memory's pages may be handed back
  std::vector<bool> blackPages;   // of the lent memory: see black_pages.h
  std::vector<RECT> dirty;
  std::map<int, gdi::SavedBits> savedBits;
  int nextSavedBits = 1;

  // Every GDI handle (contexts, objects, icons) shares one 16-bit space, as
  // on Windows. Values below 0x100 are never handed out.
  std::map<uint16_t, std::unique_ptr<gdi::GdiObject>> objects;
  uint16_t nextHandle = 0x100;

  // GetStockObject indices 0..16 (0 where Windows has no such object) and
  // the 1x1 monochrome bitmap every new memory context holds.
  bool stockMade = false;
  uint16_t stock[17] = {};
  uint16_t defaultBitmap = 0;

  // FreeType and the faces loaded so far, made on first use of text.
  std::unique_ptr<gdi::FontLibrary> fonts;
};

}  // namespace host
