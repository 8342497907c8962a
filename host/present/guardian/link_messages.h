// What the guardian and its child say to each other: one message a packet,
// as a row of 32-bit words, the first naming the kind. The guardian sends
// the windows it holds and the input it decodes; the child sends what its
// screen shows. Decoding checks every field's range, so a child that
// sends nonsense is caught, not believed.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "host/present/x11/x_link.h"

namespace host::guardian {

using x11::CursorPicture;
using x11::InputEvent;
using x11::XMonitor;
using x11::XRect;

// Pixel regions a child may share at once (the screen and a scaled copy).
inline constexpr int kMaxRegions = 4;
inline constexpr int kMaxMonitors = 16;
// The longest packet either side sends, in bytes.
inline constexpr size_t kMaxPacketBytes = 512;

// Guardian to child, first and once: the saver's window (root
// coordinates), every monitor, and the pointer in the window.
struct HelloMessage {
  XRect window;
  int pointerX = 0;
  int pointerY = 0;
  std::vector<XMonitor> monitors;
  friend bool operator==(const HelloMessage&, const HelloMessage&) = default;
};

// Guardian to child: input, decoded.
struct InputMessage {
  InputEvent event;
  friend bool operator==(const InputMessage&, const InputMessage&) = default;
};

// Child to guardian: pixels of this size, 0x00RRGGBB rows of `width`, in
// the shared memory whose descriptor rides along with the packet.
struct RegionMessage {
  int id = 0;  // 0 to kMaxRegions - 1; a new region under an id replaces the old
  int width = 0;
  int height = 0;
  friend bool operator==(const RegionMessage&, const RegionMessage&) = default;
};

// Child to guardian: where the window's pixels are from now on, as an
// x11::PixelSource whose first pixel is `offset` pixels into the region.
struct SourceMessage {
  int region = -1;  // -1: none, the window shows black
  int64_t offset = 0;
  int width = 0;
  int height = 0;
  int pitch = 0;
  int originX = 0;
  int originY = 0;
  friend bool operator==(const SourceMessage&, const SourceMessage&) = default;
};

// Child to guardian: this part of the window (window coordinates) changed.
struct ShowMessage {
  XRect rect;
  friend bool operator==(const ShowMessage&, const ShowMessage&) = default;
};

struct CursorMessage {
  bool shown = false;  // false: the pointer is hidden
  CursorPicture picture;
  friend bool operator==(const CursorMessage&, const CursorMessage&) = default;
};

// Child to guardian: move the pointer there (window coordinates).
struct WarpMessage {
  int x = 0;
  int y = 0;
  friend bool operator==(const WarpMessage&, const WarpMessage&) = default;
};

// Child to guardian, last: the module ended with this code; the guardian
// ends with it too.
struct ExitMessage {
  int code = 0;
  friend bool operator==(const ExitMessage&, const ExitMessage&) = default;
};

using LinkMessage = std::variant<HelloMessage, InputMessage, RegionMessage, SourceMessage,
                                 ShowMessage, CursorMessage, WarpMessage, ExitMessage>;

std::vector<int32_t> encodeMessage(const LinkMessage& message);
// Nothing when the words are not one whole message with every field in range.
std::optional<LinkMessage> decodeMessage(const int32_t* words, size_t count);

}  // namespace host::guardian
