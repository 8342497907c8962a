// Cursor pictures made into X cursors (the most recent few kept), and the
// invisible cursor a saver shows while the module hides the pointer.
#pragma once

#include <xcb/xcb.h>

#include <vector>

#include "host/present/display/display_link.h"
#include "host/present/x11/recent_cursors.h"

namespace host::x11 {

class XCursors {
 public:
  XCursors(xcb_connection_t* connection, xcb_window_t root);
  ~XCursors();
  XCursors(const XCursors&) = delete;
  XCursors& operator=(const XCursors&) = delete;

  xcb_cursor_t invisible() const { return invisible_; }
  // The cursor of a picture, made when it is not kept. It stays valid while
  // it is shown, even once no longer kept: the server frees a cursor only
  // when nothing uses it.
  xcb_cursor_t cursorFor(const CursorPicture& picture);

 private:
  xcb_cursor_t make(const CursorPicture& picture);
  xcb_pixmap_t bitmap(const uint32_t* rows, int width, int height);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_cursor_t invisible_ = 0;
  RecentCursors made_;
};

}  // namespace host::x11
