// The facts the saver writes: one local-heap copy per line of the facts
// text, shuffled once so that no line keeps its place.
#pragma once

#include "winapi/host.h"

constexpr uint16_t FactListCapacity = 200;

struct FactListRecord {
  const char* entries[FactListCapacity];  // NUL-terminated, in shuffled order
  uint16_t count;                         // filled slots
};

extern FactListRecord FactList;

// Shown when the facts text holds no line at all.
extern const char NoFactsText[];

// Reads the facts text into FactList, seeds the generator and shuffles.
// 1 when the text was found, loaded and locked (whatever it held), else 0.
BOOL LoadFactList();
