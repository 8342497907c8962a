// The chalk font's column table: where each glyph of "!" to "~" begins in
// the chalk strip, and where the last one ends.
#pragma once

#include "winapi/host.h"

constexpr int GlyphTableEntries = 95;
constexpr uint8_t FirstGlyphCharacter = 0x21;  // "!"
constexpr uint8_t LastGlyphCharacter = 0x7E;   // "~"
constexpr int16_t GlyphHeight = 28;

// Entry k is the first strip column of character 0x21 + k; entry 94 is the
// end of "~". All 0 until the table is loaded.
extern uint16_t GlyphTable[GlyphTableEntries];

// Copies the table from its resource. 1 when it was found, loaded and
// locked, else 0 with GlyphTable left as it was.
BOOL LoadGlyphTable();

// Strip column and width of a glyph character (0x21 to 0x7E).
int16_t GlyphColumn(uint8_t character);
int16_t GlyphWidth(uint8_t character);
