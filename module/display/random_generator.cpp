#include "module/display/random_generator.h"

uint32_t RandomState = 1;

uint16_t NextRandom() {
  RandomState = RandomState * 214013u + 2531011u;
  return (uint16_t)((RandomState >> 16) & 0x7FFF);
}

void SeedRandom(uint16_t seed) {
  RandomState = seed;
}

int16_t RandomBelow(int16_t n) {
  // The draw is never negative, so the truncating remainder is not either,
  // whatever the sign of n.
  int draw = NextRandom();
  return (int16_t)(draw % n);
}
