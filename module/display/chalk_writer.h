// Writes the current fact onto the board, one chalk glyph per call.
#pragma once

#include "winapi/host.h"

// Pen steps, in client pixels.
constexpr int16_t BlankAdvance = 6;
constexpr int16_t GlyphGap = 3;
constexpr int16_t LineStep = 35;

// Passes over blanks, wraps the pen when the next word does not fit, and
// copies one glyph from the chalk strip to dc at the pen, slightly jittered.
// Leaves DisplayCycle.currentText at NUL once the text is finished.
void WriteNextGlyph(HDC dc);
