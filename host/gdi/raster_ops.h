// Ternary raster operations: the result bit for each combination of
// pattern (P), source (S) and destination (D) bits is one bit of the code,
// the code being bits 16..23 of the ROP value (SRCCOPY 0xCC, PATCOPY 0xF0...).
#pragma once

#include <cstdint>

#include "host/gdi/canvas.h"

namespace host::gdi {

inline uint8_t ropCode(DWORD rop) {
  return static_cast<uint8_t>(rop >> 16);
}
inline bool ropUsesSource(uint8_t code) {
  return (((code >> 2) ^ code) & 0x33) != 0;
}
inline bool ropUsesPattern(uint8_t code) {
  return (((code >> 4) ^ code) & 0x0F) != 0;
}

inline uint32_t applyRop(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {
    case 0x00:
      return 0;
    case 0xFF:
      return kWhitePixel;
    case 0xCC:
      return s;
    case 0xF0:
      return p;
    case 0xAA:
      return d;
    case 0x55:
      return ~d & kWhitePixel;
    case 0x33:
      return ~s & kWhitePixel;
    case 0x66:
      return s ^ d;
    case 0x88:
      return s & d;
    case 0xEE:
      return s | d;
    case 0x5A:
      return p ^ d;
    default:
      break;
  }
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(code & (1 << i))) continue;
    result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return result & kWhitePixel;
}

// Applies a raster operation without source to a device box of the canvas.
void paintBox(const Canvas& canvas, const Edges& device, uint8_t code, uint32_t pattern);

}  // namespace host::gdi
