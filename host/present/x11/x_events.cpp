// What the X server tells us: input becomes plain records for the host
// side; exposures, window-manager news and keyboard changes are handled here.
#include <algorithm>
#include <cstdlib>

#include "host/present/x11/x_keyboard.h"
#include "host/present/x11/x_side.h"

namespace host::x11 {

namespace {

// Set in an event's type when a client made it with SendEvent.
constexpr uint8_t kSentByClient = 0x80;

InputEvent pointerEvent(InputKind kind, int x, int y, int button = 0) {
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  event.button = button;
  return event;
}

}  // namespace

// Grabbed input comes on the root window; the host wants it where the
// saver's window is.
InputEvent XSide::inWindow(InputKind kind, xcb_window_t window, int x, int y, int button) const {
  if (window == screen_->root) return pointerEvent(kind, x - main_.box.x, y - main_.box.y, button);
  return pointerEvent(kind, x, y, button);
}

void XSide::takeQueuedEvents(std::vector<InputEvent>* input) {
  checkGrabs();
  while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_)) {
    handle(event, input);
    std::free(event);
  }
}

void XSide::readEvents(std::vector<InputEvent>* input) {
  // The first call reads what the socket holds; the rest only take what
  // that read brought.
  checkGrabs();
  xcb_generic_event_t* event = xcb_poll_for_event(connection_);
  while (event) {
    handle(event, input);
    std::free(event);
    event = xcb_poll_for_queued_event(connection_);
  }
  if (xcb_connection_has_error(connection_)) input->push_back({.kind = InputKind::Closed});
  xcb_flush(connection_);
}

void XSide::handle(xcb_generic_event_t* event, std::vector<InputEvent>* input) {
  // A locking saver believes only the server: what another client sends
  // (a close message, made-up keys, clicks or focus changes) is dropped.
  // The module's own end is the only way out.
  if (role_ == WindowRole::Saver && (event->response_type & kSentByClient)) return;
  if (keyboard_ && keyboard_->handle(event)) return;
  const uint8_t type = event->response_type & 0x7F;
  const bool inputType = type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE ||
                         type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE ||
                         type == XCB_MOTION_NOTIFY;
  // Without both grabs what comes may be what another client made happen.
  if (role_ == WindowRole::Saver && inputType && !grabsHeld()) return;
  switch (type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
      if (!keyboard_) return;  // a window not ours: its owner takes the keys
      const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
      InputEvent decoded = inWindow(type == XCB_KEY_PRESS ? InputKind::KeyDown : InputKind::KeyUp,
                                    key->event, key->event_x, key->event_y);
      decoded.keycode = key->detail;
      decoded.keysym = keyboard_->symbolOf(key->detail);
      if (type == XCB_KEY_PRESS) decoded.character = keyboard_->characterOf(key->detail);
      input->push_back(decoded);
      return;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
      const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
      // 4 to 7 are the wheel's turns: no button the host knows.
      if (button->detail < 1 || button->detail > 3) return;
      input->push_back(
          inWindow(type == XCB_BUTTON_PRESS ? InputKind::ButtonDown : InputKind::ButtonUp,
                   button->event, button->event_x, button->event_y, button->detail));
      return;
    }
    case XCB_MOTION_NOTIFY: {
      const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
      input->push_back(
          inWindow(InputKind::PointerMove, motion->event, motion->event_x, motion->event_y));
      return;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
      const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
      if (role_ == WindowRole::Saver) {
        watchFocus(focus);
        return;
      }
      // Grabs and focus moving inside our window are no change of focus.
      if (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB ||
          focus->detail == XCB_NOTIFY_DETAIL_INFERIOR ||
          focus->detail == XCB_NOTIFY_DETAIL_POINTER) {
        return;
      }
      input->push_back({.kind = type == XCB_FOCUS_IN ? InputKind::FocusIn : InputKind::FocusOut});
      return;
    }
    case XCB_EXPOSE: {
      const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
      if (expose->window != main_.id) return;
      const Box lost{expose->x, expose->y, expose->width, expose->height};
      if (source_.pixels) {
        show(lost);
      } else {
        exposed_.push_back(lost);
      }
      return;
    }
    case XCB_CLIENT_MESSAGE: {
      const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
      // The window manager's close, for a window it manages.
      if (role_ != WindowRole::Saver && message->type == protocolsAtom_ &&
          message->data.data32[0] == deleteAtom_) {
        input->push_back({.kind = InputKind::Closed});
      }
      return;
    }
    default:
      break;
  }
  if (role_ == WindowRole::Foreign) {
    handleForeign(event, input);
    return;
  }
  if (role_ == WindowRole::Saver) {
    keepOnTop(event);
    return;
  }
  if (type == XCB_MAP_NOTIFY) {
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
    if (map->window != main_.id) return;
    main_.mapped = true;
    // The keys go to the window as soon as it can have them (no window
    // manager may be there to give it the focus).
    if (!focusGiven_) {
      xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, main_.id, XCB_CURRENT_TIME);
      focusGiven_ = true;
    }
    return;
  }
  if (type == XCB_CONFIGURE_NOTIFY && role_ == WindowRole::Windowed) {
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    if (configure->window != main_.id) return;
    if (configure->width == windowBox_.width && configure->height == windowBox_.height) return;
    windowBox_.width = configure->width;
    windowBox_.height = configure->height;
    InputEvent resized{.kind = InputKind::Resized};
    resized.x = configure->width;
    resized.y = configure->height;
    input->push_back(resized);
  }
}

}  // namespace host::x11
