#include "win32/screen_factor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBaseDpi = 96;  // Windows draws at 96 dots per inch at 100 %
constexpr int kMaxFactor = 8;
constexpr int kLeastWidth = 640;  // the module's screen is never smaller
constexpr int kLeastHeight = 480;

std::optional<int> WholeFactor(std::string_view text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxFactor) return std::nullopt;
  return text[0] - '0';
}

}  // namespace

int ChooseScreenFactor(int dpi, int width, int height, std::optional<std::string_view> asked) {
  std::optional<int> factor = asked ? WholeFactor(*asked) : std::nullopt;
  if (!factor) {
    const long nearest = dpi > 0 ? std::lround(static_cast<double>(dpi) / kBaseDpi) : 1;
    factor = static_cast<int>(std::clamp<long>(nearest, 1, kMaxFactor));
  }
  int chosen = *factor;
  while (chosen > 1 && (width / chosen < kLeastWidth || height / chosen < kLeastHeight)) --chosen;
  return chosen;
}
