// What the guardian and its child say to each other: one message a packet,
// as a row of 32-bit words, the first naming the kind. The guardian sends
// the windows it holds and the input it decodes; the child sends what its
// screen shows. Decoding checks every field's range, so a child that
// sends nonsense is caught, not believed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "host/present/display/display_link.h"

namespace host::guardian {

using display::CursorPicture;
using display::InputEvent;
using display::Monitor;

inline constexpr int kMaxMonitors = 16;
// X's coordinates are 16-bit: no field of a message lies outside them.
inline constexpr int32_t kCoordinateLimit = 32767;
// The longest packet either side sends, in bytes: a band of pixels with
// its kind, rectangle and count.
inline constexpr size_t kMaxPacketBytes = (6 + display::kBandPixels) * sizeof(int32_t);

// Guardian to child, first and once: the saver's window (root
// coordinates), every monitor, and the pointer in the window (unless the
// display cannot tell where it is before it moves).
struct HelloMessage {
  Box window;
  int pointerX = 0;
  int pointerY = 0;
  std::vector<Monitor> monitors;
  int pointerKnown = 1;
  friend bool operator==(const HelloMessage&, const HelloMessage&) = default;
};

// Guardian to child: input, decoded.
struct InputMessage {
  InputEvent event;
  friend bool operator==(const InputMessage&, const InputMessage&) = default;
};

// Guardian to child: the server lost this part of the window (window
// coordinates); it shows black until the child sends it again.
struct ExposeMessage {
  Box rect;
  friend bool operator==(const ExposeMessage&, const ExposeMessage&) = default;
};

// Child to guardian: this part of the window (window coordinates) shows
// these 0x00RRGGBB pixels, row after row, at most display::kBandPixels of
// them; no pixels at all: it is black, however large.
struct PixelsMessage {
  Box rect;
  std::vector<uint32_t> pixels;
  friend bool operator==(const PixelsMessage&, const PixelsMessage&) = default;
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

// Child to guardian, at least once a second: it still runs. A child that
// says nothing for kSilenceLimitMs is taken to hang and is replaced.
struct AliveMessage {
  friend bool operator==(const AliveMessage&, const AliveMessage&) = default;
};
inline constexpr int kAliveEveryMs = 1000;
inline constexpr int kSilenceLimitMs = 6000;

// Child to guardian: the warning sound (a field refused a keystroke).
struct BellMessage {
  friend bool operator==(const BellMessage&, const BellMessage&) = default;
};

using LinkMessage =
    std::variant<HelloMessage, InputMessage, ExposeMessage, PixelsMessage, CursorMessage,
                 WarpMessage, ExitMessage, AliveMessage, BellMessage>;

// Which end sends a kind: a message of the other end's kinds is nonsense.
enum class LinkEnd { Guardian, Child };
LinkEnd senderOf(const LinkMessage& message);

std::vector<int32_t> encodeMessage(const LinkMessage& message);
// The words of a PixelsMessage before its `count` pixels, as encodeMessage
// writes them: pixels can then be sent from where they are.
std::array<int32_t, 6> pixelsHeader(const Box& rect, int32_t count);
// Nothing when the words are not one whole message of a kind `from` sends,
// with every field in range. Each count is checked before anything is made
// from it, and the reading stops at the first field out of range.
std::optional<LinkMessage> decodeMessage(LinkEnd from, const int32_t* words, size_t count);

}  // namespace host::guardian
