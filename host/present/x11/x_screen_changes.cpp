// The screen as it changes under a running saver: a monitor plugged in, a
// mode changed, the root made larger (xrandr). RandR's notices and the
// root's own ConfigureNotify each make the saver look again at once: every
// monitor gets a cover (a new one before anything else is drawn), and the
// saver's window stays where it is, its size with it, as long as one
// monitor still shows all of it; else it moves onto the monitor chosen now,
// taking that monitor's size if it is smaller.
#include <xcb/randr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/present/display/monitor_choice.h"
#include "host/present/x11/x_side.h"

namespace host::x11 {

namespace {

bool inside(const Box& inner, const Box& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// What of `area` lies outside `hole`: none, `area` itself, or up to four
// strips around the hole (so no cover lies over the saver's window, which
// would keep the two raising each other).
std::vector<Box> outside(const Box& area, const Box& hole) {
  const Box shared = overlap(area, hole);
  if (shared.empty()) return {area};
  const int left = shared.x;
  const int top = shared.y;
  const int right = shared.right();
  const int bottom = shared.bottom();
  std::vector<Box> pieces = {
      {area.x, area.y, area.width, top - area.y},                   // above
      {area.x, bottom, area.width, area.y + area.height - bottom},  // below
      {area.x, top, left - area.x, bottom - top},                   // left
      {right, top, area.x + area.width - right, bottom - top},      // right
  };
  std::erase_if(pieces, [](const Box& piece) { return piece.empty(); });
  return pieces;
}

}  // namespace

void XSide::watchScreen() {
  const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                            XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &rootMask);
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection_, &xcb_randr_id);
  randrEvents_ = randr && randr->present ? randr->first_event : 0;
  if (!randrEvents_) return;
  xcb_randr_select_input(connection_, screen_->root,
                         XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                             XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE |
                             XCB_RANDR_NOTIFY_MASK_RESOURCE_CHANGE);
}

bool XSide::followScreen(xcb_generic_event_t* event) {
  const uint8_t type = event->response_type & 0x7F;
  if (type == XCB_CONFIGURE_NOTIFY) {
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    if (configure->window != screen_->root) return false;
    rootWidth_ = configure->width;
    rootHeight_ = configure->height;
  } else if (!randrEvents_ || (type != randrEvents_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY &&
                               type != randrEvents_ + XCB_RANDR_NOTIFY)) {
    return false;
  }
  coverScreen();
  return true;
}

void XSide::coverScreen() {
  readMonitors();
  bool shown = false;
  for (const Monitor& monitor : monitors_) shown = shown || inside(main_.box, monitor.box);
  if (!shown) {
    // Its monitor went: the window (and the board in it) moves whole onto
    // the monitor chosen now, as far into it as it fits; one it does not
    // fit in it covers, with a screen of its size (the guardian starts the
    // module again for it).
    const Box to = monitors_[display::chooseMonitor(monitors_)].box;
    if (main_.box.width > to.width || main_.box.height > to.height) {
      main_.box.width = windowBox_.width = to.width;
      main_.box.height = windowBox_.height = to.height;
      const uint32_t size[] = {static_cast<uint32_t>(to.width), static_cast<uint32_t>(to.height)};
      xcb_configure_window(connection_, main_.id,
                           XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    }
    main_.box.x = to.x + std::clamp(main_.box.x - to.x, 0, std::max(0, to.width - main_.box.width));
    main_.box.y =
        to.y + std::clamp(main_.box.y - to.y, 0, std::max(0, to.height - main_.box.height));
    windowBox_.x = main_.box.x;
    windowBox_.y = main_.box.y;
    const uint32_t at[] = {static_cast<uint32_t>(main_.box.x), static_cast<uint32_t>(main_.box.y)};
    xcb_configure_window(connection_, main_.id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
  }
  std::vector<Box> wanted;
  for (const Monitor& monitor : monitors_) {
    for (const Box& piece : outside(monitor.box, main_.box)) {
      if (std::find(wanted.begin(), wanted.end(), piece) == wanted.end()) wanted.push_back(piece);
    }
  }
  // Covers are reused, made or let go to match; none leaves its place
  // before the new ones are up.
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (i == covers_.size()) {
      covers_.push_back({.box = wanted[i]});
      remake(false, i);
      continue;
    }
    if (covers_[i].box == wanted[i]) continue;
    covers_[i].box = wanted[i];
    const uint32_t geometry[] = {
        static_cast<uint32_t>(wanted[i].x), static_cast<uint32_t>(wanted[i].y),
        static_cast<uint32_t>(wanted[i].width), static_cast<uint32_t>(wanted[i].height)};
    xcb_configure_window(connection_, covers_[i].id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
  }
  raiseOurs();
  while (covers_.size() > wanted.size()) {
    // Out of the list first: its end is ours, not another client's deed.
    const xcb_window_t gone = covers_.back().id;
    covers_.pop_back();
    xcb_destroy_window(connection_, gone);
  }
  xcb_flush(connection_);
  if (!shown) {
    std::fprintf(stderr, "keldoran: the saver's monitor went; its window moved to %dx%d+%d+%d\n",
                 main_.box.width, main_.box.height, main_.box.x, main_.box.y);
    redrawAll();
  }
}

}  // namespace host::x11
