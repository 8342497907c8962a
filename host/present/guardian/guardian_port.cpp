/*
 * Serves the saver's display calls from the guardian's greeting and the link. receiveHello comes
 * first, since the window, monitors and pointer are all answered from what it stores. After that
 * show cuts the source into bands and sends them, and readEvents takes in input and repaints what
 * the display lost.
 */
#include "host/present/guardian/guardian_port.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "host/present/guardian/link_socket.h"

namespace host::guardian {

namespace {

constexpr int kCoordinateLimit = 32767;

}  // namespace

bool GuardianPort::receiveHello(int timeoutMs, std::string* error) {
  pollfd watched{link_, POLLIN, 0};
  // A timeout (0) and a failed poll (-1) end the same way.
  if (poll(&watched, 1, timeoutMs) <= 0) {
    *error = "no word from the guardian";
    return false;
  }
  LinkMessage message;
  const Received got = receiveMessage(link_, &message);
  const auto* hello = std::get_if<HelloMessage>(&message);
  if (got != Received::Message || !hello) {
    *error = "the guardian's first message is not its greeting";
    return false;
  }
  hello_ = *hello;
  return true;
}

// Relative to the saver's area, as the guardian subtracts the window's corner before it greets:
// 2000 on the desktop with the window at 1920 arrives as 80.
void GuardianPort::pointerPosition(int* x, int* y) {
  *x = hello_.pointerX;
  *y = hello_.pointerY;
}

bool GuardianPort::makeWindows(const x11::WindowPlan& plan, const std::string&,
                               std::string* error) {
  // The plan must match the greeted window exactly, position and size.
  if (plan.role == x11::WindowRole::Saver && plan.window == hello_.window) return true;
  *error = "the guardian's window does not fit this saver";
  return false;
}

void GuardianPort::show(const XRect& windowRect) {
  if (!source_.pixels) return;
  // Inside the window and inside the source.
  const int left = std::max({windowRect.x, 0, -source_.originX});
  const int top = std::max({windowRect.y, 0, -source_.originY});
  // Window column x shows source column x + originX: with originX -10 and a source 100 wide, left
  // is at least 10 and right at most 110.
  const int right = std::min(
      {windowRect.x + windowRect.width, hello_.window.width, source_.width - source_.originX});
  const int bottom = std::min(
      {windowRect.y + windowRect.height, hello_.window.height, source_.height - source_.originY});
  if (left >= right || top >= bottom) return;
  const int width = right - left;
  // At least one row, or the loop below would never advance.
  const int rowsPerBand = std::max(1, x11::kBandPixels / width);
  PixelsMessage band;
  for (int y = top; y < bottom; y += rowsPerBand) {
    // The last band may be shorter: 10 rows at 4 a band go as 4, 4 and 2.
    const int rows = std::min(rowsPerBand, bottom - y);
    band.rect = {left, y, width, rows};
    // Sized anew for each band, as a black one before it left the vector empty.
    band.pixels.resize(static_cast<size_t>(width) * rows);
    // Gathers the bits of every pixel in the band, so one test after the copy tells whether it is
    // all black; the top byte does not count.
    uint32_t any = 0;
    uint32_t* to = band.pixels.data();
    for (int row = 0; row < rows; ++row) {
      const uint32_t* from = source_.pixels +
                             static_cast<size_t>(y + row + source_.originY) * source_.pitch + left +
                             source_.originX;
      for (int x = 0; x < width; ++x) any |= (*to++ = from[x]);
    }
    // Black costs the guardian a clear, not a copy.
    if ((any & 0xFFFFFF) == 0) band.pixels.clear();
    // After a failed send the remaining bands are dropped.
    if (!sendMessage(link_, band)) return;
  }
}

void GuardianPort::setCursor(const CursorPicture* picture) {
  CursorMessage message;
  if (picture) {
    message.shown = true;
    message.picture = *picture;
    message.picture.hotX = std::clamp(picture->hotX, 0, CursorPicture::kMaxSide - 1);
    message.picture.hotY = std::clamp(picture->hotY, 0, CursorPicture::kMaxSide - 1);
  }
  sendMessage(link_, message);
}

void GuardianPort::warpPointer(int x, int y) {
  // Limited both ways: 40000 goes as 32767.
  sendMessage(link_, WarpMessage{std::clamp(x, -kCoordinateLimit, kCoordinateLimit),
                                 std::clamp(y, -kCoordinateLimit, kCoordinateLimit)});
}

// Drains the link until nothing waits. Once linkLost_ is set the loop no longer runs, so Closed is
// appended here only once.
void GuardianPort::readEvents(std::vector<InputEvent>* input) {
  while (!*linkLost_) {
    LinkMessage message;
    const Received got = receiveMessage(link_, &message);
    if (got == Received::Nothing) return;
    if (const auto* lost = std::get_if<ExposeMessage>(&message); lost && got == Received::Message) {
      show(lost->rect);
      continue;
    }
    const auto* event = got == Received::Message ? std::get_if<InputMessage>(&message) : nullptr;
    if (!event) {
      // The guardian is gone (or mad): the run is over.
      *linkLost_ = true;
      input->push_back({.kind = x11::InputKind::Closed});
      return;
    }
    const x11::InputKind kind = event->event.kind;
    // Keeps pointerPosition current without asking the guardian; other kinds of input leave the
    // position as it was.
    if (kind == x11::InputKind::PointerMove || kind == x11::InputKind::ButtonDown ||
        kind == x11::InputKind::ButtonUp) {
      hello_.pointerX = event->event.x;
      hello_.pointerY = event->event.y;
    }
    input->push_back(event->event);
  }
}

}  // namespace host::guardian
