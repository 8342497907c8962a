#include "module/display/chalk_writer.h"

#include "module/display/display_cycle.h"
#include "module/display/display_handles.h"
#include "module/display/glyph_table.h"
#include "module/display/random_generator.h"

namespace {

// Bytes are read as signed: 0x01 to 0x20, DEL and everything from 0x80 up.
bool IsBlank(uint8_t c) {
  int8_t value = (int8_t)c;
  return (value > 0 && value <= 0x20) || value == 0x7F || value < 0;
}

bool IsWordCharacter(uint8_t c) {
  return c >= FirstGlyphCharacter && c < LastGlyphCharacter;
}

// The measured right end of the word run that starts at text, from penX:
// each word character adds its width and the gap; "~" is never counted.
int16_t MeasureWord(const char* text, int16_t penX) {
  int16_t right = penX;
  for (const char* p = text; IsWordCharacter((uint8_t)*p); ++p) {
    right = (int16_t)(right + GlyphWidth((uint8_t)*p) + GlyphGap);
  }
  return right;
}

}  // namespace

void WriteNextGlyph(HDC dc) {
  DisplayCycleRecord& cycle = DisplayCycle;
  while (IsBlank((uint8_t)*cycle.currentText)) {
    cycle.penX = (int16_t)(cycle.penX + BlankAdvance);
    ++cycle.currentText;
  }
  if (*cycle.currentText == '\0') return;

  // Only a word's first character can be past the limit: each glyph moves
  // the pen by exactly what the measure counted for it.
  if (MeasureWord(cycle.currentText, cycle.penX) > cycle.rightLimit) {
    cycle.penX = cycle.leftMargin;
    cycle.penY = (int16_t)(cycle.penY + LineStep);
  }

  HDC strip = CreateCompatibleDC(dc);
  if (!strip) return;
  HGDIOBJ previous =
      DisplayHandles.chalkStrip ? SelectObject(strip, DisplayHandles.chalkStrip) : HGDIOBJ();
  if (!previous) {
    // The character stays current; the next tick tries it again.
    DeleteDC(strip);
    return;
  }

  uint8_t c = (uint8_t)*cycle.currentText++;
  int16_t sourceX = GlyphColumn(c);
  int16_t width = GlyphWidth(c);
  int16_t jitterX = RandomBelow(2);
  int16_t jitterY = RandomBelow(3);
  BitBlt(dc, (int16_t)(cycle.penX + jitterX), (int16_t)(cycle.penY + jitterY), width, GlyphHeight,
         strip, sourceX, 0, SRCCOPY);

  SelectObject(strip, previous);
  cycle.penX = (int16_t)(cycle.penX + width + GlyphGap);
  DeleteDC(strip);
}
