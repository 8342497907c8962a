// What passes between a display side (X's or Wayland's: the connection,
// windows or surfaces, grabs or the lock, pixels on the screen) and the host
// side (clock, screen memory, USER's input): plain records of integers, so
// the two can live in separate processes with a socket between them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/seam/box.h"

namespace host::display {

// A monitor of the desktop: on X as RandR or Xinerama describes it, on
// Wayland an output in logical pixels.
struct Monitor {
  Box box;
  int primary = 0;  // 1: RandR's primary monitor
  // The whole factor its density asks the picture to be magnified by
  // (Xft.dpi, else its physical size; 1 to kMaxScale).
  int density = 1;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The windows a display side makes, asked for once.
enum class WindowRole : int32_t {
  // Covers every monitor, kept above everything (on X override-redirect,
  // on Wayland the lock's surfaces), input held before anything shows;
  // `window` is the module's monitor, every other monitor gets a black
  // cover window.
  Saver = 0,
  // An ordinary window the window manager frames (and the user resizes).
  Windowed = 1,
  // A bare window that moves and resizes as the host's dialogs do; shown
  // only once placed.
  FollowWindows = 2,
  // Hack mode: a window someone else made (a screen-saver daemon's or a
  // locker's), only drawn in: its owner takes the input and ends it.
  Foreign = 3,
};

// Pixels put on the screen in one request (and sent across in one
// packet): small enough for any server's request limit and for a staging
// buffer that costs nothing worth counting.
inline constexpr int kBandPixels = 16384;

struct WindowPlan {
  WindowRole role = WindowRole::Windowed;
  Box window;  // root coordinates
  int processId = 0;
};

enum class GrabOutcome : int32_t { Held = 0, KeyboardRefused = 1, PointerRefused = 2 };
// How long a saver waits for another client to let go of the input.
inline constexpr int kGrabPatienceMs = 2000;

// Input, decoded: positions in the window's coordinates (the saver's
// window, whatever window the pointer is over), keys as the keyboard's own
// symbol and character.
enum class InputKind : int32_t {
  KeyDown = 0,
  KeyUp = 1,
  PointerMove = 2,
  ButtonDown = 3,
  ButtonUp = 4,
  FocusIn = 5,
  FocusOut = 6,
  Resized = 7,  // the window got a new size (x, y: width, height)
  Closed = 8,   // the window manager's close, or the connection is gone
};

struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  int x = 0;
  int y = 0;
  int button = 0;          // 1 left, 2 middle, 3 right
  uint32_t keysym = 0;     // the key's symbol in the current layout
  uint32_t keycode = 0;    // the key's position (X's and xkb's: evdev code + 8)
  uint32_t character = 0;  // the Unicode character it types, 0 for none
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Where the pixels the window shows live: window pixel (wx, wy) is source
// pixel (wx / magnify + originX, wy / magnify + originY), 0x00RRGGBB, rows
// `pitch` pixels apart: each source pixel a square of magnify by magnify.
// Memory of the host side (the guardian shows what it is sent of it).
struct PixelSource {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  int originX = 0;
  int originY = 0;
  // When set: true for a span of `pixels` known to be black without reading
  // it (GDI's pages handed back to the system).
  bool (*knownBlack)(const uint32_t* from, size_t count) = nullptr;
  int magnify = 1;
};

// A cursor picture of at most 32x32: bit x of row y (1u << x) in `mask`
// shows the pixel, black where `black` has it too, else white.
struct CursorPicture {
  static constexpr int kMaxSide = 32;
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  uint32_t black[kMaxSide] = {};
  uint32_t mask[kMaxSide] = {};
  friend bool operator==(const CursorPicture&, const CursorPicture&) = default;
};

}  // namespace host::display
