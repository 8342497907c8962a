// How a number stored in a profile file reads, on every host: blanks, an
// optional sign, then decimal digits up to the first non-digit. A negative
// number wraps into 16 bits ("-1" is 65535); one too large for 16 bits
// either way is the largest, so a switch stored as any non-zero number
// never reads as off.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

inline uint16_t ParseProfileNumber(std::string_view text) {
  constexpr uint32_t kLargest = 0xFFFF;
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  uint32_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min(value * 10 + static_cast<uint32_t>(text[at] - '0'), kLargest + 1);
  }
  if (value > kLargest) return static_cast<uint16_t>(kLargest);
  return static_cast<uint16_t>(negative ? 0u - value : value);
}
