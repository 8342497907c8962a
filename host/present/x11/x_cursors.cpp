/*
 * Turns cursor pictures into server-side cursors and reuses them through RecentCursors. A picture
 * not found there becomes two depth-1 pixmaps, shape and mask, from which the server builds the
 * cursor. The requests are only queued here, not flushed. The connection is borrowed and must
 * outlive this object, whose destructor still frees cursors on it.
 */
#include "host/present/x11/x_cursors.h"

#include <algorithm>

namespace host::x11 {

XCursors::XCursors(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), root_(root) {
  CursorPicture empty;
  empty.width = empty.height = 1;
  // Made outside made_, so it can never be dropped to make room and is freed separately.
  invisible_ = make(empty);
}

XCursors::~XCursors() {
  for (xcb_cursor_t cursor : made_.all()) xcb_free_cursor(connection_, cursor);
  xcb_free_cursor(connection_, invisible_);
}

xcb_cursor_t XCursors::cursorFor(const CursorPicture& picture) {
  if (xcb_cursor_t kept = made_.find(picture)) return kept;
  xcb_cursor_t cursor = make(picture);
  if (xcb_cursor_t dropped = made_.keep(picture, cursor)) xcb_free_cursor(connection_, dropped);
  return cursor;
}

// A depth-1 pixmap of the rows, in the server's bitmap format (scanlines
// padded as it says, bits in its order).
xcb_pixmap_t XCursors::bitmap(const uint32_t* rows, int width, int height) {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const int pad = setup->bitmap_format_scanline_pad;
  // Rounds the row up to whole pad units, in bytes: with a pad of 32, a width of 33 gives 64 bits,
  // or 8 bytes.
  const int rowBytes = (width + pad - 1) / pad * pad / 8;
  const bool lsbFirst = setup->bitmap_format_bit_order == XCB_IMAGE_ORDER_LSB_FIRST;
  std::vector<uint8_t> data(static_cast<size_t>(rowBytes) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!(rows[y] & (1u << x))) continue;
      // Bit x of a row word is column x, lowest bit leftmost. Column 10 lands in byte 1 as 0x04
      // when the server's order is least significant first, else as 0x20.
      data[static_cast<size_t>(y) * rowBytes + x / 8] |=
          static_cast<uint8_t>(lsbFirst ? 1 << (x % 8) : 0x80 >> (x % 8));
    }
  }
  xcb_pixmap_t pixmap = xcb_generate_id(connection_);
  xcb_create_pixmap(connection_, 1, pixmap, root_, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height));
  xcb_gcontext_t gc = xcb_generate_id(connection_);
  // A graphics context works only with drawables of its own depth, so it is made on the depth-1
  // pixmap, not the root.
  xcb_create_gc(connection_, gc, pixmap, 0, nullptr);
  xcb_put_image(connection_, XCB_IMAGE_FORMAT_XY_PIXMAP, pixmap, gc, static_cast<uint16_t>(width),
                static_cast<uint16_t>(height), 0, 0, 0, 1, static_cast<uint32_t>(data.size()),
                data.data());
  xcb_free_gc(connection_, gc);
  return pixmap;
}

xcb_cursor_t XCursors::make(const CursorPicture& picture) {
  // Sides are held to 1 through kMaxSide, and the hot spot below to the picture, as X refuses one
  // outside it: at width 16, a hotX of 20 becomes 15.
  const int width = std::max(1, std::min(picture.width, CursorPicture::kMaxSide));
  const int height = std::max(1, std::min(picture.height, CursorPicture::kMaxSide));
  xcb_pixmap_t source = bitmap(picture.black, width, height);
  xcb_pixmap_t mask = bitmap(picture.mask, width, height);
  xcb_cursor_t cursor = xcb_generate_id(connection_);
  // Source bits are the foreground: black; the rest of the mask white.
  xcb_create_cursor(connection_, cursor, source, mask, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF,
                    static_cast<uint16_t>(std::clamp(picture.hotX, 0, width - 1)),
                    static_cast<uint16_t>(std::clamp(picture.hotY, 0, height - 1)));
  // The cursor does not need its pixmaps once created, so they can go at once.
  xcb_free_pixmap(connection_, source);
  xcb_free_pixmap(connection_, mask);
  return cursor;
}

}  // namespace host::x11
