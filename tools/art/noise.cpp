/*
 * Computes repeatable pseudo-random values from a seed and a position, keeping no state, so pixels
 * can be asked for in any order. hashPoint mixes the inputs into 32 bits and grain scales them to
 * 0 up to, but not including, 1. smoothNoise blends the grain of the four whole points around a
 * position, and fractalNoise averages smoothNoise at doubling frequencies.
 */
#include "noise.h"

#include <cmath>

namespace art {

uint32_t hashPoint(uint32_t seed, int x, int y) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

double grain(uint32_t seed, int x, int y) {
  return hashPoint(seed, x, y) / 4294967296.0;
}

namespace {

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
double smoothstep(double t) {
  return t * t * (3.0 - 2.0 * t);
}

}  // namespace

double smoothNoise(uint32_t seed, double x, double y) {
  // floor, unlike a plain cast, also works below zero: -0.5 falls in cell -1 at fraction 0.5.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const double tx = smoothstep(x - fx);
  const double ty = smoothstep(y - fy);
  const double top = grain(seed, ix, iy) * (1 - tx) + grain(seed, ix + 1, iy) * tx;
  const double bottom = grain(seed, ix, iy + 1) * (1 - tx) + grain(seed, ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

double fractalNoise(uint32_t seed, double x, double y, int octaves) {
  double sum = 0;
  double weight = 1;
  double total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += weight * smoothNoise(seed + octave * 101u, x, y);
    total += weight;
    weight *= 0.5;
    x *= 2;
    y *= 2;
  }
  // Dividing by the weights keeps the result in grain's range; two octaves weigh 1 + 0.5 = 1.5.
  return sum / total;
}

}  // namespace art
