#include "host/present/x11/x_keyboard.h"

// The XKB header names a field `explicit`, which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include "host/present/common/keymap_replacement.h"

namespace host::x11 {

namespace {

// The part every XKB event starts with.
struct XkbEventHead {
  uint8_t responseType;
  // XKB events share one response type, so this byte is what tells them apart.
  uint8_t xkbType;
  uint16_t sequence;
  xcb_timestamp_t time;
  uint8_t deviceId;
};

}  // namespace

// Also null when there is no core keyboard, context or usable keymap. The half-built object then
// cleans up after itself, as its destructor skips what was not made.
std::unique_ptr<XKeyboard> XKeyboard::open(xcb_connection_t* connection) {
  std::unique_ptr<XKeyboard> keyboard(new XKeyboard());
  keyboard->connection_ = connection;
  // The server assigns the XKB event code at run time; handle needs it to recognise these events.
  if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
                                   XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
                                   &keyboard->firstEvent_, nullptr)) {
    return nullptr;
  }
  keyboard->device_ = xkb_x11_get_core_keyboard_device_id(connection);
  keyboard->context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (keyboard->device_ < 0 || !keyboard->context_ || !keyboard->loadKeymap()) return nullptr;
  // Modifier and layout changes, and new keymaps (a tool that types a
  // character the keymap lacks maps it to a spare key first).
  const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                          XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  const uint16_t mapParts = 0xFF;
  xcb_xkb_select_events(connection, static_cast<xcb_xkb_device_spec_t>(keyboard->device_), events,
                        0, events, mapParts, mapParts, nullptr);
  return keyboard;
}

XKeyboard::~XKeyboard() {
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (context_) xkb_context_unref(context_);
}

bool XKeyboard::loadKeymap() {
  xkb_keymap* keymap =
      xkb_x11_keymap_new_from_device(context_, connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return false;
  return replaceKeymap(keymap, xkb_x11_state_new_from_device(keymap, connection_, device_), keymap_,
                       state_);
}

// Gives 0 (no symbol) when the key yields none or more than one under the current modifiers.
uint32_t XKeyboard::symbolOf(uint32_t keycode) const {
  return xkb_state_key_get_one_sym(state_, keycode);
}

// Gives 0 for a key that types nothing. Control is applied too, so Ctrl+A comes out as 1.
uint32_t XKeyboard::characterOf(uint32_t keycode) const {
  return xkb_state_key_get_utf32(state_, keycode);
}

bool XKeyboard::handle(const xcb_generic_event_t* event) {
  // The mask strips the bit that marks events sent by another client.
  if ((event->response_type & 0x7F) != firstEvent_) return false;
  const auto* head = reinterpret_cast<const XkbEventHead*>(event);
  // News of another device is still XKB's, so it is consumed without touching our state.
  if (head->deviceId != device_) return true;
  switch (head->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
      // On failure the old keymap stays: keys still type something sane.
      loadKeymap();
      break;
    case XCB_XKB_STATE_NOTIFY: {
      const auto* notify = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
      // Takes the server's base, latched and locked parts as they are and replaces the old ones,
      // so no key presses need to be counted here.
      xkb_state_update_mask(state_, notify->baseMods, notify->latchedMods, notify->lockedMods,
                            static_cast<xkb_layout_index_t>(notify->baseGroup),
                            static_cast<xkb_layout_index_t>(notify->latchedGroup),
                            static_cast<xkb_layout_index_t>(notify->lockedGroup));
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace host::x11
