/*
 * Unpacks a resource of 16-bit column numbers into GlyphTable, from which a glyph's place and
 * width in the strip are worked out.
 */
#include "module/display/glyph_table.h"

#include "module/display/module_resource.h"
#include "module/shell/shell_state.h"
#include "resources/resource_ids.h"

uint16_t GlyphTable[GlyphTableEntries];

BOOL LoadGlyphTable() {
  LockedResource table;
  if (!LockModuleResource(ShellState.instance, MAKEINTRESOURCE(IDR_GLYPH_TABLE),
                          MAKEINTRESOURCE(RT_KELDORAN_DATA), &table)) {
    return 0;
  }
  // A table too short for 95 words is not read at all: half a table would
  // give glyphs negative widths.
  if (table.size < 2 * GlyphTableEntries) {
    ReleaseModuleResource(&table);
    return 0;
  }
  for (int k = 0; k < GlyphTableEntries; ++k) {
    // Words are stored low byte first: the bytes 0x2C, 0x01 give 300.
    GlyphTable[k] = (uint16_t)(table.data[2 * k] | (table.data[2 * k + 1] << 8));
  }
  ReleaseModuleResource(&table);
  return 1;
}

int16_t GlyphColumn(uint8_t character) {
  return (int16_t)GlyphTable[character - FirstGlyphCharacter];
}

// Entries 10 and 19 in a row give width 9. "~" uses entries 93 and 94, so no higher character may
// be passed.
int16_t GlyphWidth(uint8_t character) {
  return (int16_t)(GlyphTable[character - FirstGlyphCharacter + 1] -
                   GlyphTable[character - FirstGlyphCharacter]);
}
