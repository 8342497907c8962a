// Wood for the board's frame: grain lines that run along a plank, wander a
// little and bunch together, quantised to the palette's wood tones.
#pragma once

#include <cstdint>

namespace art {

// A knot: the grain lines bulge around it and its heart is dark.
struct Knot {
  double along = 0;
  double across = 0;
  double size = 0;  // 0: no knot
};

struct Plank {
  uint32_t seed = 0;
  double brightness = 0;  // added to the tone before quantising, in tones
  Knot knot;
};

// The wood colour index at a point `along` and `across` the plank.
uint8_t woodAt(const Plank& plank, double along, double across);

}  // namespace art
