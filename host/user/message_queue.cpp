/*
 * Finds the next message for the task and waits when there is none. GetMessage and PeekMessage
 * both go through retrieveMessage, which loops over findMessage and waitOnClock; posting and
 * quitting just change the shared state() that findMessage reads. Posted messages are stored
 * whole, while quit and paint messages are built on retrieval from flags and window records. When
 * a wait fails in retrieveMessage or WaitMessage, runOver is set, and from then on a waiting
 * retrieval that finds nothing yields WM_QUIT.
 */
#include "host/user/message_queue.h"

#include "host/base/call_scope.h"
#include "host/seam/tick_time.h"
#include "host/user/input_queue.h"
#include "host/user/message_filter.h"
#include "host/user/painting.h"
#include "host/user/timers.h"
#include "host/user/user_internal.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// Windows 3.1 queues were small; ours only refuses a runaway poster.
constexpr size_t kPostedLimit = 4096;

bool matches(const MSG& msg, const MessageFilter& filter) {
  return windowMatchesFilter(msg.hwnd, filter.window) &&
         messageMatchesRange(msg.message, filter.first, filter.last);
}

// Scans from the oldest post to the newest. Messages the filter rejects stay where they are, so
// with posts for A, B, A and a filter on B the second is taken and A, A keep their order.
bool takePosted(MSG* msg, const MessageFilter& filter, bool remove) {
  auto& posted = state().posted;
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (!matches(*it, filter)) continue;
    *msg = *it;
    if (remove) posted.erase(it);
    return true;
  }
  return false;
}

// Takes no remove flag because nothing is queued: the same window is reported again on every
// retrieval until its update area and frameDirty are cleared, as BeginPaint does.
bool takePaint(MSG* msg, const MessageFilter& filter) {
  if (!messageMatchesRange(WM_PAINT, filter.first, filter.last)) return false;
  for (HWND handle : windowsInZOrder()) {
    WindowRecord* record = findWindow(handle);
    if (!record || !needsPaint(*record) || !windowMatchesFilter(handle, filter.window)) continue;
    *msg = MSG{};
    msg->hwnd = handle;
    msg->message = WM_PAINT;
    msg->time = machine().nowMs();
    msg->pt = state().cursor;
    return true;
  }
  return false;
}

bool findMessage(MSG* msg, const MessageFilter& filter, bool remove) {
  UserState& user = state();
  if (takePosted(msg, filter, remove)) return true;
  if (takeInputMessage(msg, filter, remove)) return true;
  // The quit test ignores the filter, so a caller asking for one message range still gets WM_QUIT
  // once no matching post or input is left.
  if (user.quitPending) {
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(user.quitCode);
    msg->time = machine().nowMs();
    msg->pt = user.cursor;
    // A peek without removal leaves the quit pending for the next call.
    if (remove) user.quitPending = false;
    return true;
  }
  if (takePaint(msg, filter)) return true;
  if (messageMatchesRange(WM_TIMER, filter.first, filter.last) &&
      takeTimerMessage(msg, filter.window, remove))
    return true;
  return false;
}

// The direct tests cover what is queued; the search, which removes nothing, then adds paints and
// due timers.
bool anythingReady() {
  MSG msg;
  UserState& user = state();
  if (!user.posted.empty() || !user.input.empty() || user.routedInput || user.quitPending)
    return true;
  return findMessage(&msg, MessageFilter{}, false);
}

bool waitOnClock(std::optional<uint32_t> deadline) {
  Machine& h = machine();
  if (!h.presenter) return false;
  h.presenter->present();  // show what changed before waiting
  return h.presenter->waitForEvents(deadline);
}

// The first moment after now that something can come on its own: a timer
// already due was seen by whoever waits, so its next tick counts.
std::optional<uint32_t> nextNewTimerTick() {
  std::optional<uint32_t> next;
  uint32_t now = machine().nowMs();
  for (const TimerRecord& timer : state().timers) {
    // With now at 1020 and a period of 50, a timer due at 1000 counts as 1070, while one due at
    // 1100 stays at 1100.
    uint32_t tick = hasCome(timer.due, now) ? now + timer.period : timer.due;
    if (!next || comesBefore(tick, *next, now)) next = tick;
  }
  return next;
}

}  // namespace

bool retrieveMessage(MSG* msg, const MessageFilter& filter, bool remove, bool wait) {
  UserState& user = state();
  for (;;) {
    if (findMessage(msg, filter, remove)) {
      // Packs x in the low word and y in the high word for GetMessagePos. A peek that removes
      // nothing updates it too.
      user.lastMessagePos = static_cast<DWORD>(MAKELONG(msg->pt.x, msg->pt.y));
      return true;
    }
    if (!wait) return false;
    // Tested after the search, so messages still queued are delivered before the final WM_QUIT.
    if (user.runOver) {
      // Nothing can ever come again: end the loop as a quit would.
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->time = machine().nowMs();
      return true;
    }
    std::optional<uint32_t> deadline;
    // A timer limits the wait only if the filter lets WM_TIMER through; otherwise a due timer
    // would end each wait with nothing to deliver.
    if (messageMatchesRange(WM_TIMER, filter.first, filter.last))
      deadline = nextTimerDue(filter.window);
    // A failed wait does not return here: the loop searches once more before it gives up.
    if (!waitOnClock(deadline)) user.runOver = true;
  }
}

bool waitForMessages(std::optional<uint32_t> until) {
  if (anythingReady()) return true;
  std::optional<uint32_t> deadline = nextTimerDue(HWND());
  // The earlier moment wins: at 100, with `until` at 150 and a timer due at 200, the wait is
  // limited to 150.
  if (until && (!deadline || comesBefore(*until, *deadline, machine().nowMs()))) deadline = until;
  return waitOnClock(deadline);
}

}  // namespace host::user

using namespace host::user;

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HOST_OPERATION("PostMessage", window, host::MessageParameters{message, wParam, lParam});
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  UserState& user = state();
  // A null window is accepted and queued as such; any other handle must belong to a known window.
  if (window && !findWindow(window)) return hostCall.result(BOOL(FALSE));
  if (user.posted.size() >= kPostedLimit) return hostCall.result(BOOL(FALSE));
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  // Time and cursor position are those of the post, however late the message is retrieved.
  msg.time = host::machine().nowMs();
  msg.pt = user.cursor;
  user.posted.push_back(msg);
  return hostCall.result(BOOL(TRUE));
}

void PostQuitMessage(int exitCode) {
  HOST_OPERATION("PostQuitMessage", exitCode);
  if (hostCall.failing()) return hostCall.done();
  // A flag and a code, not a queued message: a second call before retrieval replaces the exit code
  // and still gives one WM_QUIT.
  state().quitPending = true;
  state().quitCode = exitCode;
  hostCall.done();
}

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  HOST_OPERATION("GetMessage", static_cast<const void*>(msg), window, filterMin, filterMax);
  // An error is -1, never 0: a loop must not take a failure for WM_QUIT.
  if (hostCall.failing() || !msg) return hostCall.result(BOOL(-1));
  // The result can be ignored: with `wait` set, retrieveMessage returns only once msg is filled.
  retrieveMessage(msg, MessageFilter{window, filterMin, filterMax}, true, true);
  return hostCall.result(BOOL(msg->message == WM_QUIT ? FALSE : TRUE));
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  HOST_OPERATION("PeekMessage", static_cast<const void*>(msg), window, filterMin, filterMax,
                 remove);
  if (hostCall.failing() || !msg) return hostCall.result(BOOL(FALSE));
  bool found = retrieveMessage(msg, MessageFilter{window, filterMin, filterMax},
                               (remove & PM_REMOVE) != 0, false);
  return hostCall.result(BOOL(found ? TRUE : FALSE));
}

// Waits for what is new: what is queued already was there when the caller
// last looked, so a loop whose GetMessage failed waits for the next input,
// post or timer tick instead of spinning.
BOOL WaitMessage() {
  HOST_OPERATION("WaitMessage");
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  UserState& user = state();
  if (user.runOver) return hostCall.result(BOOL(FALSE));
  // Counts are compared, not emptiness: three posts already queued do not end the wait, a fourth
  // does.
  const size_t posted = user.posted.size();
  const size_t input = user.input.size();
  const bool routed = user.routedInput.has_value();
  std::optional<uint32_t> tick = nextNewTimerTick();
  while (user.posted.size() == posted && user.input.size() == input &&
         user.routedInput.has_value() == routed) {
    if (tick && host::hasCome(*tick, host::machine().nowMs())) break;
    if (!waitOnClock(tick)) {
      user.runOver = true;
      return hostCall.result(BOOL(FALSE));
    }
  }
  return hostCall.result(BOOL(TRUE));
}

DWORD GetMessagePos() {
  ::host::CallScope hostCall("GetMessagePos");  // no arguments to trace
  if (hostCall.failing()) return hostCall.result(DWORD(0));
  return hostCall.result(state().lastMessagePos);
}
