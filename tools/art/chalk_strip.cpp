#include "chalk_strip.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "glyph_columns.h"
#include "hand_letters.h"
#include "noise.h"

namespace art {
namespace {

// Glyphs are rasterised at kOversample times the strip's resolution and
// averaged down, so the chalk decision sees real partial coverage.
constexpr int kOversample = 4;
constexpr int kBaselineRow = 22;              // first row below the baseline
constexpr double kCapHeight = 18;             // pixels from baseline to the top of "H"
constexpr double kSlant = 0.16;               // horizontal shift per pixel of height
constexpr double kStroke = 2.6;               // the font's stem width at kCapHeight, pixels
constexpr double kUnit = 64.0 * kOversample;  // 26.6 units per strip pixel
constexpr double kChalkWidening = 0.35;       // pixels added to every stroke
// Share of the stem width lost to horizontal squeezing that is put back; all
// of it would close the counters of narrow letters.
constexpr double kStemRestored = 0.6;

// Letters whose span is wider than the font's form of them: the stem is
// drawn heavier by `stem` pixels and, with `centre`, the ink is pulled to the
// middle of the span, so that neither side of the span is left bare and words
// keep together. (t and f are drawn by hand for the same reason.)
struct Filling {
  int character;
  double stem;
  bool centre;
};
constexpr Filling kFillings[] = {
    {'j', 1.0, true},
};

Filling fillingOf(int character) {
  for (const Filling& filling : kFillings) {
    if (filling.character == character) {
      return filling;
    }
  }
  return {character, 0, false};
}

struct Box {
  double left, bottom, right, top;  // 26.6 units, y up from the baseline
};

Box measure(FT_Outline* outline) {
  FT_BBox box;
  FT_Outline_Get_BBox(outline, &box);
  return {double(box.xMin), double(box.yMin), double(box.xMax), double(box.yMax)};
}

void transform(FT_Outline* outline, double xx, double xy, double yy) {
  FT_Matrix matrix;
  matrix.xx = FT_Fixed(std::lround(xx * 65536));
  matrix.xy = FT_Fixed(std::lround(xy * 65536));
  matrix.yx = 0;
  matrix.yy = FT_Fixed(std::lround(yy * 65536));
  FT_Outline_Transform(outline, &matrix);
}

// Slants the glyph, keeps it inside the strip's rows and fits its ink to the
// span's width, restoring the stem width that horizontal squeezing takes off.
void fitGlyph(FT_Outline* outline, int width, double slant, double heightScale,
              const Filling& filling) {
  // Chalk draws a fatter line than the font's pen.
  FT_Outline_EmboldenXY(outline, FT_Pos((kChalkWidening + filling.stem) * kUnit),
                        FT_Pos(kChalkWidening * kUnit));
  transform(outline, 1, slant, heightScale);
  Box box = measure(outline);
  const double roomAbove = (kBaselineRow - 0.25) * kUnit;
  const double roomBelow = (kStripHeight - kBaselineRow - 0.25) * kUnit;
  const double squeeze =
      std::min({1.0, roomAbove / box.top, box.bottom < 0 ? roomBelow / -box.bottom : 1.0});
  if (squeeze < 1) {
    transform(outline, 1, 0, squeeze);
    box = measure(outline);
  }
  const double margin = width >= 8 ? 0.4 : 0.25;
  const double target = (width - 2 * margin) * kUnit;
  for (int pass = 0; pass < 2; ++pass) {
    const double scale = target / (box.right - box.left);
    transform(outline, scale, 0, 1);
    if (pass == 0 && scale < 1) {
      const double lost = kStroke * kUnit * (1 - scale);
      FT_Outline_EmboldenXY(outline, FT_Pos(lost * kStemRestored), 0);
    }
    box = measure(outline);
  }
  FT_Outline_Translate(outline, FT_Pos(margin * kUnit - box.left),
                       FT_Pos((kStripHeight - kBaselineRow) * kUnit));
}

// Coverage 0..1 of each strip pixel of one glyph.
std::vector<double> rasterise(FT_Library library, FT_Outline* outline, int width) {
  const int w = width * kOversample;
  const int h = kStripHeight * kOversample;
  std::vector<unsigned char> gray(w * h, 0);
  FT_Bitmap bitmap{};
  bitmap.rows = h;
  bitmap.width = w;
  bitmap.pitch = w;
  bitmap.buffer = gray.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  FT_Outline_Get_Bitmap(library, outline, &bitmap);
  std::vector<double> coverage(width * kStripHeight, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      coverage[(y / kOversample) * width + x / kOversample] +=
          gray[y * w + x] / (255.0 * kOversample * kOversample);
    }
  }
  return coverage;
}

// Moves the ink's centre of mass to the middle of the span by a smooth
// horizontal warp that leaves both edges where they are.
void centreInk(FT_Outline* outline, const std::vector<double>& coverage, int width) {
  double mass = 0;
  double moment = 0;
  for (size_t p = 0; p < coverage.size(); ++p) {
    mass += coverage[p];
    moment += coverage[p] * (double(p % width) + 0.5);
  }
  if (mass <= 0) {
    return;
  }
  const double span = width * kUnit;
  // Keeps the warp monotonic: the shift at the middle stays below span / pi.
  const double shift = std::clamp((width / 2.0 - moment / mass) * kUnit, -span / 4, span / 4);
  for (int i = 0; i < outline->n_points; ++i) {
    const double x = double(outline->points[i].x);
    outline->points[i].x = FT_Pos(std::lround(x + shift * std::sin(std::numbers::pi * x / span)));
  }
}

// Chalk on a board: pressure that comes and goes along a stroke, grain that
// breaks its edges, streaks where the board's texture skipped the chalk and a
// little dust just outside the stroke.
bool chalkAt(uint32_t seed, int x, int y, double coverage) {
  const double pressure = 0.7 + 0.6 * fractalNoise(seed, x / 5.0, y / 5.0, 2);
  const double threshold = 0.4 + 0.36 * (grain(seed + 1, x, y) - 0.5);
  if (coverage * pressure <= threshold) {
    return coverage > 0.04 && coverage < 0.35 && grain(seed + 2, x, y) < 0.1;
  }
  if (smoothNoise(seed + 3, x / 1.6, y / 1.2) < 0.08) {
    return false;
  }
  return grain(seed + 4, x, y) >= 0.085;
}

// Grain may thin a stroke but must not cut it: every unbroken run of solid
// coverage, across a row or down a column, keeps at least its best pixel.
void keepStrokesWhole(IndexedImage& strip, int left, int width,
                      const std::vector<double>& coverage) {
  constexpr double kSolid = 0.55;
  auto mendRuns = [&](int lines, int length, auto pixelAt) {
    for (int line = 0; line < lines; ++line) {
      int start = -1;
      for (int i = 0; i <= length; ++i) {
        const bool solid = i < length && coverage[pixelAt(line, i)] > kSolid;
        if (solid && start < 0) {
          start = i;
        }
        if (!solid && start >= 0) {
          bool anySet = false;
          int best = start;
          for (int j = start; j < i; ++j) {
            const int p = pixelAt(line, j);
            anySet = anySet || strip.at(left + p % width, p / width) != 0;
            best = coverage[p] > coverage[pixelAt(line, best)] ? j : best;
          }
          if (!anySet) {
            const int p = pixelAt(line, best);
            strip.set(left + p % width, p / width, 1);
          }
          start = -1;
        }
      }
    }
  };
  mendRuns(kStripHeight, width, [&](int row, int i) { return row * width + i; });
  mendRuns(width, kStripHeight, [&](int column, int i) { return i * width + column; });
}

}  // namespace

std::optional<IndexedImage> drawChalkStrip(const std::string& fontPath, uint32_t seed) {
  FT_Library library;
  if (FT_Init_FreeType(&library)) {
    return std::nullopt;
  }
  FT_Face face;
  if (FT_New_Face(library, fontPath.c_str(), 0, &face)) {
    FT_Done_FreeType(library);
    return std::nullopt;
  }
  // Size the font so that capitals come out kCapHeight pixels tall.
  FT_Set_Pixel_Sizes(face, 0, 1000);
  FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
  const double capAt1000 = measure(&face->glyph->outline).top / 64.0;
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::lround(1000 * kCapHeight * kOversample / capAt1000)));

  IndexedImage strip(kStripWidth, kStripHeight);
  strip.colours = {{0, 0, 0}, {255, 255, 255}};
  for (int character = kFirstGlyph; character <= kLastGlyph; ++character) {
    const int left = glyphLeft(character);
    const int width = glyphWidth(character);
    FT_Outline drawn{};
    const bool byHand = drawHandLetter(library, character, kUnit, kStroke, &drawn);
    if (!byHand && FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
      continue;
    }
    FT_Outline* outline = byHand ? &drawn : &face->glyph->outline;
    // Each glyph leans and sizes a little differently, as a hand writes.
    const double slant = kSlant + 0.06 * (grain(seed + 5, character, 0) - 0.5);
    const double heightScale = 1 + 0.06 * (grain(seed + 6, character, 0) - 0.5);
    const Filling filling = fillingOf(character);
    fitGlyph(outline, width, slant, heightScale, filling);
    std::vector<double> coverage = rasterise(library, outline, width);
    if (filling.centre) {
      centreInk(outline, coverage, width);
      coverage = rasterise(library, outline, width);
    }
    if (byHand) {
      FT_Outline_Done(library, &drawn);
    }
    for (int y = 0; y < kStripHeight; ++y) {
      for (int x = 0; x < width; ++x) {
        if (chalkAt(seed, left + x, y, coverage[y * width + x])) {
          strip.set(left + x, y, 1);
        }
      }
    }
    keepStrokesWhole(strip, left, width, coverage);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return strip;
}

}  // namespace art
