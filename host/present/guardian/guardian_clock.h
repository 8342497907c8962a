// The guardian's time and its one way of waiting for it: the real clock is
// the steady clock and poll(2); a test's moves its own time on instead of
// sleeping, so the guardian's limits can be run through at once.
#pragma once

#include <poll.h>

#include <chrono>

namespace host::guardian {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint now() = 0;
  // As poll(2): until one of `watched` is ready or `timeoutMs` have passed
  // (-1: no limit).
  virtual int wait(pollfd* watched, nfds_t count, int timeoutMs) = 0;
};

class SystemClock final : public Clock {
 public:
  TimePoint now() override { return std::chrono::steady_clock::now(); }
  int wait(pollfd* watched, nfds_t count, int timeoutMs) override {
    return poll(watched, count, timeoutMs);
  }
};

}  // namespace host::guardian
