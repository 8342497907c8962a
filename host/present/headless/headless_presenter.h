// The presenter without a display: a clock (virtual, jumping straight to the
// next due timer or scheduled event, or the real one), scheduled actions
// (scripted input, snapshots) and an optional end of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/core/presenter.h"

namespace host {

class HeadlessPresenter : public Presenter {
 public:
  enum class Clock { Virtual, Real };
  explicit HeadlessPresenter(Clock clock = Clock::Virtual, int64_t calendarStart = 0);

  uint32_t nowMs() override;
  int64_t calendarSeconds() override;
  bool waitForEvents(std::optional<uint32_t> deadline) override;

  // Runs `action` once the clock reaches `atMs`, from inside whatever
  // message loop waits then; actions due at one time run in the order given.
  void schedule(uint32_t atMs, std::function<void()> action);
  bool hasScheduledActions() const { return !actions_.empty(); }

  // The clock moves on without waiting for anything, as while the task is
  // busy (virtual clock only).
  void advanceBy(uint32_t ms);

  // The run ends at `atMs`: the clock goes no further, `onEnd` runs and
  // waiting reports that no more input can come.
  void setEnd(std::optional<uint32_t> atMs, std::function<void()> onEnd = nullptr);

 private:
  struct Action {
    uint32_t at;
    uint64_t order;
    std::function<void()> run;
  };
  void advanceTo(uint32_t ms);
  void runDueActions();

  Clock clock_;
  int64_t calendarStart_;
  uint32_t virtualNow_ = 0;
  int64_t realStartNs_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<Action> actions_;
  std::optional<uint32_t> end_;
  std::function<void()> onEnd_;
  bool ended_ = false;
};

}  // namespace host
