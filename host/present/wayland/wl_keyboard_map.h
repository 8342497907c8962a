// The keyboard as the compositor describes it: its keymap (handed over as
// a file in wl_keyboard.keymap), the modifiers' state, and key repeat at
// the rate wl_keyboard.repeat_info gives, timed by a timerfd so the repeat
// wakes whoever polls.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>

namespace host::wayland {

class KeyboardMap {
 public:
  KeyboardMap();
  ~KeyboardMap();
  KeyboardMap(const KeyboardMap&) = delete;
  KeyboardMap& operator=(const KeyboardMap&) = delete;

  // A keymap of the xkb text format in `fd` (`size` bytes); the file is
  // closed. False, and the old keymap kept, when it cannot be read.
  bool load(int fd, uint32_t size);
  bool loaded() const { return state_ != nullptr; }
  void setModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
  // Keycodes here are xkb's: the compositor's key + 8.
  uint32_t symbolOf(uint32_t keycode) const;
  uint32_t characterOf(uint32_t keycode) const;

  // Repeat: `rate` per second after `delayMs`; a rate of 0 repeats nothing.
  void setRepeat(int32_t rate, int32_t delayMs);
  void keyPressed(uint32_t keycode);
  void keyReleased(uint32_t keycode);
  void stopRepeat();
  // Readable when a repeat is due.
  int repeatDescriptor() const { return timer_; }
  // The key to repeat now and how many times (the timer's expirations), 0
  // for none.
  uint32_t takeRepeat(uint64_t* times);

 private:
  void arm(int firstMs, int everyMs);

  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  int timer_ = -1;
  int32_t rate_ = 25;
  int32_t delayMs_ = 600;
  uint32_t repeating_ = 0;
};

}  // namespace host::wayland
