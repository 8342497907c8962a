/*
 * Acts as a display port by trading messages with the guardian over one socket. The greeting must
 * be received first, because the pointer position, the window check and the picture's size are all
 * answered from the stored copy. Sends note the time, so that a quiet link can be kept alive, and
 * reading is where the loss of the link is noticed and passed on.
 */
#include "host/present/guardian/child/guardian_port.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "host/present/display/pixel_bands.h"
#include "host/present/guardian/link_socket.h"

namespace host::guardian {

bool GuardianPort::receiveHello(int timeoutMs, std::string* error) {
  pollfd watched{link_, POLLIN, 0};
  // Zero is a timeout and a negative result a failed poll; both count as silence.
  if (poll(&watched, 1, timeoutMs) <= 0) {
    *error = "no word from the guardian";
    return false;
  }
  LinkMessage message;
  const Received got = receiveMessage(link_, LinkEnd::Guardian, &message);
  const auto* hello = std::get_if<HelloMessage>(&message);
  if (got != Received::Message || !hello) {
    *error = "the guardian's first message is not its greeting";
    return false;
  }
  hello_ = *hello;
  return true;
}

void GuardianPort::pointerPosition(int* x, int* y) {
  *x = hello_.pointerX;
  *y = hello_.pointerY;
}

bool GuardianPort::makeWindows(const display::WindowPlan& plan, const std::string&,
                               std::string* error) {
  // No window is made here: the plan is accepted only if it matches the one the guardian
  // announced.
  if (plan.role == display::WindowRole::Saver && plan.window == hello_.window) return true;
  *error = "the guardian's window does not fit this saver";
  return false;
}

// Cuts the rectangle into bands and sends each as its own message. After a failed send the
// remaining bands are still visited but not sent.
void GuardianPort::show(const Box& windowRect) {
  bool sent = true;
  bool any = false;
  display::forEachBand(source_, windowRect, hello_.window.width, hello_.window.height, &band_,
                       [&](const Box& rect, const uint32_t* pixels) {
                         // Nothing more once the guardian is gone.
                         if (sent) sent = sendPixels(link_, rect, pixels);
                         any = true;
                       });
  if (any) spoke_ = std::chrono::steady_clock::now();
}

void GuardianPort::setCursor(const CursorPicture* picture) {
  CursorMessage message;
  if (picture) {
    message.shown = true;
    message.picture = *picture;
    // The hot spot is kept within 0 to kMaxSide - 1, whatever the caller's picture says.
    message.picture.hotX = std::clamp(picture->hotX, 0, CursorPicture::kMaxSide - 1);
    message.picture.hotY = std::clamp(picture->hotY, 0, CursorPicture::kMaxSide - 1);
  }
  send(message);
}

void GuardianPort::warpPointer(int x, int y) {
  send(WarpMessage{std::clamp(x, -kCoordinateLimit, kCoordinateLimit),
                   std::clamp(y, -kCoordinateLimit, kCoordinateLimit)});
}

bool GuardianPort::send(const LinkMessage& message) {
  spoke_ = std::chrono::steady_clock::now();
  return sendMessage(link_, message);
}

void GuardianPort::flush() {
  // Pixels, cursor changes and warps all reset this clock, so the extra message goes out only
  // after a silence of kAliveEveryMs.
  if (std::chrono::steady_clock::now() - spoke_ >= std::chrono::milliseconds(kAliveEveryMs)) {
    send(AliveMessage{});
  }
}

void GuardianPort::readEvents(std::vector<InputEvent>* input) {
  // Once the link is lost nothing more is read, so later calls add no second Closed event.
  while (!*linkLost_) {
    LinkMessage message;
    const Received got = receiveMessage(link_, LinkEnd::Guardian, &message);
    if (got == Received::Nothing) return;
    // Answered from the current source picture at once; the caller never sees it as input.
    if (const auto* lost = std::get_if<ExposeMessage>(&message); lost && got == Received::Message) {
      show(lost->rect);
      continue;
    }
    const auto* event = got == Received::Message ? std::get_if<InputMessage>(&message) : nullptr;
    if (!event) {
      // The guardian is gone (or mad): the run is over.
      *linkLost_ = true;
      // The caller learns of the end through the ordinary input queue, while the shared flag tells
      // the owner of the link.
      input->push_back({.kind = display::InputKind::Closed});
      return;
    }
    const display::InputKind kind = event->event.kind;
    if (kind == display::InputKind::PointerMove || kind == display::InputKind::ButtonDown ||
        kind == display::InputKind::ButtonUp) {
      // Keeps the stored greeting current, so pointerPosition answers without asking the guardian.
      hello_.pointerX = event->event.x;
      hello_.pointerY = event->event.y;
      hello_.pointerKnown = 1;
    }
    input->push_back(event->event);
  }
}

}  // namespace host::guardian
