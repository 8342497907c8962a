// The saver's grabs, kept: the server's grab-breaking actions (XKB's
// XF86Ungrab, when the keyboard options allow it) end every grab without a
// word to its holder but a focus event, so the grabs are checked at least
// once a second and taken back at once. Meanwhile the screen is black and
// the module hears nothing: whatever was typed went to another client.
#include <algorithm>
#include <cstdio>

#include "host/present/x11/x_side.h"

namespace host::x11 {

void XSide::watchFocus(const xcb_focus_in_event_t* focus) {
  if (role_ != WindowRole::Saver || focus->event != screen_->root) return;
  // Ungrab: the keyboard grab ended, and not by us; WhileGrabbed: the
  // focus moved under a grab, which is worth a look at once.
  if (focus->mode == XCB_NOTIFY_MODE_UNGRAB && grabsHeld()) grabsLost();
  if (focus->mode == XCB_NOTIFY_MODE_UNGRAB || focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED) {
    nextGrabCheck_ = {};
  }
}

void XSide::checkGrabs() {
  const auto now = std::chrono::steady_clock::now();
  if (role_ != WindowRole::Saver || now < nextGrabCheck_) return;
  const bool wasHeld = grabsHeld();
  // Renewed while ours; taken back when no one holds it; refused while
  // another client does.
  keyboardGrabbed_ = grabKeyboardOnce();
  pointerGrabbed_ = keyboardGrabbed_ && grabPointerOnce();
  if (wasHeld && !grabsHeld()) grabsLost();
  if (!wasHeld && grabsHeld()) {
    std::fprintf(stderr, "keldoran: the keyboard and the pointer are the saver's again\n");
    raiseOurs();
    // What was not shown meanwhile is asked for again.
    exposed_.push_back({0, 0, windowBox_.width, windowBox_.height});
  }
  nextGrabCheck_ = now + (grabsHeld() ? kGrabCheckEvery : kGrabRetry);
}

void XSide::grabsLost() {
  keyboardGrabbed_ = pointerGrabbed_ = false;
  std::fprintf(stderr,
               "keldoran: the keyboard and the pointer were taken from the saver (a grab-breaking "
               "key?); the screen is black until they are back\n");
  xcb_clear_area(connection_, 0, main_.id, 0, 0, 0, 0);  // 0 by 0: the whole window
  drawn_ = {};
  raiseOurs();
  xcb_flush(connection_);
  nextGrabCheck_ = {};
}

int XSide::longestSleepMs() const {
  if (role_ != WindowRole::Saver) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      nextGrabCheck_ - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

}  // namespace host::x11
