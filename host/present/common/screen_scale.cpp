#include "host/present/common/screen_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace host {

namespace {

// Desktops draw at 96 dots per inch at a factor of 1.
constexpr double kBaseDpi = 96;
// The module's screen is never smaller than its dialogs and board need.
constexpr Size kSmallestScreen{640, 480};

// A monitor's reported size is believed only when it is a real screen's:
// at least about 9 inches across (many monitors and projectors report
// 0x0, or their proportions in centimetres, 16x9 or 4x3), with square
// pixels and a density between a television's and a phone's.
constexpr int kLeastWidthMm = 200;
constexpr int kLeastHeightMm = 100;
constexpr double kLeastDpi = 40;
constexpr double kMostDpi = 700;
constexpr double kMostPixelSkew = 1.15;  // horizontal / vertical density

int nearestFactor(double dpi) {
  const long factor = std::lround(dpi / kBaseDpi);
  return static_cast<int>(std::clamp<long>(factor, 1, kMaxScale));
}

std::optional<double> physicalDpi(Size pixels, Size millimetres) {
  if (pixels.width <= 0 || pixels.height <= 0) return std::nullopt;
  if (millimetres.width < kLeastWidthMm || millimetres.height < kLeastHeightMm) return std::nullopt;
  const double across = pixels.width * 25.4 / millimetres.width;
  const double down = pixels.height * 25.4 / millimetres.height;
  if (std::max(across, down) > kMostPixelSkew * std::min(across, down)) return std::nullopt;
  const double dpi = (across + down) / 2;
  if (dpi < kLeastDpi || dpi > kMostDpi) return std::nullopt;
  return dpi;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

std::optional<int> parseScale(std::string_view text) {
  if (text == "auto") return kAutoScale;
  if (text.size() != 1) return std::nullopt;
  const int factor = text[0] - '0';
  if (factor < 1 || factor > kMaxScale) return std::nullopt;
  return factor;
}

std::optional<double> xftDpiIn(std::string_view resources) {
  std::optional<double> found;
  while (!resources.empty()) {
    const size_t end = std::min(resources.find('\n'), resources.size());
    std::string_view line = resources.substr(0, end);
    resources.remove_prefix(std::min(end + 1, resources.size()));
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    const std::string value(trimmed(line.substr(colon + 1)));
    char* stop = nullptr;
    const double dpi = std::strtod(value.c_str(), &stop);
    // The last setting of a resource is the one that holds, as in xrdb.
    found = (!value.empty() && *stop == '\0' && std::isfinite(dpi) && dpi > 0)
                ? std::optional<double>(dpi)
                : std::nullopt;
  }
  return found;
}

int densityScale(std::optional<double> xftDpi, Size pixels, Size millimetres) {
  if (xftDpi) return nearestFactor(*xftDpi);
  if (std::optional<double> dpi = physicalDpi(pixels, millimetres)) return nearestFactor(*dpi);
  return 1;
}

int chooseScale(int asked, int density, Size room) {
  int factor = std::clamp(asked == kAutoScale ? density : asked, 1, kMaxScale);
  while (factor > 1 && (room.width / factor < kSmallestScreen.width ||
                        room.height / factor < kSmallestScreen.height)) {
    --factor;
  }
  return factor;
}

}  // namespace host
