/*
 * Finds a font file for a requested font, opens it through FreeType and turns its characters into
 * one-bit masks. faceOf picks the bitmap strike nearest in size, or an outline font when that
 * cannot be opened, and openFace shares each opened face among fonts by path and size. A new face
 * is measured at once, which already draws its letters through glyph() and so fills part of its
 * glyph cache. The FreeType library lives in the GDI state, starts on first need and must outlast
 * every face.
 */
#include "host/gdi/font_library.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "host/gdi/gdi_internal.h"

namespace host::gdi {

namespace {

const char kFontDir[] = "/usr/share/fonts/X11/";

// The size is listed so that faceOf can choose a strike without opening files.
struct Strike {
  const char* file;  // under kFontDir, with R or B for the weight at `weightAt`
  int pixelSize;
};

// The strikes of the bitmap collections, by pixel size.
constexpr Strike kSansStrikes[] = {
    {"75dpi/helvR08.pcf.gz", 8},   {"75dpi/helvR10.pcf.gz", 10},  {"100dpi/helvR08.pcf.gz", 11},
    {"75dpi/helvR12.pcf.gz", 12},  {"100dpi/helvR10.pcf.gz", 14}, {"100dpi/helvR12.pcf.gz", 17},
    {"75dpi/helvR18.pcf.gz", 18},  {"100dpi/helvR14.pcf.gz", 20}, {"75dpi/helvR24.pcf.gz", 24},
    {"100dpi/helvR18.pcf.gz", 25}, {"100dpi/helvR24.pcf.gz", 34},
};
// Sizes ascend here as in the sans table, so on a tie faceOf keeps the smaller strike.
constexpr Strike kFixedStrikes[] = {
    {"75dpi/courR08.pcf.gz", 8},   {"75dpi/courR10.pcf.gz", 10},  {"100dpi/courR08.pcf.gz", 11},
    {"75dpi/courR12.pcf.gz", 12},  {"100dpi/courR10.pcf.gz", 14}, {"100dpi/courR12.pcf.gz", 17},
    {"75dpi/courR18.pcf.gz", 18},  {"100dpi/courR14.pcf.gz", 20}, {"75dpi/courR24.pcf.gz", 24},
    {"100dpi/courR18.pcf.gz", 25}, {"100dpi/courR24.pcf.gz", 34},
};

// Indexed by [fixedPitch][bold], so the order of rows and columns matters.
const char* const kOutlineFallback[2][2] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"},
};

// Windows-1252 characters 0x80..0x9F in Unicode (0 where none is defined).
constexpr uint16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Bytes outside 0x80..0x9F equal their Unicode values: 0xE9 stays 0xE9, while 0x80 becomes 0x20AC.
uint32_t unicodeOf(unsigned char c) {
  return c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : c;
}

FontLibrary& library() {
  GdiState& gdi = gdiState();
  if (!gdi.fonts) {
    gdi.fonts = std::make_unique<FontLibrary>();
    // A failed start is remembered in `broken`, so it is not tried again for each font.
    gdi.fonts->broken = FT_Init_FreeType(&gdi.fonts->library) != 0;
  }
  return *gdi.fonts;
}

// The font's height in pixels on a 96 dpi screen.
int pixelSizeOf(const Font& font) {
  // Rounded to the nearest pixel: 8 points are 10.67 and give 11, 10 points are 13.33 and give 13.
  return std::max(1, static_cast<int>(std::lround(font.pointSize * 96.0 / 72.0)));
}

std::string strikePath(const Strike& strike, bool bold) {
  std::string path = std::string(kFontDir) + strike.file;
  // The weight letter sits just before the two size digits, three characters ahead of ".pcf":
  // helvR08 becomes helvB08. A strike added to the tables must keep that pattern.
  if (bold) path[path.find(".pcf") - 3] = 'B';
  return path;
}

// Needs the face's size to be set already. FreeType gives these metrics in 1/64 pixel with the
// descender negative, so both are rounded up to whole rows: an ascender of 640 is 10 rows, and
// ascent becomes 11.
void measure(FontFace& face) {
  FT_Size_Metrics& m = face.face->size->metrics;
  // One row of leading above the glyphs, as the Windows sans serif has.
  face.ascent = static_cast<int>((m.ascender + 63) >> 6) + 1;
  face.descent = static_cast<int>((-m.descender + 63) >> 6);
  int sum = 0;
  for (unsigned char c = 'a'; c <= 'z'; ++c) sum += face.glyph(c).advance;
  for (unsigned char c = 'A'; c <= 'Z'; ++c) sum += face.glyph(c).advance;
  face.averageCharWidth = (sum + 26) / 52;  // the dialog-unit average, rounded
}

// Failures are not cached, so a later call tries the file again. For a bitmap strike pixelSize
// serves just as part of the key, since the file's first fixed size is selected.
std::shared_ptr<FontFace> openFace(FontLibrary& fonts, const std::string& path, int pixelSize) {
  std::string key = path + "@" + std::to_string(pixelSize);
  if (auto known = fonts.faces.find(key); known != fonts.faces.end()) return known->second;
  auto face = std::make_shared<FontFace>();
  if (FT_New_Face(fonts.library, path.c_str(), 0, &face->face) != 0) {
    // Left null so that the destructor has no face to release.
    face->face = nullptr;
    return nullptr;
  }
  face->scalable = FT_IS_SCALABLE(face->face);
  FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
  bool sized = face->scalable
                   ? FT_Set_Pixel_Sizes(face->face, 0, pixelSize) == 0
                   : face->face->num_fixed_sizes > 0 && FT_Select_Size(face->face, 0) == 0;
  // Dropping the last reference here closes the face again.
  if (!sized) return nullptr;
  measure(*face);
  fonts.faces[key] = face;
  return face;
}

}  // namespace

FontFace::~FontFace() {
  if (face) FT_Done_Face(face);
}

FontLibrary::~FontLibrary() {
  // Faces have to be closed before FT_Done_FreeType. This clears just the library's own
  // references, so fonts holding a face must be gone by now, as ~GdiState sees to.
  faces.clear();
  if (library) FT_Done_FreeType(library);
}

const GlyphImage& FontFace::glyph(unsigned char character) {
  uint32_t code = unicodeOf(character);
  if (auto known = glyphs.find(code); known != glyphs.end()) return known->second;
  // The empty entry is cached before loading, so a control character or a glyph that fails to load
  // keeps an advance of 0 and is not tried again. Map references survive later insertions, so the
  // returned one lasts as long as the face.
  GlyphImage& image = glyphs[code];
  FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
  if (character < 0x20) return image;  // control characters take no room
  FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
  if (FT_Load_Glyph(face, index, flags) != 0) return image;
  FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // The advance is in 1/64 pixel, rounded to the nearest: 416 is 6.5 pixels and gives 7.
  image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  image.mask.assign(static_cast<size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    // Pitch counts the bytes from row to row, which may be more than the pixels fill.
    const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < image.width; ++x) {
      // One-bit rows hold the leftmost pixel in the highest bit; other modes are cut at half
      // intensity.
      bool ink =
          bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x] >= 128;
      image.mask[static_cast<size_t>(y) * image.width + x] = ink ? 1 : 0;
    }
  }
  return image;
}

// The pitch, weight and size set here decide which file faceOf opens; the face name plays no part
// in that.
Font stockFontRequest(int index) {
  Font font;
  switch (index) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      font.faceName = index == OEM_FIXED_FONT    ? "Terminal"
                      : index == ANSI_FIXED_FONT ? "Courier"
                                                 : "Fixedsys";
      font.fixedPitch = true;
      font.pointSize = 10;
      break;
    case ANSI_VAR_FONT:
      font.faceName = "MS Sans Serif";
      font.pointSize = 8;
      break;
    default:  // SYSTEM_FONT and DEVICE_DEFAULT_FONT: the bold 10-point system font
      font.bold = true;
      font.pointSize = 10;
  }
  return font;
}

// The font shares ownership of its face, so the pointer holds while the font keeps it.
FontFace* faceOf(Font& font) {
  if (font.face) return font.face.get();
  FontLibrary& fonts = library();
  if (fonts.broken) return nullptr;
  int wanted = pixelSizeOf(font);
  const Strike* strikes = font.fixedPitch ? kFixedStrikes : kSansStrikes;
  size_t count = font.fixedPitch ? std::size(kFixedStrikes) : std::size(kSansStrikes);
  const Strike* nearest = &strikes[0];
  for (size_t i = 0; i < count; ++i) {
    // The strict comparison keeps the earlier strike on a tie: 10 points want 13 pixels, 12 and 14
    // are equally near, and 12 wins.
    if (std::abs(strikes[i].pixelSize - wanted) < std::abs(nearest->pixelSize - wanted)) {
      nearest = &strikes[i];
    }
  }
  font.face = openFace(fonts, strikePath(*nearest, font.bold), nearest->pixelSize);
  if (!font.face) {
    // DejaVu runs wider than Helvetica at one size; a pixel less keeps the
    // character cell near the one dialog units are measured in.
    font.face =
        openFace(fonts, kOutlineFallback[font.fixedPitch][font.bold], std::max(1, wanted - 1));
  }
  return font.face.get();
}

}  // namespace host::gdi
