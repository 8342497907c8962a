// The screen as the presenters see it: what GDI drew, what changed since it
// was last shown, and what the host's windows cover. Declarations only: GDI
// and USER define them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/seam/box.h"
#include "host/seam/presenter.h"
#include "winapi/host.h"

namespace host {

namespace gdi {

// ---- The screen: a 32-bit surface, pixels 0x00RRGGBB, row after row.
// A presenter may lend the memory it shows, so the screen is not kept twice:
// drawing lands there until the loan ends or the screen gets a new size.
// Memory that does not fit the screen is refused, and GDI keeps its own.
// A new black screen, in the memory given when it fits, else in GDI's own.
void setScreenSize(int width, int height, const ScreenMemory* lent = nullptr);
// Moves what the screen holds into the memory given, or back into GDI's
// own buffer with null; false, and nothing changes, when it does not fit.
bool setScreenMemory(const ScreenMemory* lent);
int screenWidth();
int screenHeight();
int screenPitch();  // pixels from one row to the next
const uint32_t* screenPixels();
uint32_t screenPixel(int x, int y);
// The screen rectangles changed since the last call (for presenting).
std::vector<RECT> takeDirtyRects();
// Writes the screen, or any 32-bit picture, as a PNG file.
bool writeScreenPng(const std::string& path);
// Rows lie pitchPixels apart (0: width).
bool writePng(const std::string& path, int width, int height, const uint32_t* pixels,
              int pitchPixels = 0);

// Pages of lent, releasable screen memory that a black fill handed back
// hold only black until drawn on again; whoever shows the screen skips them.
// Every pixel of the span lies on a page known to be black; false for
// memory that is not the lent screen.
bool knownBlack(const uint32_t* from, size_t count);

}  // namespace gdi

// Whether the saver's top-most window covers the whole screen (the desktop's
// input then belongs to it).
bool topMostWindowCoversScreen();
// The box around all visible top-level windows, on the screen (the part a
// configure-mode window shows); empty when none is visible.
Box visibleWindowsBounds();

}  // namespace host
