/*
 * Renders one string with FreeType into the caller's 32-bit pixels. The text is walked twice:
 * first to add up the glyph advances, which gives the centred starting point, then to render each
 * glyph and write its covered pixels. The returned box grows only with pixels really written, so
 * blank margins of glyphs do not widen it.
 */
#include "host/present/wayland/notice_line.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace host::wayland {

namespace {

// Light grey: the brightest of the text's pixels.
constexpr uint32_t kInk = 0xE0;

// The library and the face, let go however the drawing ends.
struct Font {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Font() {
    // The face goes before the library, because FT_Done_FreeType also frees the faces still open
    // in it.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Scales a coverage of 0 to 255 to the ink: 255 gives 0xE0E0E0, 128 gives 112 and so 0x707070.
uint32_t grey(unsigned level) {
  const uint32_t shade = level * kInk / 255;
  return shade << 16 | shade << 8 | shade;
}

}  // namespace

Box drawNoticeLine(const std::string& text, uint32_t* pixels, int width, int height, int stride,
                   int pixelSize, const char* fontPath) {
  if (text.empty() || !pixels || width <= 0 || height <= 0 || stride < width || pixelSize <= 0) {
    return {};
  }
  Font font;
  if (FT_Init_FreeType(&font.library) != 0 ||
      FT_New_Face(font.library, fontPath, 0, &font.face) != 0 ||
      FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    return {};
  }
  const FT_Face face = font.face;
  // The line's width first, for centring; one wider than the picture
  // starts at its left edge and is cut at its right.
  long advance = 0;
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) advance += face->glyph->advance.x >> 6;
  }
  int penX = std::max(0L, (width - advance) / 2);
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
  // Ascent and descent together are centred: height 40, ascent 15 and descent 4 put the baseline
  // at 10 + 15 = 25.
  const int baseline = (height - (ascent + descent)) / 2 + ascent;

  // The box starts inside out, so left is still not below right at the end if no pixel was
  // written.
  int left = width, top = height, right = 0, bottom = 0;
  for (unsigned char c : text) {
    if (penX >= width) break;
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const int x0 = penX + glyph->bitmap_left;
      const int y0 = baseline - glyph->bitmap_top;
      for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = y0 + static_cast<int>(row);
        if (y < 0 || y >= height) continue;
        const unsigned char* levels = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
          const int x = x0 + static_cast<int>(column);
          // Uncovered pixels are skipped, which leaves the background and a neighbouring glyph's
          // overlap as they were.
          if (x < 0 || x >= width || levels[column] == 0) continue;
          pixels[static_cast<long>(y) * stride + x] = grey(levels[column]);
          left = std::min(left, x);
          right = std::max(right, x + 1);
          top = std::min(top, y);
          bottom = std::max(bottom, y + 1);
        }
      }
    }
    penX += static_cast<int>(glyph->advance.x >> 6);
  }
  if (left >= right) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace host::wayland
