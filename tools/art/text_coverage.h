// A line of text rendered anti-aliased from an outline font: coverage 0..1
// per pixel, for lettering painted onto the art.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace art {

struct TextCoverage {
  int width = 0;
  int height = 0;
  int baseline = 0;  // row of the baseline, from the top
  std::vector<double> values;

  double at(int x, int y) const {
    return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0 : values[y * width + x];
  }
};

// Nothing when the font cannot be read.
std::optional<TextCoverage> renderText(const std::string& fontPath, const std::string& text,
                                       int pixelSize, int extraSpacing = 0);

}  // namespace art
