// The host's millisecond counter wraps after 2^32 ms (49.7 days of uptime),
// so times on it are compared by their distance modulo 2^32, never by value:
// a due time just past the wrap is later than one just before it.
#pragma once

#include <cstdint>

namespace host {

// Milliseconds from `now` until `time`; negative once it has passed.
constexpr int32_t msUntil(uint32_t time, uint32_t now) {
  return static_cast<int32_t>(time - now);
}

constexpr bool hasCome(uint32_t time, uint32_t now) {
  return msUntil(time, now) <= 0;
}

// Whether `a` comes before `b`, seen from `now`.
constexpr bool comesBefore(uint32_t a, uint32_t b, uint32_t now) {
  return msUntil(a, now) < msUntil(b, now);
}

}  // namespace host
