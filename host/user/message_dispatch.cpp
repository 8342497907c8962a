// TranslateMessage, DispatchMessage and RegisterWindowMessage.
#include "host/base/call_scope.h"
#include "host/seam/windows_charset.h"
#include "host/user/input_queue.h"
#include "host/user/keyboard_layout.h"
#include "host/user/timers.h"
#include "host/user/window_class.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

using namespace host::user;

// Prefers the character the presenter supplied with this very key-down and works one out from the
// US layout only when there is none. Returns TRUE only when a character message was queued.
BOOL TranslateMessage(const MSG* msg) {
  HOST_OPERATION("TranslateMessage", static_cast<const void*>(msg));
  if (hostCall.failing() || !msg) return hostCall.result(BOOL(FALSE));
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
    return hostCall.result(BOOL(FALSE));
  const TypedCharacter typed = presenterCharacterFor(*msg);
  // A character the charset cannot hold is delivered as '?', with a flag in lParam to tell it from
  // a typed question mark.
  char character = typed.outsideCharset ? '?' : typed.code;
  if (!character) {
    const auto& keys = state().keyState;
    // 0x80 tests whether a key is held, 0x01 whether caps lock is toggled on.
    character = characterForKey(msg->wParam, keys[VK_SHIFT] & 0x80, keys[VK_CAPITAL] & 0x01,
                                keys[VK_CONTROL] & 0x80);
  }
  if (!character) return hostCall.result(BOOL(FALSE));
  UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // The character comes next, before any later input.
  MSG made = *msg;
  made.message = message;
  // Through unsigned char, so that codes from 0x80 up are not sign-extended: 0xE9 must stay
  // 0x00E9.
  made.wParam = static_cast<unsigned char>(character);
  if (typed.outsideCharset) made.lParam |= static_cast<LPARAM>(kCharOutsideCharset);
  state().posted.push_back(made);
  return hostCall.result(BOOL(TRUE));
}

LONG DispatchMessage(const MSG* msg) {
  HOST_OPERATION("DispatchMessage", static_cast<const void*>(msg));
  if (hostCall.failing() || !msg) return hostCall.result(LONG(0));
  if (msg->message == WM_TIMER && msg->lParam) {
    // A timer with a callback calls it directly, window or not.
    const host::TimerRecord* timer = findTimerByToken(msg->lParam);
    // The timer may have been removed while its message was waiting; the message is then dropped.
    if (!timer || !timer->callback) return hostCall.result(LONG(0));
    // Copied out first, since the callback may remove its own timer and with it the record.
    TIMERPROC callback = timer->callback;
    if (timer->hostCallback) {
      callback(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    } else {
      host::ModuleProcedureScope scope("timer", msg->hwnd, WM_TIMER, msg->wParam, msg->lParam);
      callback(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    }
    return hostCall.result(LONG(0));
  }
  // A message whose window has gone, or that never had one, is discarded with result 0.
  if (!findWindow(msg->hwnd)) return hostCall.result(LONG(0));
  return hostCall.result(
      static_cast<LONG>(callWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam)));
}

// The identifier is 0xC000 plus the name's index, so the third name gets 0xC002. Names match
// without regard to case, and repeating one returns the same value. Entries must not be removed or
// reordered, or identifiers already handed out would change meaning.
UINT RegisterWindowMessage(LPCSTR name) {
  HOST_OPERATION("RegisterWindowMessage", name);
  if (hostCall.failing() || !name || IS_INTRESOURCE(name) || !*name)
    return hostCall.result(UINT(0));
  auto& names = state().registeredMessages;
  for (size_t i = 0; i < names.size(); ++i) {
    if (host::equalIgnoringCase(names[i].c_str(), name)) return hostCall.result(UINT(0xC000 + i));
  }
  // 0x4000 names fill the range up to 0xFFFF; a further new name gets 0.
  if (names.size() >= 0x4000) return hostCall.result(UINT(0));
  names.push_back(name);
  return hostCall.result(UINT(0xC000 + names.size() - 1));
}
