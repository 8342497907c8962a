/*
 * Lays out a line with FreeType in two passes over the same bytes: the first sums the advances to
 * size the buffer, the second blends each glyph's grey bitmap into it.
 */
#include "text_coverage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace art {

std::optional<TextCoverage> renderText(const std::string& fontPath, const std::string& text,
                                       int pixelSize, int extraSpacing) {
  FT_Library library;
  if (FT_Init_FreeType(&library)) {
    return std::nullopt;
  }
  FT_Face face;
  if (FT_New_Face(library, fontPath.c_str(), 0, &face)) {
    FT_Done_FreeType(library);
    return std::nullopt;
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  TextCoverage line;
  // Metrics are in 1/64 pixel and the descender is normally negative: 1216 and -320 give baseline
  // 19 and height 24.
  line.baseline = static_cast<int>(face->size->metrics.ascender >> 6);
  line.height = line.baseline - static_cast<int>(face->size->metrics.descender >> 6);
  // Two passes: measure the advance, then draw.
  for (int pass = 0; pass < 2; ++pass) {
    int pen = 0;
    for (unsigned char c : text) {
      // A character that fails to load is skipped in both passes, so the width still matches.
      if (FT_Load_Char(face, c, FT_LOAD_RENDER)) {
        continue;
      }
      const FT_GlyphSlot slot = face->glyph;
      if (pass == 1) {
        for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
          for (unsigned column = 0; column < slot->bitmap.width; ++column) {
            const int x = pen + slot->bitmap_left + static_cast<int>(column);
            const int y = line.baseline - slot->bitmap_top + static_cast<int>(row);
            if (x >= 0 && y >= 0 && x < line.width && y < line.height) {
              double& value = line.values[y * line.width + x];
              // Neighbouring glyphs can overlap; the larger coverage wins, which keeps values
              // within 0..1.
              value =
                  std::max(value, slot->bitmap.buffer[row * slot->bitmap.pitch + column] / 255.0);
            }
          }
        }
      }
      pen += static_cast<int>(slot->advance.x >> 6) + extraSpacing;
    }
    if (pass == 0) {
      // Two spare columns take a last glyph that overhangs its advance; pixels beyond them are
      // dropped.
      line.width = pen + 2;
      line.values.assign(line.width * line.height, 0.0);
    }
  }
  // The face goes first, because closing the library would free it too.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return line;
}

}  // namespace art
