/*
 * Keeps the run's time and plays its scheduled actions, with no display behind it. The work
 * happens in waitForEvents: it picks the nearest of deadline, first action and end, moves the
 * clock there, by a jump or a real sleep, and runs what is due. All of this is reckoned in elapsed
 * milliseconds; only nowMs and the incoming deadline use the wrapping 32-bit counter.
 */
#include "host/present/headless/headless_presenter.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/seam/tick_time.h"

namespace host {

namespace {

int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

HeadlessPresenter::HeadlessPresenter(Clock clock, int64_t calendarStart, uint32_t uptimeStart)
    : clock_(clock),
      calendarStart_(calendarStart),
      uptimeStart_(uptimeStart),
      realStartNs_(steadyNs()) {}

uint64_t HeadlessPresenter::elapsedMs() {
  if (clock_ == Clock::Virtual) return virtualElapsed_;
  return static_cast<uint64_t>((steadyNs() - realStartNs_) / 1000000);
}

uint32_t HeadlessPresenter::nowMs() {
  return static_cast<uint32_t>(uptimeStart_ + elapsedMs());
}

int64_t HeadlessPresenter::calendarSeconds() {
  return calendarStart_ + static_cast<int64_t>(elapsedMs() / 1000);
}

void HeadlessPresenter::schedule(uint64_t atMs, std::function<void()> action) {
  actions_.emplace(atMs, std::move(action));
}

void HeadlessPresenter::setEnd(std::optional<uint64_t> atMs, std::function<void()> onEnd) {
  end_ = atMs;
  onEnd_ = std::move(onEnd);
  ended_ = false;
}

void HeadlessPresenter::advanceTo(uint64_t elapsed) {
  if (clock_ == Clock::Virtual) {
    // The clock does not go back: after advanceBy an action may be overdue, with a target earlier
    // than now.
    virtualElapsed_ = std::max(virtualElapsed_, elapsed);
    return;
  }
  uint64_t now = elapsedMs();
  if (elapsed > now) std::this_thread::sleep_for(std::chrono::milliseconds(elapsed - now));
}

void HeadlessPresenter::advanceBy(uint32_t ms) {
  if (clock_ == Clock::Virtual) virtualElapsed_ += ms;
}

void HeadlessPresenter::runDueActions() {
  // An action may schedule more; take them one at a time.
  while (!actions_.empty() && actions_.begin()->first <= elapsedMs()) {
    // Taken out of the map before it runs, so the action is free to schedule others.
    auto action = actions_.extract(actions_.begin());
    action.mapped()();
  }
}

bool HeadlessPresenter::waitForEvents(std::optional<uint32_t> deadline) {
  if (ended_) return false;
  std::optional<uint64_t> target;
  if (deadline) {
    // The deadline is on the host's counter: how far ahead it is, modulo 2^32.
    uint64_t elapsed = elapsedMs();
    uint32_t now = static_cast<uint32_t>(uptimeStart_ + elapsed);
    // A deadline already past counts as due now; one 250 ms ahead at 1000 ms elapsed gives 1250.
    target = elapsed + static_cast<uint64_t>(std::max(0, msUntil(*deadline, now)));
  }
  if (!actions_.empty() && (!target || actions_.begin()->first <= *target))
    target = actions_.begin()->first;
  if (!target && !end_) return false;  // nothing will ever happen
  // With nothing left to wait for, the clock runs on to the end of the run.
  if (end_ && (!target || *target > *end_)) {
    advanceTo(*end_);
    // Set before onEnd_ runs, so a wait made from inside it returns false at once.
    ended_ = true;
    if (onEnd_) onEnd_();
    return false;
  }
  advanceTo(*target);
  runDueActions();
  return true;
}

}  // namespace host
