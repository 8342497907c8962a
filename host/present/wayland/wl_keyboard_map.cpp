/*
 * Turns the compositor's keymap and modifier masks into symbols and characters, and times the
 * repeat of a held key. load() supplies the keymap and state that the lookups read; until one
 * succeeds they answer 0 and no key repeats. keyPressed() arms a timerfd, and takeRepeat() reads
 * it once the descriptor is readable. At most one key repeats at a time, held in repeating_, where
 * 0 means none.
 */
#include "host/present/wayland/wl_keyboard_map.h"

#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "host/present/common/keymap_replacement.h"

namespace host::wayland {

namespace {

// A keymap is a few tens of kilobytes; a larger one is no keymap.
constexpr uint32_t kLargestKeymap = 4u << 20;

}  // namespace

KeyboardMap::KeyboardMap() {
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
}

KeyboardMap::~KeyboardMap() {
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (context_) xkb_context_unref(context_);
  if (timer_ >= 0) close(timer_);
}

bool KeyboardMap::load(int fd, uint32_t size) {
  if (!context_ || size == 0 || size > kLargestKeymap) {
    close(fd);
    return false;
  }
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping outlives the descriptor, so the file can be closed before the text is read.
  close(fd);
  if (mapped == MAP_FAILED) return false;
  // The text ends at its zero, or at the end of the mapping.
  const char* text = static_cast<const char*>(mapped);
  const size_t length = std::find(text, text + size, '\0') - text;
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(context_, text, length, XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(mapped, size);
  if (!keymap) return false;
  if (!replaceKeymap(keymap, xkb_state_new(keymap), keymap_, state_)) return false;
  // The repeating keycode was chosen under the old keymap.
  stopRepeat();
  return true;
}

void KeyboardMap::setModifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                               uint32_t group) {
  if (state_) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

uint32_t KeyboardMap::symbolOf(uint32_t keycode) const {
  return state_ ? xkb_state_key_get_one_sym(state_, keycode) : 0;
}

uint32_t KeyboardMap::characterOf(uint32_t keycode) const {
  return state_ ? xkb_state_key_get_utf32(state_, keycode) : 0;
}

void KeyboardMap::setRepeat(int32_t rate, int32_t delayMs) {
  rate_ = std::clamp(rate, 0, 1000);
  delayMs_ = std::clamp(delayMs, 0, 10000);
  stopRepeat();
}

void KeyboardMap::keyPressed(uint32_t keycode) {
  if (!keymap_ || rate_ == 0 || !xkb_keymap_key_repeats(keymap_, keycode)) {
    stopRepeat();
    return;
  }
  repeating_ = keycode;
  // A rate of 25 gives 1000 / 25 = 40 ms between repeats. The delay is at least 1 ms because a
  // first expiry of zero would disarm the timer.
  arm(std::max(delayMs_, 1), std::max(1000 / rate_, 1));
}

void KeyboardMap::keyReleased(uint32_t keycode) {
  // Letting go of another key leaves the newest one repeating.
  if (keycode == repeating_) stopRepeat();
}

void KeyboardMap::stopRepeat() {
  repeating_ = 0;
  arm(0, 0);
}

void KeyboardMap::arm(int firstMs, int everyMs) {
  if (timer_ < 0) return;
  itimerspec when{};
  // 1500 ms becomes 1 s and 500000000 ns, since the nanoseconds must stay below a full second.
  when.it_value = {firstMs / 1000, (firstMs % 1000) * 1000000L};
  when.it_interval = {everyMs / 1000, (everyMs % 1000) * 1000000L};
  timerfd_settime(timer_, 0, &when, nullptr);
}

uint32_t KeyboardMap::takeRepeat(uint64_t* times) {
  *times = 0;
  uint64_t expired = 0;
  // The read returns the expirations since the last one and resets the count; being non-blocking,
  // it fails at once when there are none.
  if (timer_ < 0 || read(timer_, &expired, sizeof expired) != sizeof expired) return 0;
  if (!repeating_) return 0;
  // A sleeper that missed many is not flooded with them.
  *times = std::min<uint64_t>(expired, 4);
  return repeating_;
}

}  // namespace host::wayland
