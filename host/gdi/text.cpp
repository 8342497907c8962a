// Text for the host's own controls: one line at a time, transparent.
#include <strings.h>

#include "host/gdi/canvas.h"
#include "host/gdi/colors.h"
#include "host/gdi/font_library.h"
#include "host/gdi/gdi_internal.h"
#include "host/gdi/mapping.h"

namespace host::gdi {

namespace {

// A null face matches no name and so counts as proportional; the comparison ignores case and needs
// the whole name.
bool fixedPitchFace(const char* face) {
  for (const char* name : {"Courier", "Courier New", "Fixedsys", "Terminal"}) {
    if (face && strcasecmp(face, name) == 0) return true;
  }
  return false;
}

FontFace* faceFor(HFONT handle) {
  Font* font = findFont(handle);
  return font ? faceOf(*font) : nullptr;
}

}  // namespace

// Every other face ("Helv", "MS Sans Serif", "System"...) is the sans serif.
HFONT createFont(const char* face, int pointSize, bool bold) {
  Font font;
  if (face && *face) font.faceName = face;
  font.fixedPitch = fixedPitchFace(face);
  // Zero and negative sizes fall back to 8 points.
  font.pointSize = pointSize > 0 ? pointSize : 8;
  font.bold = bold;
  return HFONT(addObject(std::move(font)));
}

FontMetrics fontMetrics(HFONT handle) {
  FontFace* face = faceFor(handle);
  if (!face) return {};
  return {face->averageCharWidth, face->ascent + face->descent, face->ascent};
}

int textWidth(HFONT handle, std::string_view text) {
  FontFace* face = faceFor(handle);
  if (!face) return 0;
  int width = 0;
  // Read as unsigned, so characters from 0x80 up do not become negative glyph codes. The sum uses
  // the same advances that move the pen in drawTextLine, so measured and drawn widths agree.
  for (unsigned char c : text) width += face->glyph(c).advance;
  return width;
}

void drawTextLine(HDC dcHandle, HFONT handle, int x, int y, std::string_view text,
                  int underlineIndex) {
  DeviceContext* dc = findDC(dcHandle);
  FontFace* face = faceFor(handle);
  if (!dc || !face) return;
  Canvas canvas = canvasOf(*dc);
  uint32_t ink = drawingPixel(*dc, dc->textColor, canvas.monochrome);
  DevicePoint at = toDevice(*dc, x, y);
  int penX = at.x;
  // The given y is the top of the line; glyphs hang from the baseline, which lies the face's
  // ascent below it.
  int baseline = at.y + face->ascent;
  for (size_t i = 0; i < text.size(); ++i) {
    const GlyphImage& glyph = face->glyph(static_cast<unsigned char>(text[i]));
    Edges box{penX + glyph.left, baseline - glyph.top, penX + glyph.left + glyph.width,
              baseline - glyph.top + glyph.height};
    canvas.forEachPiece(box, [&](const Edges& part) {
      for (int sy = part.top; sy < part.bottom; ++sy) {
        // Pieces come in canvas coordinates, so the origin and the box's corner are taken off to
        // find the mask row: with origin 100 and box top 20, canvas row 123 is mask row 3.
        int gy = sy - canvas.originY - box.top;
        for (int sx = part.left; sx < part.right; ++sx) {
          int gx = sx - canvas.originX - box.left;
          if (glyph.mask[static_cast<size_t>(gy) * glyph.width + gx]) canvas.at(sx, sy) = ink;
        }
      }
    });
    // An index outside the text, such as -1, underlines nothing.
    if (static_cast<int>(i) == underlineIndex) {
      // One pixel high, leaving one row free under the baseline, and as wide as the advance, so a
      // blank character is underlined too.
      Edges line{penX, baseline + 1, penX + glyph.advance, baseline + 2};
      canvas.forEachPiece(line, [&](const Edges& part) {
        for (int sx = part.left; sx < part.right; ++sx) canvas.at(sx, part.top) = ink;
      });
    }
    penX += glyph.advance;
  }
}

}  // namespace host::gdi
