// The display's pseudo-random generator: a 32-bit linear congruential state,
// 15 bits per draw. Seeded once, when the facts are loaded.
#pragma once

#include "winapi/host.h"

// 1 until SeedRandom is called.
extern uint32_t RandomState;

// Advances the state and returns bits 16 to 30 of it: 0 to 32767.
uint16_t NextRandom();
// The state becomes the seed (upper half 0).
void SeedRandom(uint16_t seed);
// One draw modulo n (n non-zero), truncating: never negative, below |n|.
int16_t RandomBelow(int16_t n);
