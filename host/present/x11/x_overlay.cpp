// Where the saver's windows live: on the Composite extension's overlay
// window when the server has one, else on the root. A compositing manager
// paints the redirected windows onto the overlay itself, and may paint
// them around, or over, a window of the root's; the overlay's own children
// are never redirected, so nothing a compositor paints can show through
// or above them.
#include <xcb/composite.h>

#include <cstdlib>

#include "host/present/x11/x_side.h"

namespace host::x11 {

void XSide::takeOverlay() {
  const xcb_query_extension_reply_t* composite =
      xcb_get_extension_data(connection_, &xcb_composite_id);
  if (!composite || !composite->present) return;
  // The overlay came with version 0.3.
  xcb_composite_query_version_reply_t* version = xcb_composite_query_version_reply(
      connection_, xcb_composite_query_version(connection_, 0, 4), nullptr);
  const bool hasOverlay = version && (version->major_version > 0 || version->minor_version >= 3);
  std::free(version);
  if (!hasOverlay) return;
  xcb_composite_get_overlay_window_reply_t* overlay = xcb_composite_get_overlay_window_reply(
      connection_, xcb_composite_get_overlay_window(connection_, screen_->root), nullptr);
  if (overlay && overlay->overlay_win) {
    parent_ = overlay->overlay_win;
    // Windows another client maps on it, perhaps above ours.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, parent_, XCB_CW_EVENT_MASK, &mask);
  }
  std::free(overlay);
}

}  // namespace host::x11
