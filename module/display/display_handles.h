// The display's GDI objects and timer, held by the saver window procedure
// for the life of the window; 0 while missing.
#pragma once

#include "winapi/host.h"

struct DisplayHandlesRecord {
  HBITMAP boardBitmap;    // device bitmap of the board picture
  HPALETTE boardPalette;  // palette of the board picture, 0 when there is none
  HBITMAP chalkStrip;     // monochrome strip of the chalk glyphs
  UINT timerStarted;      // what SetTimer gave: non-zero while the display timer runs
};

extern DisplayHandlesRecord DisplayHandles;
