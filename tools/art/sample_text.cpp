/*
 * Copies glyph pixels from the strip in a single colour, one pen walking the string byte by byte.
 * composeSample first sums the same advances that writeChalkText then makes, so its text stays on
 * one line.
 */
#include "sample_text.h"

#include "glyph_columns.h"
#include "noise.h"

namespace art {
namespace {

constexpr int kGap = 3;
constexpr int kBlank = 6;
constexpr int kLineStep = 35;

bool isGlyph(unsigned char c) {
  return c >= kFirstGlyph && c <= kLastGlyph;
}

// Width of the word that starts at `from`, each glyph with its gap.
int measureWord(const std::string& text, size_t from) {
  int width = 0;
  // A '~' ends the measure, so what follows it is fitted as a word of its own.
  for (size_t i = from; i < text.size() && isGlyph(text[i]) && text[i] != '~'; ++i) {
    width += glyphWidth(static_cast<unsigned char>(text[i])) + kGap;
  }
  return width;
}

}  // namespace

void writeChalkText(IndexedImage& target, const IndexedImage& strip, const std::string& text,
                    const TextBox& box, uint8_t chalk, uint32_t seed) {
  int penX = box.left;
  int penY = box.top;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!isGlyph(c)) {
      penX += kBlank;
      continue;
    }
    if (penX + measureWord(text, i) > box.rightLimit) {
      penX = box.left;
      penY += kLineStep;
    }
    // Depends only on seed and index, so reruns match; penX never takes it in, so it cannot build
    // up.
    const int jx = static_cast<int>(hashPoint(seed, static_cast<int>(i), 0) % 2);
    const int jy = static_cast<int>(hashPoint(seed, static_cast<int>(i), 1) % 3);
    for (int y = 0; y < kStripHeight; ++y) {
      for (int x = 0; x < glyphWidth(c); ++x) {
        if (strip.at(glyphLeft(c) + x, y)) {
          target.set(penX + jx + x, penY + jy + y, chalk);
        }
      }
    }
    penX += glyphWidth(c) + kGap;
  }
}

IndexedImage composeSample(const IndexedImage& strip, const std::string& text, uint32_t seed) {
  int width = 16;
  for (unsigned char c : text) {
    width += isGlyph(c) ? glyphWidth(c) + kGap : kBlank;
  }
  // Glyphs 10 and 12 wide give 16 + 13 + 15 = 44; the pen ends at 36, inside the limit.
  IndexedImage sample(width, kStripHeight + 10);
  sample.colours = strip.colours;
  writeChalkText(sample, strip, text, {8, 4, width}, 1, seed);
  return sample;
}

}  // namespace art
