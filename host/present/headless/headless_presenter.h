// The presenter without a display: a clock (virtual, jumping straight to the
// next due timer or scheduled event, or the real one), scheduled actions
// (scripted input, snapshots) and an optional end of the run.
//
// The run's own times (actions, its end) count milliseconds from its start
// in 64 bits; the host's millisecond counter starts at `uptimeStart` and
// wraps after 2^32 ms, as a Windows uptime does after 49.7 days.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "host/seam/presenter.h"

namespace host {

class HeadlessPresenter : public Presenter {
 public:
  enum class Clock { Virtual, Real };
  explicit HeadlessPresenter(Clock clock = Clock::Virtual, int64_t calendarStart = 0,
                             uint32_t uptimeStart = 0);

  uint32_t nowMs() override;
  int64_t calendarSeconds() override;
  bool waitForEvents(std::optional<uint32_t> deadline) override;

  // Milliseconds since the run began.
  uint64_t elapsedMs();

  void bell() override { ++bells_; }
  // The warning sounds asked for so far.
  int bells() const { return bells_; }

  // Runs `action` once the run is `atMs` old, from inside whatever message
  // loop waits then; actions due at one time run in the order given.
  void schedule(uint64_t atMs, std::function<void()> action);

  // The clock moves on without waiting for anything, as while the task is
  // busy (virtual clock only).
  void advanceBy(uint32_t ms);

  // The run ends when it is `atMs` old: the clock goes no further, `onEnd`
  // runs and waiting reports that no more input can come.
  void setEnd(std::optional<uint64_t> atMs, std::function<void()> onEnd = nullptr);

 private:
  void advanceTo(uint64_t elapsed);
  void runDueActions();

  Clock clock_;
  int64_t calendarStart_;
  uint32_t uptimeStart_;
  uint64_t virtualElapsed_ = 0;
  int64_t realStartNs_ = 0;
  // By time; a multimap keeps actions of one time in the order added.
  std::multimap<uint64_t, std::function<void()>> actions_;
  std::optional<uint64_t> end_;
  std::function<void()> onEnd_;
  bool ended_ = false;
  int bells_ = 0;
};

}  // namespace host
