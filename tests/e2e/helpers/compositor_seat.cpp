// The seat of the test compositor. Its script, one command a line, each
// answered "did COMMAND" once its events are sent (or "bad COMMAND"):
//   enter [KEY...]        the keyboard's focus to the first output's
//                         surface, KEYs held
//   leave                 the keyboard's focus taken away
//   press KEY | release KEY | type KEY (pressed and let go)
//   repeat RATE DELAY     wl_keyboard.repeat_info
//   pointer-enter X Y [OUTPUT]  the pointer over output OUTPUT's surface
//                         (0 for the first, the default), at X Y on it
//   pointer-move X Y      to X Y on the surface it is over
//   pointer-leave
//   snapshot FILE         the first output's picture now, as a PPM file
// KEY is an xkb keysym's name ("a", "space", "Return", "BackSpace").
// It also says "cursor hidden" or "cursor shown" as the client sets it.
#include "compositor_seat.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <vector>

namespace seat {

namespace {

constexpr int kMostOutputs = 4;

struct Seat {
  wl_resource* keyboard = nullptr;
  wl_resource* pointer = nullptr;
  wl_resource* surfaceOf[kMostOutputs] = {};
  wl_resource* keyboardFocus = nullptr;
  wl_resource* pointerFocus = nullptr;
  bool keyPressedOnce = false;
  uint32_t serial = 1;
  xkb_context* context = nullptr;
  xkb_keymap* keymap = nullptr;
  int pictureWidth = 0;
  int pictureHeight = 0;
  std::vector<uint32_t> picture;  // the first output's last, as 0xXXRRGGBB
  std::string script;             // read but not yet a whole line
};
Seat seat;

// The keyboard's surface, and the one snapshots are of.
wl_resource* target() {
  return seat.surfaceOf[0];
}

uint32_t nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The evdev code of the first key that gives `name` unshifted; -1 for none.
int evdevCodeOf(const std::string& name) {
  const xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
  if (wanted == XKB_KEY_NoSymbol || !seat.keymap) return -1;
  const xkb_keycode_t last = xkb_keymap_max_keycode(seat.keymap);
  for (xkb_keycode_t code = xkb_keymap_min_keycode(seat.keymap); code <= last; ++code) {
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(seat.keymap, code, 0, 0, &syms);
    if (count == 1 && syms[0] == wanted && code >= 8) return static_cast<int>(code - 8);
  }
  return -1;
}

void sendKeymap(wl_resource* keyboard) {
  char* text =
      seat.keymap ? xkb_keymap_get_as_string(seat.keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
  if (!text) return;
  const size_t size = std::strlen(text) + 1;
  const int fd = memfd_create("keymap", MFD_CLOEXEC);
  if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
    wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                            static_cast<uint32_t>(size));
  }
  if (fd >= 0) close(fd);
  std::free(text);
}

// ---- the keyboard's events
bool keyboardEnter(const std::vector<uint32_t>& held) {
  if (!seat.keyboard || !target()) return false;
  wl_array keys;
  wl_array_init(&keys);
  for (uint32_t key : held) {
    auto* slot = static_cast<uint32_t*>(wl_array_add(&keys, sizeof key));
    if (slot) *slot = key;
  }
  wl_keyboard_send_enter(seat.keyboard, seat.serial++, target(), &keys);
  wl_array_release(&keys);
  seat.keyboardFocus = target();
  return true;
}
bool keyboardLeave() {
  if (!seat.keyboard || !seat.keyboardFocus) return false;
  wl_keyboard_send_leave(seat.keyboard, seat.serial++, seat.keyboardFocus);
  seat.keyboardFocus = nullptr;
  return true;
}
bool key(int code, uint32_t state) {
  if (!seat.keyboard || !seat.keyboardFocus || code < 0) return false;
  wl_keyboard_send_key(seat.keyboard, seat.serial++, nowMs(), static_cast<uint32_t>(code), state);
  return true;
}

// ---- the pointer's events
void pointerFrame() {
  if (wl_resource_get_version(seat.pointer) >= WL_POINTER_FRAME_SINCE_VERSION) {
    wl_pointer_send_frame(seat.pointer);
  }
}
bool pointerEnter(int output, int x, int y) {
  if (output < 0 || output >= kMostOutputs) return false;
  wl_resource* surface = seat.surfaceOf[output];
  if (!seat.pointer || !surface) return false;
  wl_pointer_send_enter(seat.pointer, seat.serial++, surface, wl_fixed_from_int(x),
                        wl_fixed_from_int(y));
  pointerFrame();
  seat.pointerFocus = surface;
  return true;
}
bool pointerMove(int x, int y) {
  if (!seat.pointer || !seat.pointerFocus) return false;
  wl_pointer_send_motion(seat.pointer, nowMs(), wl_fixed_from_int(x), wl_fixed_from_int(y));
  pointerFrame();
  return true;
}
bool pointerLeave() {
  if (!seat.pointer || !seat.pointerFocus) return false;
  wl_pointer_send_leave(seat.pointer, seat.serial++, seat.pointerFocus);
  pointerFrame();
  seat.pointerFocus = nullptr;
  return true;
}

bool snapshot(const std::string& file) {
  if (seat.picture.empty() || file.empty()) return false;
  const std::string partial = file + ".part";
  FILE* out = std::fopen(partial.c_str(), "wb");
  if (!out) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", seat.pictureWidth, seat.pictureHeight);
  for (uint32_t pixel : seat.picture) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                  static_cast<unsigned char>(pixel >> 8),
                                  static_cast<unsigned char>(pixel)};
    std::fwrite(rgb, 1, 3, out);
  }
  // Whole or not at all: the test reads it as soon as it is there.
  const bool written = std::fclose(out) == 0;
  return written && std::rename(partial.c_str(), file.c_str()) == 0;
}

bool run(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "enter") {
    std::vector<uint32_t> held;
    for (std::string name; words >> name;) {
      const int code = evdevCodeOf(name);
      if (code < 0) return false;
      held.push_back(static_cast<uint32_t>(code));
    }
    return keyboardEnter(held);
  }
  if (command == "leave") return keyboardLeave();
  if (command == "press" || command == "release" || command == "type") {
    std::string name;
    words >> name;
    const int code = evdevCodeOf(name);
    if (command == "release") return key(code, WL_KEYBOARD_KEY_STATE_RELEASED);
    if (!key(code, WL_KEYBOARD_KEY_STATE_PRESSED)) return false;
    return command == "press" || key(code, WL_KEYBOARD_KEY_STATE_RELEASED);
  }
  if (command == "repeat") {
    int rate = -1, delay = -1;
    if (!(words >> rate >> delay) || !seat.keyboard ||
        wl_resource_get_version(seat.keyboard) < WL_KEYBOARD_REPEAT_INFO_SINCE_VERSION) {
      return false;
    }
    wl_keyboard_send_repeat_info(seat.keyboard, rate, delay);
    return true;
  }
  if (command == "pointer-enter" || command == "pointer-move") {
    int x = 0, y = 0, output = 0;
    if (!(words >> x >> y)) return false;
    if (command == "pointer-move") return pointerMove(x, y);
    if (!(words >> output) && !words.eof()) return false;
    return pointerEnter(output, x, y);
  }
  if (command == "pointer-leave") return pointerLeave();
  if (command == "snapshot") {
    std::string file;
    words >> file;
    return snapshot(file);
  }
  return false;
}

int onScript(int fd, uint32_t, void* source) {
  char chunk[512];
  const ssize_t got = read(fd, chunk, sizeof chunk);
  if (got <= 0) {
    // The script has ended; what it set up stays as it is.
    auto** held = static_cast<wl_event_source**>(source);
    if (*held) wl_event_source_remove(*held);
    *held = nullptr;
    return 0;
  }
  seat.script.append(chunk, static_cast<size_t>(got));
  for (size_t end; (end = seat.script.find('\n')) != std::string::npos;) {
    const std::string line = seat.script.substr(0, end);
    seat.script.erase(0, end + 1);
    if (line.empty()) continue;
    say((run(line) ? "did " : "bad ") + line);
  }
  return 0;
}

// ---- protocol objects
void keyboardRelease(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}
const struct wl_keyboard_interface kKeyboard = {keyboardRelease};
void keyboardGone(wl_resource* resource) {
  if (seat.keyboard == resource) {
    seat.keyboard = nullptr;
    seat.keyboardFocus = nullptr;
  }
}

void setCursor(wl_client*, wl_resource*, uint32_t, wl_resource* surface, int32_t, int32_t) {
  say(surface ? "cursor shown" : "cursor hidden");
}
void pointerRelease(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}
const struct wl_pointer_interface kPointer = {setCursor, pointerRelease};
void pointerGone(wl_resource* resource) {
  if (seat.pointer == resource) {
    seat.pointer = nullptr;
    seat.pointerFocus = nullptr;
  }
}

void seatPointer(wl_client* client, wl_resource* resource, uint32_t id) {
  wl_resource* pointer =
      wl_resource_create(client, &wl_pointer_interface, wl_resource_get_version(resource), id);
  wl_resource_set_implementation(pointer, &kPointer, nullptr, pointerGone);
  seat.pointer = pointer;
}
void seatKeyboard(wl_client* client, wl_resource* resource, uint32_t id) {
  wl_resource* keyboard =
      wl_resource_create(client, &wl_keyboard_interface, wl_resource_get_version(resource), id);
  wl_resource_set_implementation(keyboard, &kKeyboard, nullptr, keyboardGone);
  seat.keyboard = keyboard;
  sendKeymap(keyboard);
}
void seatTouch(wl_client*, wl_resource*, uint32_t) {}
void seatRelease(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}
const struct wl_seat_interface kSeat = {seatPointer, seatKeyboard, seatTouch, seatRelease};
void bindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
  wl_resource* r = wl_resource_create(client, &wl_seat_interface, version, id);
  wl_resource_set_implementation(r, &kSeat, nullptr, nullptr);
  wl_seat_send_capabilities(r, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
}

}  // namespace

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void create(wl_display* display) {
  seat.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_rule_names names{"evdev", "pc105", "us", "", ""};
  if (seat.context) {
    seat.keymap = xkb_keymap_new_from_names(seat.context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  }
  wl_global_create(display, &wl_seat_interface, 5, nullptr, bindSeat);
}

void setOutputSurface(int output, wl_resource* surface) {
  if (output >= 0 && output < kMostOutputs) seat.surfaceOf[output] = surface;
}

void notePicture(wl_resource* surface, wl_shm_buffer* picture) {
  if (surface != target() || !picture) return;
  const int width = wl_shm_buffer_get_width(picture);
  const int height = wl_shm_buffer_get_height(picture);
  const int stride = wl_shm_buffer_get_stride(picture) / 4;
  seat.pictureWidth = width;
  seat.pictureHeight = height;
  seat.picture.resize(static_cast<size_t>(width) * height);
  wl_shm_buffer_begin_access(picture);
  const auto* pixels = static_cast<const uint32_t*>(wl_shm_buffer_get_data(picture));
  for (int y = 0; y < height; ++y) {
    std::memcpy(&seat.picture[static_cast<size_t>(y) * width], pixels + y * stride,
                static_cast<size_t>(width) * 4);
  }
  wl_shm_buffer_end_access(picture);
}

void surfaceGone(wl_resource* surface) {
  for (wl_resource*& each : seat.surfaceOf) {
    if (each == surface) each = nullptr;
  }
  if (seat.keyboardFocus == surface) seat.keyboardFocus = nullptr;
  if (seat.pointerFocus == surface) seat.pointerFocus = nullptr;
}

void pressKeyOnce(wl_resource* surface) {
  if (!seat.keyboard || seat.keyPressedOnce) return;
  seat.keyPressedOnce = true;
  setOutputSurface(0, surface);
  keyboardEnter({});
  const int code = evdevCodeOf("a");
  key(code, WL_KEYBOARD_KEY_STATE_PRESSED);
  key(code, WL_KEYBOARD_KEY_STATE_RELEASED);
  say("key pressed");
}

void readScript(wl_display* display, int fd) {
  // The source is its own callback's data, to be removed at the end.
  static wl_event_source* source = nullptr;
  source = wl_event_loop_add_fd(wl_display_get_event_loop(display), fd, WL_EVENT_READABLE, onScript,
                                &source);
}

}  // namespace seat
