/*
 * Keeps the timers as records in UserState::timers and makes a WM_TIMER from a due one only when a
 * message is asked for, so no tick sits in a queue. Setting a timer adds or restarts its record,
 * and killing it drops the record together with any tick not yet taken. A timer with a callback
 * puts a token in the message's lParam instead of the procedure's address, and findTimerByToken
 * leads from that token back to the record.
 */
#include "host/user/timers.h"

#include <algorithm>

#include "host/base/call_scope.h"
#include "host/seam/tick_time.h"
#include "host/user/message_filter.h"
#include "host/user/user_internal.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// The pointer is into the vector, so adding or erasing a timer can invalidate it.
TimerRecord* findTimer(HWND window, UINT id) {
  for (TimerRecord& timer : state().timers) {
    if (timer.window == window && timer.id == id) return &timer;
  }
  return nullptr;
}

// Skips 0, which means failure to SetTimer's caller, and ids held by other windowless timers. Ids
// of window timers may repeat, since a timer is known by window and id together.
UINT freeTimerId() {
  UserState& user = state();
  for (;;) {
    UINT id = user.nextFreeTimerId++;
    if (user.nextFreeTimerId == 0) user.nextFreeTimerId = 1;
    if (id != 0 && !findTimer(HWND(), id)) return id;
  }
}

}  // namespace

UINT setTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC callback, bool hostCallback) {
  UserState& user = state();
  if (window && !findWindow(window)) return 0;
  // A timer without a window gets an id of the host's choosing.
  if (!window) id = freeTimerId();
  // Even a zero period must let the clock move on between ticks.
  UINT period = std::max<UINT>(milliseconds, 1);
  // The same window and id restart the existing timer with the new period and callback; no second
  // one is added.
  TimerRecord* timer = findTimer(window, id);
  if (!timer) {
    user.timers.push_back(TimerRecord{});
    timer = &user.timers.back();
    timer->window = window;
    timer->id = id;
  }
  timer->period = period;
  timer->callback = callback;
  timer->hostCallback = hostCallback;
  timer->due = machine().nowMs() + period;
  // Each call gives a fresh token, so a WM_TIMER made before a restart no longer finds this timer.
  timer->token = callback ? user.nextTimerToken++ : 0;
  // Id 0 is allowed for a window's timer and stays 0 in the record, but is reported as 1 because 0
  // means failure.
  return window && id == 0 ? 1 : id;
}

// Fills msg only when it returns true. Without remove the due time stays as it was, so the same
// tick can be taken again.
bool takeTimerMessage(MSG* msg, HWND filterWindow, bool remove) {
  TimerRecord* best = nullptr;
  uint32_t now = machine().nowMs();
  for (TimerRecord& timer : state().timers) {
    if (!hasCome(timer.due, now) || !windowMatchesFilter(timer.window, filterWindow)) continue;
    if (!best || comesBefore(timer.due, best->due, now)) best = &timer;
  }
  if (!best) return false;
  *msg = MSG{};
  msg->hwnd = best->window;
  msg->message = WM_TIMER;
  msg->wParam = static_cast<WPARAM>(best->id);
  msg->lParam = best->token;
  msg->time = now;
  msg->pt = state().cursor;
  if (remove) {
    // Keep the timer's rhythm, but never owe it ticks missed while busy.
    best->due += best->period;
    // With period 100 and due 1000, a tick taken at 1030 is next due at 1100. Taken at 1250, 1100
    // has passed as well, so the next is 1350.
    if (hasCome(best->due, now)) best->due = now + best->period;
  }
  return true;
}

// Empty when no timer matches; a timer already overdue gives its past time unchanged.
std::optional<uint32_t> nextTimerDue(HWND filterWindow) {
  std::optional<uint32_t> due;
  uint32_t now = machine().nowMs();
  for (const TimerRecord& timer : state().timers) {
    if (!windowMatchesFilter(timer.window, filterWindow)) continue;
    if (!due || comesBefore(timer.due, *due, now)) due = timer.due;
  }
  return due;
}

void killTimersOf(HWND window) {
  auto& timers = state().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const TimerRecord& timer) { return timer.window == window; }),
               timers.end());
}

const TimerRecord* findTimerByToken(LPARAM token) {
  // Timers without a callback all carry token 0, so a search for 0 would find one of them.
  if (!token) return nullptr;
  for (const TimerRecord& timer : state().timers) {
    if (timer.token == token) return &timer;
  }
  return nullptr;
}

UINT setHostTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC callback) {
  return setTimer(window, id, milliseconds, callback, true);
}

}  // namespace host::user

using namespace host::user;

UINT SetTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC callback) {
  HOST_OPERATION("SetTimer", window, id, milliseconds, callback);
  if (hostCall.failing()) return hostCall.result(UINT(0));
  return hostCall.result(setTimer(window, id, milliseconds, callback, false));
}

BOOL KillTimer(HWND window, UINT id) {
  HOST_OPERATION("KillTimer", window, id);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  auto& timers = state().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const TimerRecord& timer) {
    return timer.window == window && timer.id == id;
  });
  if (it == timers.end()) return hostCall.result(BOOL(FALSE));
  timers.erase(it);
  return hostCall.result(BOOL(TRUE));
}
