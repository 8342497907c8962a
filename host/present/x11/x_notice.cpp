// A line of text on the saver's window in the server's core font: for a
// notice when no picture of ours can be had.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/present/x11/x_side.h"

namespace host::x11 {

void XSide::showNotice(const std::string& text) {
  drawn_ = {0, 0, windowBox_.width, windowBox_.height};
  static const char kFont[] = "fixed";  // every X server has it
  const xcb_font_t font = xcb_generate_id(connection_);
  xcb_open_font(connection_, font, static_cast<uint16_t>(std::strlen(kFont)), kFont);
  const xcb_gcontext_t gc = xcb_generate_id(connection_);
  const uint32_t values[] = {screen_->white_pixel, screen_->black_pixel, font};
  xcb_create_gc(connection_, gc, main_.id, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT,
                values);
  const std::string line = text.substr(0, 255);  // one request's worth
  std::vector<xcb_char2b_t> wide(line.size());
  for (size_t i = 0; i < line.size(); ++i) wide[i] = {0, static_cast<uint8_t>(line[i])};
  int width = static_cast<int>(line.size()) * 6;
  int ascent = 10;
  xcb_query_text_extents_reply_t* extents = xcb_query_text_extents_reply(
      connection_,
      xcb_query_text_extents(connection_, font, static_cast<uint32_t>(wide.size()), wide.data()),
      nullptr);
  if (extents) {
    width = extents->overall_width;
    ascent = extents->font_ascent;
  }
  std::free(extents);
  const int x = std::max(0, (windowBox_.width - width) / 2);
  const int y = windowBox_.height / 2 + ascent / 2;
  xcb_image_text_8(connection_, static_cast<uint8_t>(line.size()), main_.id, gc,
                   static_cast<int16_t>(x), static_cast<int16_t>(y), line.data());
  xcb_free_gc(connection_, gc);
  xcb_close_font(connection_, font);
  xcb_flush(connection_);
}

}  // namespace host::x11
