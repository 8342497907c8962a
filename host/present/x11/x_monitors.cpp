// The monitors on the root window: RandR 1.5's monitors where the server
// has them, else Xinerama's heads, else the root window itself; and the
// density each asks for, from Xft.dpi in the X resources or the monitor's
// physical size as RandR reports it.
#include <xcb/randr.h>
#include <xcb/xinerama.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "host/present/common/screen_scale.h"
#include "host/present/x11/x_side.h"

namespace host::x11 {

namespace {

// The resources xrdb keeps on the root window are a few kilobytes; more
// than this is not read.
constexpr uint32_t kMostResourceWords = 16384;

std::optional<double> resourcesDpi(xcb_connection_t* connection, xcb_window_t root) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, root, XCB_ATOM_RESOURCE_MANAGER,
                                              XCB_ATOM_STRING, 0, kMostResourceWords),
                             nullptr);
  if (!reply) return std::nullopt;
  std::optional<double> dpi;
  if (reply->format == 8) {
    dpi = xftDpiIn({static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<size_t>(xcb_get_property_value_length(reply))});
  }
  std::free(reply);
  return dpi;
}

std::vector<Monitor> randrMonitors(xcb_connection_t* connection, xcb_window_t root,
                                   std::optional<double> xftDpi) {
  std::vector<Monitor> found;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
  if (!extension || !extension->present) return found;
  xcb_randr_query_version_reply_t* version =
      xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr);
  const bool hasMonitors =
      version &&
      (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 5));
  std::free(version);
  if (!hasMonitors) return found;
  xcb_randr_get_monitors_reply_t* reply = xcb_randr_get_monitors_reply(
      connection, xcb_randr_get_monitors(connection, root, 1), nullptr);
  if (!reply) return found;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem;
       xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t* info = it.data;
    found.push_back({{info->x, info->y, info->width, info->height},
                     info->primary ? 1 : 0,
                     densityScale(xftDpi, {info->width, info->height},
                                  {static_cast<int>(info->width_in_millimeters),
                                   static_cast<int>(info->height_in_millimeters)})});
  }
  std::free(reply);
  return found;
}

std::vector<Monitor> xineramaHeads(xcb_connection_t* connection, std::optional<double> xftDpi) {
  std::vector<Monitor> found;
  const xcb_query_extension_reply_t* extension =
      xcb_get_extension_data(connection, &xcb_xinerama_id);
  if (!extension || !extension->present) return found;
  xcb_xinerama_is_active_reply_t* active =
      xcb_xinerama_is_active_reply(connection, xcb_xinerama_is_active(connection), nullptr);
  const bool on = active && active->state;
  std::free(active);
  if (!on) return found;
  xcb_xinerama_query_screens_reply_t* reply =
      xcb_xinerama_query_screens_reply(connection, xcb_xinerama_query_screens(connection), nullptr);
  if (!reply) return found;
  for (auto it = xcb_xinerama_query_screens_screen_info_iterator(reply); it.rem;
       xcb_xinerama_screen_info_next(&it)) {
    const xcb_xinerama_screen_info_t* head = it.data;
    found.push_back({{head->x_org, head->y_org, head->width, head->height},
                     0,
                     densityScale(xftDpi, {head->width, head->height}, {})});
  }
  std::free(reply);
  return found;
}

}  // namespace

void XSide::readMonitors() {
  const std::optional<double> xftDpi = resourcesDpi(connection_, screen_->root);
  monitors_ = randrMonitors(connection_, screen_->root, xftDpi);
  // A server with Xinerama on reports one RandR monitor over all heads.
  if (monitors_.size() <= 1) {
    std::vector<Monitor> heads = xineramaHeads(connection_, xftDpi);
    if (heads.size() > 1) monitors_ = heads;
  }
  std::erase_if(monitors_, [](const Monitor& m) { return m.box.empty(); });
  if (monitors_.empty()) {
    const Box root = rootBox();
    monitors_.push_back({root, 1, densityScale(xftDpi, {root.width, root.height}, {})});
  }
}

Box XSide::rootBox() const {
  if (rootWidth_ > 0) return {0, 0, rootWidth_, rootHeight_};
  return {0, 0, screen_->width_in_pixels, screen_->height_in_pixels};
}

}  // namespace host::x11
