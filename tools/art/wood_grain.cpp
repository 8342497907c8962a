#include "wood_grain.h"

#include <algorithm>
#include <cmath>

#include "board_palette.h"
#include "noise.h"

namespace art {

uint8_t woodAt(const Plank& plank, double along, double across) {
  constexpr double kPi = 3.14159265358979;
  // Growth rings cut lengthwise: their spacing drifts slowly along the plank
  // and the lines sway, so they neither repeat nor run dead straight.
  const double sway = 2.2 * fractalNoise(plank.seed, along / 120.0, across / 30.0, 3);
  double bulge = 0;
  double heart = 0;
  if (plank.knot.size > 0) {
    const double da = (along - plank.knot.along) / (plank.knot.size * 2.6);
    const double dc = (across - plank.knot.across) / plank.knot.size;
    const double d2 = da * da + dc * dc;
    bulge = 1.6 * std::exp(-d2);
    heart = d2 < 0.12 ? 1.8 : 0.0;
  }
  const double rings = across / 6.5 + sway + bulge;
  const double ring = std::pow(0.5 + 0.5 * std::sin(2 * kPi * rings), 3.0);
  // Fine fibres: short streaks along the grain.
  const double fibre = fractalNoise(plank.seed + 17, along / 18.0, across * 0.8, 2) - 0.5;
  const double speck =
      grain(plank.seed + 29, static_cast<int>(along), static_cast<int>(across)) - 0.5;
  const double tone = 3.6 + plank.brightness - 2.3 * ring + 1.6 * fibre + 0.5 * speck - heart;
  const int index = static_cast<int>(std::floor(tone));
  return static_cast<uint8_t>(kFirstWoodTone + std::clamp(index, 0, kWoodTones - 1));
}

}  // namespace art
