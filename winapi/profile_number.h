// How a number stored in a profile file reads, on every host: blanks, an
// optional sign, then decimal digits up to the first non-digit. A minus
// takes the number from 65536 ("-1" is 65535, "-65535" is 1); digits past
// 65535, with a sign or without, read as the largest. Only a zero reads as
// 0, so a switch stored as any other number never reads as off.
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
