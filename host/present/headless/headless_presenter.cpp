#include "host/present/headless/headless_presenter.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host {

namespace {

int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

HeadlessPresenter::HeadlessPresenter(Clock clock, int64_t calendarStart)
    : clock_(clock), calendarStart_(calendarStart), realStartNs_(steadyNs()) {}

uint32_t HeadlessPresenter::nowMs() {
  if (clock_ == Clock::Virtual) return virtualNow_;
  return static_cast<uint32_t>((steadyNs() - realStartNs_) / 1000000);
}

int64_t HeadlessPresenter::calendarSeconds() {
  return calendarStart_ + nowMs() / 1000;
}

void HeadlessPresenter::schedule(uint32_t atMs, std::function<void()> action) {
  actions_.push_back(Action{atMs, nextOrder_++, std::move(action)});
  std::stable_sort(actions_.begin(), actions_.end(), [](const Action& a, const Action& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
}

void HeadlessPresenter::setEnd(std::optional<uint32_t> atMs, std::function<void()> onEnd) {
  end_ = atMs;
  onEnd_ = std::move(onEnd);
  ended_ = false;
}

void HeadlessPresenter::advanceTo(uint32_t ms) {
  if (clock_ == Clock::Virtual) {
    virtualNow_ = std::max(virtualNow_, ms);
    return;
  }
  uint32_t now = nowMs();
  if (ms > now) std::this_thread::sleep_for(std::chrono::milliseconds(ms - now));
}

void HeadlessPresenter::advanceBy(uint32_t ms) {
  if (clock_ == Clock::Virtual) virtualNow_ += ms;
}

void HeadlessPresenter::runDueActions() {
  // An action may schedule more; take them one at a time.
  while (!actions_.empty() && actions_.front().at <= nowMs()) {
    Action action = std::move(actions_.front());
    actions_.erase(actions_.begin());
    action.run();
  }
}

bool HeadlessPresenter::waitForEvents(std::optional<uint32_t> deadline) {
  if (ended_) return false;
  std::optional<uint32_t> target = deadline;
  if (!actions_.empty() && (!target || actions_.front().at <= *target))
    target = actions_.front().at;
  if (!target && !end_) return false;  // nothing will ever happen
  // With nothing left to wait for, the clock runs on to the end of the run.
  if (end_ && (!target || *target > *end_)) {
    advanceTo(*end_);
    ended_ = true;
    if (onEnd_) onEnd_();
    return false;
  }
  advanceTo(*target);
  runDueActions();
  return true;
}

}  // namespace host
