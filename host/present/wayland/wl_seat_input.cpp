// The seat's input as the X side gives it too: positions in the window's
// coordinates, buttons 1 to 3, keys as the keymap's symbol, the character
// they type and the key's xkb code; and the cursor we show, or none.
#include <linux/input-event-codes.h>
#include <unistd.h>

#include <algorithm>

#include "host/present/wayland/wayland_side.h"

namespace host::wayland {

namespace {

// The surface's user data is read back as its Plane. An event can carry a null surface when ours
// was destroyed while the event was on its way, and the answer is then null.
WaylandSide::Plane* planeOf(wl_surface* surface) {
  return surface ? static_cast<WaylandSide::Plane*>(wl_surface_get_user_data(surface)) : nullptr;
}

void onCapabilities(void* data, wl_seat*, uint32_t capabilities) {
  static_cast<WaylandSide*>(data)->seatCapabilities(capabilities);
}

void onSeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener = {onCapabilities, onSeatName};

void onPointerEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                    wl_fixed_t y) {
  static_cast<WaylandSide*>(data)->pointerEntered(serial, surface, x, y);
}

void onPointerLeave(void* data, wl_pointer*, uint32_t, wl_surface*) {
  static_cast<WaylandSide*>(data)->pointerLeft();
}

void onPointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  static_cast<WaylandSide*>(data)->pointerMoved(x, y);
}

void onPointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
  static_cast<WaylandSide*>(data)->pointerButton(button, state);
}

// Scrolling is ignored, but the slots are filled all the same: libwayland aborts when an event
// arrives for a null listener entry.
void onPointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void onPointerFrame(void*, wl_pointer*) {}
void onPointerAxisSource(void*, wl_pointer*, uint32_t) {}
void onPointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void onPointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void onPointerAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}

const wl_pointer_listener kPointerListener = {
    onPointerEnter,        onPointerLeave,       onPointerMotion,     onPointerButton,
    onPointerAxis,         onPointerFrame,       onPointerAxisSource, onPointerAxisStop,
    onPointerAxisDiscrete, onPointerAxisValue120};

void onKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  static_cast<WaylandSide*>(data)->keyboardKeymap(format, fd, size);
}

void onKeyboardEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array* keys) {
  std::vector<uint32_t> held;
  if (keys) {
    const uint32_t* codes = static_cast<const uint32_t*>(keys->data);
    // The array's size is in bytes, so 8 bytes are two keys. The codes are copied because the
    // array lasts only for this call.
    held.assign(codes, codes + keys->size / sizeof(uint32_t));
  }
  static_cast<WaylandSide*>(data)->keyboardEntered(surface, held);
}

void onKeyboardLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
  static_cast<WaylandSide*>(data)->keyboardLeft();
}

void onKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
  static_cast<WaylandSide*>(data)->keyboardKey(key, state);
}

void onModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                 uint32_t locked, uint32_t group) {
  static_cast<WaylandSide*>(data)->keyboardModifiers(depressed, latched, locked, group);
}

void onRepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay) {
  static_cast<WaylandSide*>(data)->keyboardRepeat(rate, delay);
}

const wl_keyboard_listener kKeyboardListener = {onKeymap, onKeyboardEnter, onKeyboardLeave,
                                                onKey,    onModifiers,     onRepeatInfo};

}  // namespace

void WaylandSide::watchSeat() {
  // The capabilities come as an event, so the pointer and keyboard are made in seatCapabilities()
  // and not here.
  wl_seat_add_listener(seat_, &kSeatListener, this);
}

// Each announcement is the seat's full set, not a change to it. Comparing it with the proxies we
// hold makes a device once when it appears and drops it when it goes; a repeated announcement
// changes nothing.
void WaylandSide::seatCapabilities(uint32_t capabilities) {
  const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  if (pointer && !pointer_) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer && pointer_) {
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    // No leave event can come through a destroyed pointer, so its plane is forgotten here.
    pointerPlane_ = nullptr;
  }
  if (keyboard && !keyboard_) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
  } else if (!keyboard && keyboard_) {
    wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
    // No release can arrive from this keyboard any more, and the timer would go on repeating its
    // last key.
    keys_.stopRepeat();
  }
}

// Turns a point on one surface into the window's coordinates, dropping the fraction. For a saver,
// with an output at x 1920 and the window's box starting at 0, a surface x of 100 becomes 100 +
// 1920 - 0 = 2020. Other windows use the surface's point as it is.
void WaylandSide::windowPoint(const Plane* plane, wl_fixed_t x, wl_fixed_t y, int* wx,
                              int* wy) const {
  *wx = wl_fixed_to_int(x);
  *wy = wl_fixed_to_int(y);
  // A saver's surfaces lie on the desktop where their outputs do.
  if (role_ == WindowRole::Saver && plane->output) {
    const Box at = plane->output->box();
    *wx += at.x - windowBox_.x;
    *wy += at.y - windowBox_.y;
  }
}

void WaylandSide::pointerEntered(uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  // Setting a cursor needs the serial of the latest enter, so it is kept for later calls of
  // applyCursor().
  pointerSerial_ = serial;
  pointerPlane_ = planeOf(surface);
  // The pointer's picture is undefined after each enter until the client sets one, so this comes
  // before the plane is looked at.
  applyCursor();
  if (!pointerPlane_) return;
  windowPoint(pointerPlane_, x, y, &pointerX_, &pointerY_);
  // Where the pointer is; the host measures moves from its first sighting.
  pointerKnown_ = true;
  queue({InputKind::PointerMove, pointerX_, pointerY_});
}

void WaylandSide::pointerLeft() {
  pointerPlane_ = nullptr;
}

void WaylandSide::pointerMoved(wl_fixed_t x, wl_fixed_t y) {
  if (!pointerPlane_) return;
  windowPoint(pointerPlane_, x, y, &pointerX_, &pointerY_);
  queue({InputKind::PointerMove, pointerX_, pointerY_});
}

void WaylandSide::pointerButton(uint32_t button, uint32_t state) {
  // Between a leave and the next enter there is no surface to measure from.
  if (!pointerPlane_) return;
  int number = 0;
  switch (button) {
    case BTN_LEFT:
      number = 1;
      break;
    case BTN_MIDDLE:
      number = 2;
      break;
    case BTN_RIGHT:
      number = 3;
      break;
    default:
      return;  // the side buttons are none of Windows' three
  }
  const InputKind kind =
      state == WL_POINTER_BUTTON_STATE_PRESSED ? InputKind::ButtonDown : InputKind::ButtonUp;
  // A button event carries no position, so the last one from an enter or a move is used.
  queue({kind, pointerX_, pointerY_, number});
}

// The descriptor is ours from here on: it is closed here for a format we can't read, and by load()
// otherwise. When load() fails, the earlier keymap stays in use.
void WaylandSide::keyboardKeymap(uint32_t format, int fd, uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    close(fd);
    return;
  }
  keys_.load(fd, size);
}

void WaylandSide::keyboardEntered(wl_surface* surface, const std::vector<uint32_t>& held) {
  // The enter event lists all the keys down at that moment, so the list replaces ours. They are
  // noted without a KeyDown, as they were pressed before the focus came.
  heldKeys_.clear();
  for (uint32_t key : held) notePressed(key);
  // A saver's surfaces take every key; only a window on the desktop comes
  // and goes with the focus.
  if (role_ != WindowRole::Saver && planeOf(surface) == main_) queue({InputKind::FocusIn});
}

void WaylandSide::notePressed(uint32_t key) {
  // A keyboard has only so many keys: more than that is a compositor
  // repeating itself, and the oldest is forgotten.
  if (std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end()) return;
  if (heldKeys_.size() >= kMostHeldKeys) heldKeys_.erase(heldKeys_.begin());
  heldKeys_.push_back(key);
}

void WaylandSide::keyboardLeft() {
  // The release will go to another client, so the repeat has to end here.
  keys_.stopRepeat();
  heldKeys_.clear();  // whoever has the keyboard now hears their end
  if (role_ != WindowRole::Saver) queue({InputKind::FocusOut});
}

// Reports a key with the symbol it has under the modifiers known so far. The A key, 30 in evdev,
// is looked up as 38. keys_ and the event use the xkb code, while heldKeys_ keeps the compositor's
// own, as the enter event lists them.
void WaylandSide::keyboardKey(uint32_t key, uint32_t state) {
  const uint32_t keycode = key + 8;  // xkb's codes are evdev's plus 8, as X's
  InputEvent event;
  event.keycode = keycode;
  event.keysym = keys_.symbolOf(keycode);
  if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
    event.kind = InputKind::KeyDown;
    // Only a press types something; the KeyUp event leaves the character unset.
    event.character = keys_.characterOf(keycode);
    keys_.keyPressed(keycode);
    notePressed(key);
  } else {
    event.kind = InputKind::KeyUp;
    keys_.keyReleased(keycode);
    // Does nothing for a key that was not noted, such as one dropped to make room.
    std::erase(heldKeys_, key);
  }
  queue(event);
}

void WaylandSide::keyboardModifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                                    uint32_t group) {
  keys_.setModifiers(depressed, latched, locked, group);
}

void WaylandSide::keyboardRepeat(int32_t rate, int32_t delay) {
  keys_.setRepeat(rate, delay);
}

// Turns the timer's expirations into KeyDown events with no KeyUp between them. Symbol and
// character are looked up afresh, so if Shift is let go while A repeats, the following events
// carry the small letter. keyPressed() is not called, as it would start the delay over.
void WaylandSide::readRepeat() {
  uint64_t times = 0;
  const uint32_t keycode = keys_.takeRepeat(&times);
  for (uint64_t i = 0; keycode && i < times; ++i) {
    InputEvent event;
    event.kind = InputKind::KeyDown;
    event.keycode = keycode;
    event.keysym = keys_.symbolOf(keycode);
    event.character = keys_.characterOf(keycode);
    queue(event);
  }
}

void WaylandSide::setCursor(const CursorPicture* picture) {
  if (!picture) {
    cursorShown_ = false;
    applyCursor();
    return;
  }
  if (!cursorSurface_) cursorSurface_ = wl_compositor_create_surface(compositor_);
  // The same picture is not drawn again; showing it after a hide needs only applyCursor().
  if (!(cursor_ == *picture) || !cursorCanvas_.ready()) {
    cursor_ = *picture;
    const int side = CursorPicture::kMaxSide;
    if (!cursorCanvas_.ready()) cursorCanvas_.allocate(shm_, side, side, 1, WL_SHM_FORMAT_ARGB8888);
    uint32_t* pixels = cursorCanvas_.pixels();
    if (!pixels) return;
    // The whole square is written, not just the picture's part, so nothing of a larger earlier
    // cursor remains around a smaller one.
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const bool inside = y < cursor_.height && x < cursor_.width;
        // The lowest bit is the leftmost column: x = 3 tests bit value 8.
        const uint32_t bit = 1u << x;
        uint32_t pixel = 0;  // transparent
        // The mask decides whether a pixel is there at all, and black then picks its colour. A set
        // mask bit with a clear black bit gives opaque white; a clear mask bit stays transparent
        // whatever black says.
        if (inside && (cursor_.mask[y] & bit)) {
          pixel = (cursor_.black[y] & bit) ? 0xFF000000u : 0xFFFFFFFFu;
        }
        pixels[y * side + x] = pixel;
      }
    }
    cursorCanvas_.commitAll(cursorSurface_);
  }
  cursorShown_ = true;
  applyCursor();
}

void WaylandSide::applyCursor() {
  // Before the first enter there is no serial to name, and pointerEntered() calls this again when
  // one comes.
  if (!pointer_ || !pointerSerial_) return;
  if (!cursorShown_ || !cursorSurface_) {
    // Windows on the desktop keep the compositor's until the module picks one.
    if (!cursorShown_) wl_pointer_set_cursor(pointer_, pointerSerial_, nullptr, 0, 0);
    return;
  }
  // The hot spot is kept inside the square that setCursor() draws.
  wl_pointer_set_cursor(pointer_, pointerSerial_, cursorSurface_,
                        std::clamp(cursor_.hotX, 0, CursorPicture::kMaxSide - 1),
                        std::clamp(cursor_.hotY, 0, CursorPicture::kMaxSide - 1));
}

}  // namespace host::wayland
