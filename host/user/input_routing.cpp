/*
 * Turns raw mouse, key and focus events into window messages. The input functions stamp events
 * with the time and append them to state().input; takeInputMessage pops them one at a time until
 * one yields a message, then holds it in state().routedInput until a caller's filter accepts and
 * removes it. Key state, capture, focus and activation are consulted when an event is routed, not
 * when it is queued, so they reflect the input retrieved so far. Routing a mouse event can run
 * window procedures, so a window must be looked up again after each such call.
 */
#include <cstdlib>

#include "host/base/call_scope.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/activation.h"
#include "host/user/input_queue.h"
#include "host/user/keyboard_layout.h"
#include "host/user/message_filter.h"
#include "host/user/user_internal.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;  // half of SM_CXDOUBLECLK

bool keyDown(int virtualKey) {
  return (state().keyState[virtualKey & 0xFF] & 0x80) != 0;
}

// Bit 0x80 is "down" and bit 0x01 the toggle. Starting from 0x00, a press gives 0x81, its release
// 0x01, the next press 0x80 and its release 0x00. An auto-repeated press finds 0x80 already set
// and leaves the toggle alone.
void applyKeyState(std::array<uint8_t, 256>& table, int virtualKey, bool down) {
  uint8_t& entry = table[virtualKey & 0xFF];
  if (down) {
    if (!(entry & 0x80)) entry ^= 0x01;  // toggles on each press
    entry |= 0x80;
  } else {
    entry &= ~0x80;
  }
}

// The index is 0 left, 1 right, 2 middle, the same order as kDown in mouseMessage; it is not
// range-checked.
int buttonKey(int button) {
  static constexpr int kKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  return kKeys[button];
}

// Read after routeMouse has applied the event itself, so a left press carries MK_LBUTTON and its
// release does not.
WPARAM mouseKeyFlags() {
  WPARAM flags = 0;
  if (keyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (keyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (keyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (keyDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (keyDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

UINT mouseMessage(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::MouseMove) return WM_MOUSEMOVE;
  static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  // Each button's up message directly follows its down message: WM_LBUTTONDOWN 0x0201,
  // WM_LBUTTONUP 0x0202.
  return event.down ? kDown[event.button] : kDown[event.button] + 1;
}

// Has a side effect: a press that is not a double click is recorded as the possible first half of
// the next one. Call it once per press, and for presses only.
bool isDoubleClick(const InputEvent& event, HWND target, UINT message) {
  UserState& user = state();
  bool close = std::abs(event.point.x - user.clickPoint.x) <= kDoubleClickSlop &&
               std::abs(event.point.y - user.clickPoint.y) <= kDoubleClickSlop;
  // The message is compared too, so a left press followed by a right one never pairs. With a slop
  // of 2, a second press at x 102 still matches a first at 100, one at 103 does not.
  bool second = user.clickValid && user.clickWindow == target && user.clickMessage == message &&
                event.time - user.clickTime <= kDoubleClickMs && close;
  WindowRecord* record = findWindow(target);
  WindowClassRecord* windowClassRecord = record ? windowClass(*record) : nullptr;
  bool wanted = windowClassRecord && (windowClassRecord->style & CS_DBLCLKS);
  if (second && wanted) {
    user.clickValid = false;  // a third press starts over
    return true;
  }
  user.clickValid = true;
  user.clickTime = event.time;
  user.clickPoint = event.point;
  user.clickWindow = target;
  user.clickMessage = message;
  return false;
}

bool routeMouse(const InputEvent& event, MSG* out) {
  UserState& user = state();
  // Applied before any early return, so the key table stays right even when the event ends up
  // making no message.
  if (event.kind == InputEvent::Kind::MouseButton)
    applyKeyState(user.keyState, buttonKey(event.button), event.down);
  UINT message = mouseMessage(event);
  // A capture window gets the event without hit test, activation or WM_SETCURSOR. The hit stays
  // HTCLIENT, so the coordinates are relative to its client area and may be negative.
  HWND target = user.capture;
  int hit = HTCLIENT;
  if (!target) {
    target = windowAtPoint(event.point);
    user.windowUnderCursor = target;
    if (!target) return false;
    LPARAM screenPoint = MAKELONG(event.point.x, event.point.y);
    // Narrowed to a signed 16-bit value so that negative hit codes such as HTERROR (-2) keep their
    // sign.
    hit = static_cast<int16_t>(callWindowProcedure(target, WM_NCHITTEST, 0, screenPoint));
    // The hit-test handler may have destroyed the window, so the record is fetched only now.
    WindowRecord* record = findWindow(target);
    if (!record) return false;
    // A disabled window swallows the event; it only hears WM_SETCURSOR with HTERROR, which carries
    // the mouse message in the high word.
    if (!isReallyEnabled(*record)) {
      callWindowProcedure(target, WM_SETCURSOR, target.value(), MAKELONG(HTERROR, message));
      return false;
    }
    HWND top = topLevelOf(target);
    bool press = event.kind == InputEvent::Kind::MouseButton && event.down;
    if (press && top != user.active) {
      LRESULT answer =
          callWindowProcedure(target, WM_MOUSEACTIVATE, top.value(), MAKELONG(hit, message));
      // Activation and eating are separate choices: MA_ACTIVATEANDEAT activates and then drops the
      // press, 4 drops it without activating.
      if (answer != MA_NOACTIVATE && answer != 4 /* MA_NOACTIVATEANDEAT */) {
        activateWindow(top, WA_CLICKACTIVE);
      }
      if (answer == MA_ACTIVATEANDEAT || answer == 4) return false;
    }
    if (!findWindow(target)) return false;
    callWindowProcedure(target, WM_SETCURSOR, target.value(), MAKELONG(hit, message));
    if (!findWindow(target)) return false;
  }
  WindowRecord* record = findWindow(target);
  if (!record) return false;
  *out = MSG{};
  out->hwnd = target;
  out->time = event.time;
  out->pt = event.point;
  if (hit != HTCLIENT) {
    // Shifts the client message into the nonclient range, which has the same order: WM_LBUTTONDOWN
    // 0x0201 - 0x0200 + 0x00A0 = 0x00A1, WM_NCLBUTTONDOWN. Such messages keep screen coordinates
    // and carry the hit code in wParam.
    out->message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    out->wParam = static_cast<WPARAM>(hit);
    out->lParam = MAKELONG(event.point.x, event.point.y);
    return true;
  }
  if (event.kind == InputEvent::Kind::MouseButton && event.down &&
      isDoubleClick(event, target, message)) {
    message += 2;  // WM_xBUTTONDOWN -> WM_xBUTTONDBLCLK
  }
  POINT origin = clientOrigin(*record);
  out->message = message;
  out->wParam = mouseKeyFlags();
  out->lParam = MAKELONG(event.point.x - origin.x, event.point.y - origin.y);
  return true;
}

bool routeKey(const InputEvent& event, MSG* out) {
  UserState& user = state();
  // Must be read before applyKeyState overwrites it; it becomes the previous-state bit of lParam.
  bool wasDown = keyDown(event.virtualKey);
  applyKeyState(user.keyState, event.virtualKey, event.down);
  bool alt = keyDown(VK_MENU);
  // When Alt itself is released, keyDown(VK_MENU) is already false, so the key is tested as well
  // to keep the message WM_SYSKEYUP.
  bool system = alt || event.virtualKey == VK_MENU || event.virtualKey == VK_F10;
  HWND target = user.focus;
  if (!target) {
    // With no focus the active window hears keys as system keys.
    target = user.active;
    system = true;
  }
  WindowRecord* record = findWindow(target);
  if (!record || !isReallyEnabled(*record)) return false;
  *out = MSG{};
  out->hwnd = target;
  out->message =
      system ? (event.down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (event.down ? WM_KEYDOWN : WM_KEYUP);
  out->wParam = static_cast<WPARAM>(event.virtualKey);
  // Repeat count 1 in the low word, scan code from bit 16, then Alt (29), was down (30) and
  // released (31). A first press of A, scan code 0x1E, gives 0x001E0001 and its release
  // 0xC01E0001.
  DWORD flags = 1 | (static_cast<DWORD>(scanCodeForKey(event.virtualKey)) << 16);
  if (alt) flags |= 1u << 29;
  if (wasDown) flags |= 1u << 30;
  if (!event.down) flags |= 1u << 31;
  out->lParam = static_cast<LPARAM>(flags);
  out->time = event.time;
  out->pt = user.cursor;
  return true;
}

// Routes the head of the input queue; false when it made no message.
bool routeHead(MSG* out, TypedCharacter* character) {
  UserState& user = state();
  InputEvent event = user.input.front();
  // Copied and popped before routing, since the window procedures that routing calls may queue or
  // take input themselves and must not meet this event again.
  user.input.pop_front();
  *character = {};
  switch (event.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseButton:
      return routeMouse(event, out);
    case InputEvent::Kind::Key:
      *character = event.character;
      return routeKey(event, out);
    case InputEvent::Kind::Focus:
      // Focus changes travel in the queue to keep their order with keys and clicks; for them
      // `down` means gained.
      applicationFocusChanged(event.down);
      return false;
  }
  return false;
}

void queueEvent(const InputEvent& event) {
  auto& input = state().input;
  // Mouse moves not yet retrieved collapse into the latest, as on Windows.
  if (event.kind == InputEvent::Kind::MouseMove && !input.empty() &&
      input.back().kind == InputEvent::Kind::MouseMove) {
    // Only the tail is replaced, so a move never passes a button or key: move, move, press, move
    // is stored as move, press, move.
    input.back() = event;
    return;
  }
  input.push_back(event);
}

POINT clipToScreen(int x, int y) {
  int width = gdi::screenWidth();
  int height = gdi::screenHeight();
  x = std::max(0, std::min(x, width - 1));
  y = std::max(0, std::min(y, height - 1));
  return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

}  // namespace

// A message that was only peeked at, or that the filter refused, stays in routedInput, so its hit
// test and activation are not run again. While it waits there, later events are not routed.
bool takeInputMessage(MSG* msg, const MessageFilter& filter, bool remove) {
  UserState& user = state();
  while (!user.routedInput) {
    if (user.input.empty()) return false;
    MSG routed;
    TypedCharacter character;
    if (routeHead(&routed, &character)) {
      user.routedInput = routed;
      user.routedCharacter = character;
    }
  }
  const MSG& routed = *user.routedInput;
  if (!windowMatchesFilter(routed.hwnd, filter.window) ||
      !messageMatchesRange(routed.message, filter.first, filter.last))
    return false;
  *msg = routed;
  if (remove) {
    // Remembered so that presenterCharacterFor can recognise this key-down when TranslateMessage
    // is handed it.
    if (routed.message == WM_KEYDOWN || routed.message == WM_SYSKEYDOWN) {
      user.lastKeyMessage = routed;
      user.lastKeyCharacter = user.routedCharacter;
    }
    // `routed` refers into this optional, so it must not be read after the reset.
    user.routedInput.reset();
  }
  return true;
}

// Queues a move to the unchanged position, which makes routing repeat the hit test and
// WM_SETCURSOR. It merges with a move already at the tail.
void queueCursorRecheck() {
  UserState& user = state();
  InputEvent event;
  event.kind = InputEvent::Kind::MouseMove;
  event.point = user.cursor;
  event.time = machine().nowMs();
  queueEvent(event);
}

// Matches on window, message, both parameters and time, so a key-down that is not the last one
// retrieved gets no character and TranslateMessage falls back on the layout.
TypedCharacter presenterCharacterFor(const MSG& msg) {
  const MSG& last = state().lastKeyMessage;
  if (msg.hwnd == last.hwnd && msg.message == last.message && msg.wParam == last.wParam &&
      msg.lParam == last.lParam && msg.time == last.time)
    return state().lastKeyCharacter;
  return {};
}

void moveCursorTo(int x, int y) {
  UserState& user = state();
  // Clipped before the comparison, so pushing on against a screen edge counts as no movement.
  POINT target = clipToScreen(x, y);
  // A move to where the cursor already is makes no message, as on Windows;
  // the first sighting of a pointer never seen before always does.
  if (user.cursorSeen && target.x == user.cursor.x && target.y == user.cursor.y) return;
  user.cursorSeen = true;
  user.cursor = target;
  user.windowUnderCursor = windowAtPoint(user.cursor);
  queueCursorRecheck();
}

void inputMouseMove(int x, int y) {
  moveCursorTo(x, y);
}

// The press happens at the last known cursor position, so a move to the spot must be reported
// first.
void inputMouseButton(MouseButton button, bool down) {
  UserState& user = state();
  InputEvent event;
  event.kind = InputEvent::Kind::MouseButton;
  event.button = static_cast<int>(button);
  event.down = down;
  event.point = user.cursor;
  event.time = machine().nowMs();
  queueEvent(event);
}

void inputKey(int virtualKey, bool down, TypedCharacter character) {
  UserState& user = state();
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.virtualKey = virtualKey & 0xFF;
  event.down = down;
  // A release never carries a character.
  if (down) event.character = character;
  event.point = user.cursor;
  event.time = machine().nowMs();
  queueEvent(event);
}

void inputFocus(bool gained) {
  InputEvent event;
  event.kind = InputEvent::Kind::Focus;
  event.down = gained;
  event.time = machine().nowMs();
  queueEvent(event);
}

}  // namespace host::user

int16_t GetKeyState(int virtualKey) {
  HOST_OPERATION("GetKeyState", virtualKey);
  if (hostCall.failing()) return hostCall.result(int16_t(0));
  uint8_t entry = host::user::state().keyState[virtualKey & 0xFF];
  // Spreads the table byte over the result: 0x81 becomes 0x8001, which is negative while the key
  // is down. Events still waiting in the queue are not yet counted.
  int16_t value = static_cast<int16_t>(((entry & 0x80) ? 0x8000 : 0) | (entry & 0x01));
  return hostCall.result(value);
}
