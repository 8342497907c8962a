#include "host/present/guardian/guardian_port.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "host/present/guardian/link_socket.h"

namespace host::guardian {

namespace {

constexpr int kCoordinateLimit = 32767;

bool fitsCoordinate(int value) {
  return value >= -kCoordinateLimit - 1 && value <= kCoordinateLimit;
}

}  // namespace

bool GuardianPort::receiveHello(int timeoutMs, std::string* error) {
  pollfd watched{link_, POLLIN, 0};
  if (poll(&watched, 1, timeoutMs) <= 0) {
    *error = "no word from the guardian";
    return false;
  }
  LinkMessage message;
  int passed = -1;
  const Received got = receiveMessage(link_, &message, &passed);
  if (passed >= 0) close(passed);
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

bool GuardianPort::makeWindows(const x11::WindowPlan& plan, const std::string&,
                               std::string* error) {
  if (plan.role == x11::WindowRole::Saver && plan.window == hello_.window) return true;
  *error = "the guardian's window does not fit this saver";
  return false;
}

bool GuardianPort::allocatePixels(x11::SparsePixels* pixels, int width, int height) {
  int id = 0;
  while (id < kMaxRegions && regions_[id] && regions_[id] != pixels) ++id;
  if (id == kMaxRegions || width > kCoordinateLimit || height > kCoordinateLimit) return false;
  // The pixels stay private to this process, sparse as on one process;
  // the guardian reads the mirror.
  if (!pixels->allocate(width, height)) return false;
  if (!mirrors_[id].create(static_cast<size_t>(width) * height)) {
    pixels->release();
    return false;
  }
  regions_[id] = pixels;
  if (source_.region == id) source_ = {};
  sendMessage(link_, RegionMessage{id, width, height}, mirrors_[id].descriptor());
  return true;
}

void GuardianPort::setSource(const x11::PixelSource& source) {
  SourceMessage message;
  const bool fits = source.width <= kCoordinateLimit && source.height <= kCoordinateLimit &&
                    source.pitch >= 0 && source.pitch <= 2 * kCoordinateLimit &&
                    fitsCoordinate(source.originX) && fitsCoordinate(source.originY);
  for (int id = 0; id < kMaxRegions && fits && source.pixels; ++id) {
    const x11::SparsePixels* region = regions_[id];
    if (!region || !region->pixels()) continue;
    const uint32_t* first = region->pixels();
    const uint32_t* end = first + static_cast<size_t>(region->width()) * region->height();
    if (source.pixels < first || source.pixels >= end) continue;
    message.region = id;
    message.offset = source.pixels - first;
    message.width = source.width;
    message.height = source.height;
    message.pitch = source.pitch;
    message.originX = source.originX;
    message.originY = source.originY;
  }
  // Pixels the guardian cannot read show as black.
  source_ = message;
  sendMessage(link_, message);
}

void GuardianPort::mirror(int left, int top, int right, int bottom) {
  if (source_.region < 0 || !regions_[source_.region]) return;
  const x11::SparsePixels& region = *regions_[source_.region];
  const uint32_t* pixels = region.pixels();
  const int64_t regionPixels = int64_t{region.width()} * region.height();
  for (int y = top; y < bottom; ++y) {
    const int64_t sourceY = int64_t{y} + source_.originY;
    if (sourceY < 0 || sourceY >= source_.height) continue;
    const int64_t first = std::max<int64_t>(int64_t{left} + source_.originX, 0);
    const int64_t end = std::min<int64_t>(int64_t{right} + source_.originX, source_.width);
    if (first >= end) continue;
    const int64_t pixel = source_.offset + sourceY * source_.pitch + first;
    if (pixel + (end - first) > regionPixels) continue;
    mirrors_[source_.region].copy(pixels + pixel, static_cast<size_t>(pixel),
                                  static_cast<size_t>(end - first));
  }
}

void GuardianPort::show(const XRect& windowRect) {
  const int left = std::max(windowRect.x, 0);
  const int top = std::max(windowRect.y, 0);
  const int right = std::min(windowRect.x + windowRect.width, hello_.window.width);
  const int bottom = std::min(windowRect.y + windowRect.height, hello_.window.height);
  if (left < right && top < bottom) {
    mirror(left, top, right, bottom);
    sendMessage(link_, ShowMessage{{left, top, right - left, bottom - top}});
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
  sendMessage(link_, WarpMessage{std::clamp(x, -kCoordinateLimit, kCoordinateLimit),
                                 std::clamp(y, -kCoordinateLimit, kCoordinateLimit)});
}

void GuardianPort::readEvents(std::vector<InputEvent>* input) {
  while (!*linkLost_) {
    LinkMessage message;
    int passed = -1;
    const Received got = receiveMessage(link_, &message, &passed);
    if (passed >= 0) close(passed);
    if (got == Received::Nothing) return;
    const auto* event = got == Received::Message ? std::get_if<InputMessage>(&message) : nullptr;
    if (!event) {
      // The guardian is gone (or mad): the run is over.
      *linkLost_ = true;
      input->push_back({.kind = x11::InputKind::Closed});
      return;
    }
    const x11::InputKind kind = event->event.kind;
    if (kind == x11::InputKind::PointerMove || kind == x11::InputKind::ButtonDown ||
        kind == x11::InputKind::ButtonUp) {
      hello_.pointerX = event->event.x;
      hello_.pointerY = event->event.y;
    }
    input->push_back(event->event);
  }
}

}  // namespace host::guardian
