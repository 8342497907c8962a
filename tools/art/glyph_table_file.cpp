/*
 * Turns the strip's column table into 16-bit words with ByteWriter and saves them.
 */
#include "glyph_table_file.h"

#include "byte_writer.h"
#include "glyph_columns.h"

namespace art {

bool saveGlyphTable(const std::string& path) {
  ByteWriter out;
  for (uint16_t column : kGlyphColumns) {
    out.put16(column);
  }
  // With the 95 columns this makes 96 words, 192 bytes.
  out.put16(0);
  return out.save(path);
}

}  // namespace art
