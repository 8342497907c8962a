// The keyboard as its own layout has it (xkbcommon): a key's symbol and the
// character it types, kept up to date with the server's modifier state and
// keymap changes.
#pragma once

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>

namespace host::x11 {

class XKeyboard {
 public:
  // Null when the server has no XKB.
  static std::unique_ptr<XKeyboard> open(xcb_connection_t* connection);
  ~XKeyboard();
  XKeyboard(const XKeyboard&) = delete;
  XKeyboard& operator=(const XKeyboard&) = delete;

  uint32_t symbolOf(uint32_t keycode) const;
  uint32_t characterOf(uint32_t keycode) const;
  // True when the event was XKB's (state or keymap news) and is handled.
  bool handle(const xcb_generic_event_t* event);

 private:
  XKeyboard() = default;
  bool loadKeymap();

  xcb_connection_t* connection_ = nullptr;
  uint8_t firstEvent_ = 0;
  int32_t device_ = -1;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
};

}  // namespace host::x11
