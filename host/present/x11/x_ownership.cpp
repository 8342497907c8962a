// The saver's windows stay the saver's: any client may destroy, reparent or
// reshape a window that is not its own, or map one of its own inside it,
// and each of these would show the desktop for good. Each is undone the
// moment the server tells of it: a destroyed window is made again, one
// taken elsewhere comes back to the root (or the overlay), a shape is dropped, a window put
// inside is unmapped; the screen is black meanwhile and whole again as
// soon as the module's picture is sent again.
#include <xcb/shape.h>

#include <cstdio>
#include <cstdlib>

#include "host/present/x11/x_side.h"

namespace host::x11 {

void XSide::watchOurWindows() {
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection_, &xcb_shape_id);
  shapeEvents_ = shape && shape->present ? shape->first_event : 0;
  if (!shapeEvents_) return;
  xcb_shape_select_input(connection_, main_.id, 1);
  for (const OurWindow& cover : covers_) xcb_shape_select_input(connection_, cover.id, 1);
}

void XSide::redrawAll() {
  xcb_clear_area(connection_, 0, main_.id, 0, 0, 0, 0);
  drawn_ = {};
  exposed_.push_back({0, 0, windowBox_.width, windowBox_.height});
}

// A window of ours made (again, or anew for a new cover) at its box, with
// the saver's events, name, pointer and shape watch, mapped above everything.
void XSide::remake(bool isMain, size_t cover) {
  OurWindow& window = isMain ? main_ : covers_[cover];
  window.id = makeWindow(window.box, true, isMain ? kSaverWindowEvents : kCoverEvents);
  nameWindow(window.id, title_, processId_, false);
  xcb_change_window_attributes(connection_, window.id, XCB_CW_CURSOR, &cursor_);
  if (shapeEvents_) xcb_shape_select_input(connection_, window.id, 1);
  xcb_map_window(connection_, window.id);
  window.mapped = false;  // until the server says so
}

bool XSide::defendOurs(xcb_generic_event_t* event) {
  const uint8_t type = event->response_type & 0x7F;
  auto isMain = [&](xcb_window_t id) { return id == main_.id; };
  auto coverIndex = [&](xcb_window_t id) -> long {
    for (size_t i = 0; i < covers_.size(); ++i) {
      if (covers_[i].id == id) return static_cast<long>(i);
    }
    return -1;
  };
  auto ours = [&](xcb_window_t id) { return isMain(id) || coverIndex(id) >= 0; };
  const char* deed = nullptr;
  switch (type) {
    case XCB_DESTROY_NOTIFY: {
      const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
      if (!ours(destroyed->window)) return false;
      const long cover = coverIndex(destroyed->window);
      remake(cover < 0, cover < 0 ? 0 : static_cast<size_t>(cover));
      deed = "destroyed";
      break;
    }
    case XCB_REPARENT_NOTIFY: {
      const auto* moved = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
      if (!ours(moved->window)) return false;
      if (moved->parent == parentWindow()) return true;  // our own putting back
      const long cover = coverIndex(moved->window);
      const Box& box = cover < 0 ? main_.box : covers_[static_cast<size_t>(cover)].box;
      xcb_reparent_window(connection_, moved->window, parentWindow(), static_cast<int16_t>(box.x),
                          static_cast<int16_t>(box.y));
      xcb_map_window(connection_, moved->window);
      deed = "put into another window";
      break;
    }
    case XCB_MAP_NOTIFY: {
      // A window mapped inside one of ours (SubstructureNotify on ours).
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      if (!ours(map->event) || map->window == map->event) return false;
      xcb_unmap_window(connection_, map->window);
      deed = "covered by a window mapped inside it";
      break;
    }
    default: {
      if (!shapeEvents_ || type != shapeEvents_ + XCB_SHAPE_NOTIFY) return false;
      const auto* shaped = reinterpret_cast<const xcb_shape_notify_event_t*>(event);
      if (!ours(shaped->affected_window)) return false;
      if (!shaped->shaped) return true;  // back to a plain rectangle: ours again
      xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, shaped->shape_kind, shaped->affected_window, 0,
                     0, XCB_NONE);
      deed = "reshaped";
      break;
    }
  }
  std::fprintf(stderr, "keldoran: another client %s a window of the saver's; it is whole again\n",
               deed);
  redrawAll();
  raiseOurs();
  return true;
}

}  // namespace host::x11
