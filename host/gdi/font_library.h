// The faces behind fonts: Adobe's Helvetica and Courier bitmap fonts of the
// X11 75 and 100 dpi collections (the nearest look to the sans serif and
// fixed fonts of Windows 3.1 on a 96 dpi screen), read through FreeType;
// DejaVu, hinted and unsmoothed, where those are missing.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/gdi/gdi_objects.h"

namespace host::gdi {

// One glyph as a mask of pixels, placed relative to the pen on the baseline.
struct GlyphImage {
  int advance = 0;
  int left = 0;  // first column right of the pen
  int top = 0;   // rows above the baseline
  int width = 0;
  int height = 0;
  std::vector<uint8_t> mask;  // width * height, 1 = ink
};

struct FontFace {
  FontFace() = default;
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  FT_Face face = nullptr;
  bool scalable = false;
  int ascent = 0;   // the cell's rows above the baseline, leading included
  int descent = 0;  // rows below it
  int averageCharWidth = 0;
  std::map<uint32_t, GlyphImage> glyphs;

  // A character of the Windows character set.
  const GlyphImage& glyph(unsigned char character);
};

struct FontLibrary {
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  FT_Library library = nullptr;
  bool broken = false;                                     // FreeType could not start
  std::map<std::string, std::shared_ptr<FontFace>> faces;  // by file and pixel size
};

// What a stock font index asks for.
Font stockFontRequest(int index);
// The face of a font, loaded on first use; null when no font file can be read.
FontFace* faceOf(Font& font);

}  // namespace host::gdi
