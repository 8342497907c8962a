// Hack mode's window: made by a screen-saver daemon or a locker, drawn in by
// us. Our event mask on it is our own (the owner's stays as it is), so we
// watch its size and its end and take none of its input; the owner may
// destroy it at any moment, and xcb only queues the errors that follow.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/present/x11/x_side.h"

namespace host::x11 {

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

std::string hexId(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", id);
  return text;
}

}  // namespace

bool XSide::adoptWindow(uint32_t window, std::string* error) {
  role_ = WindowRole::Foreign;
  const xcb_window_t target = window ? window : screen_->root;
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, target), nullptr),
      &std::free);
  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, target),
                                      nullptr),
      &std::free);
  if (!geometry || !attributes) {
    *error = "there is no window " + hexId(target) + " to draw in";
    return false;
  }
  // The pixels are sent as the root's 24-bit true colour words.
  if (attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT ||
      geometry->depth != screen_->root_depth) {
    *error = "window " + hexId(target) + " cannot show the screen's 24-bit pixels";
    return false;
  }
  main_.id = target;
  main_.mapped = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  windowBox_ = {0, 0, geometry->width, geometry->height};
  main_.box = windowBox_;
  const uint32_t mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, target, XCB_CW_EVENT_MASK, &mask);
  gc_ = xcb_generate_id(connection_);
  const uint32_t values[] = {screen_->black_pixel, 0};
  xcb_create_gc(connection_, gc_, target, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
  // Black from the start, the parts the screen leaves (a scaled screen's
  // borders) included.
  fillBlack(windowBox_);
  xcb_flush(connection_);
  return true;
}

void XSide::fillBlack(const Box& box) {
  const xcb_rectangle_t rectangle{static_cast<int16_t>(box.x), static_cast<int16_t>(box.y),
                                  static_cast<uint16_t>(box.width),
                                  static_cast<uint16_t>(box.height)};
  xcb_poly_fill_rectangle(connection_, main_.id, gc_, 1, &rectangle);
}

void XSide::handleForeign(xcb_generic_event_t* event, std::vector<InputEvent>* input) {
  const uint8_t type = event->response_type & 0x7F;
  if (type == XCB_DESTROY_NOTIFY) {
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    if (destroyed->window == main_.id) input->push_back({.kind = InputKind::Closed});
    return;
  }
  if (type != XCB_CONFIGURE_NOTIFY) return;
  const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
  if (configure->window != main_.id) return;
  if (configure->width == windowBox_.width && configure->height == windowBox_.height) return;
  windowBox_.width = configure->width;
  windowBox_.height = configure->height;
  main_.box = windowBox_;
  InputEvent resized{.kind = InputKind::Resized};
  resized.x = configure->width;
  resized.y = configure->height;
  input->push_back(resized);
}

}  // namespace host::x11
