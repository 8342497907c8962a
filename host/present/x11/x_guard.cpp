// The saver's hold on the display: both grabs, or none and nothing shown;
// and our windows above every other, put back the moment anyone moves them.
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "host/present/x11/x_side.h"

namespace host::x11 {

namespace {

constexpr uint32_t kPointerEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

}  // namespace

// The root window is always viewable, so the grabs can be had before any
// window of ours is mapped; nothing reaches another client from then on.
// Asked again while held, a grab is only renewed.
bool XSide::grabKeyboardOnce() {
  xcb_grab_keyboard_reply_t* reply =
      xcb_grab_keyboard_reply(connection_,
                              xcb_grab_keyboard(connection_, 0, screen_->root, XCB_CURRENT_TIME,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                              nullptr);
  const bool held = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
  std::free(reply);
  return held;
}

bool XSide::grabPointerOnce() {
  xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
      connection_,
      xcb_grab_pointer(connection_, 0, screen_->root, kPointerEvents, XCB_GRAB_MODE_ASYNC,
                       XCB_GRAB_MODE_ASYNC, XCB_NONE, cursor_, XCB_CURRENT_TIME),
      nullptr);
  const bool held = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
  std::free(reply);
  return held;
}

GrabOutcome XSide::grabInput(int patienceMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  bool keyboardHeld = false;
  for (;;) {
    if (!keyboardHeld) keyboardHeld = grabKeyboardOnce();
    if (keyboardHeld && grabPointerOnce()) {
      pointerGrabbed_ = keyboardGrabbed_ = true;
      nextGrabCheck_ = std::chrono::steady_clock::now() + kGrabCheckEvery;
      return GrabOutcome::Held;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kGrabRetry);
  }
  if (keyboardHeld) xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
  xcb_flush(connection_);
  return keyboardHeld ? GrabOutcome::PointerRefused : GrabOutcome::KeyboardRefused;
}

// Returns when no key is down, the patience runs out or the connection fails. Events of every kind
// read meanwhile are thrown away, exposures and map notices included, so nothing that must be
// handled may be pending here.
void XSide::waitForKeysUp(int patienceMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  for (;;) {
    xcb_query_keymap_reply_t* keymap =
        xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr);
    bool anyDown = false;
    // The keymap is 32 bytes with one bit for each of 256 keycodes. Without a reply the loop is
    // skipped and the keys count as up.
    for (int i = 0; keymap && i < 32; ++i) anyDown = anyDown || keymap->keys[i] != 0;
    std::free(keymap);
    if (!anyDown || std::chrono::steady_clock::now() >= deadline) return;
    // What comes meanwhile is ours to drop.
    pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
    // Paces the loop: it sleeps up to 10 ms, or less when the server sends something.
    poll(&watched, 1, 10);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    if (xcb_connection_has_error(connection_)) return;
  }
}

// The covers go up first and the main window last, so it ends above them. The requests are only
// queued here; readEvents flushes them after its last event.
void XSide::raiseOurs() {
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  for (const OurWindow& cover : covers_) {
    xcb_configure_window(connection_, cover.id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  }
  xcb_configure_window(connection_, main_.id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

void XSide::keepOnTop(xcb_generic_event_t* event) {
  if (defendOurs(event) || followScreen(event)) return;
  const uint8_t type = event->response_type & 0x7F;
  auto find = [&](xcb_window_t id) -> OurWindow* {
    if (id == main_.id) return &main_;
    for (OurWindow& cover : covers_) {
      if (cover.id == id) return &cover;
    }
    return nullptr;
  };
  switch (type) {
    case XCB_MAP_NOTIFY: {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      if (OurWindow* window = find(map->window)) {
        window->mapped = true;
        return;
      }
      raiseOurs();
      return;
    }
    case XCB_UNMAP_NOTIFY: {
      const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
      if (OurWindow* window = find(unmap->window)) {
        window->mapped = false;
        xcb_map_window(connection_, window->id);
        raiseOurs();
      }
      return;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      OurWindow* window = find(configure->window);
      if (!window) {
        raiseOurs();  // another window moved or rose, perhaps above ours
        return;
      }
      const Box now{configure->x, configure->y, configure->width, configure->height};
      if (now == window->box) return;
      const uint32_t geometry[] = {
          static_cast<uint32_t>(window->box.x), static_cast<uint32_t>(window->box.y),
          static_cast<uint32_t>(window->box.width), static_cast<uint32_t>(window->box.height)};
      xcb_configure_window(connection_, window->id,
                           XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                               XCB_CONFIG_WINDOW_HEIGHT,
                           geometry);
      raiseOurs();
      return;
    }
    case XCB_CIRCULATE_NOTIFY:
    case XCB_REPARENT_NOTIFY:
      raiseOurs();
      return;
    case XCB_VISIBILITY_NOTIFY: {
      const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
      // Only the saver's window: covers may lie over each other (mirrored
      // monitors), and raising them would only make them cover each other
      // again.
      if (visibility->state != XCB_VISIBILITY_UNOBSCURED && visibility->window == main_.id) {
        raiseOurs();
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace host::x11
