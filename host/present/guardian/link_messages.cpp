/*
 * Turns link messages into rows of 32-bit words and back. Encoding writes the variant's index,
 * then std::visit picks the put overload that appends the fields; decoding chooses by that first
 * word how to rebuild the message through one WordReader. Writer and reader must keep the same
 * fields in the same order, since nothing in the row names a field. A failed read stays recorded
 * in the reader until the single check at the end of decodeMessage, so the take functions report
 * no errors themselves.
 */
#include "host/present/guardian/link_messages.h"

#include <type_traits>

#include "host/present/common/screen_scale.h"

namespace host::guardian {

namespace {

// A message's kind on the wire is its place in LinkMessage.
template <typename T, size_t I = 0>
constexpr int32_t kindOf() {
  // Counts up from 0 at compile time until the alternative is T: WarpMessage gives 5. A type
  // outside the variant does not compile, and reordering LinkMessage changes the numbers both ends
  // must agree on.
  if constexpr (std::is_same_v<T, std::variant_alternative_t<I, LinkMessage>>) {
    return static_cast<int32_t>(I);
  } else {
    return kindOf<T, I + 1>();
  }
}

// Words in, each checked as it is taken; one bad word spoils the message,
// and from then on nothing more is read: every word handed out lies in its
// range, so no count from a bad message is ever used.
class WordReader {
 public:
  WordReader(const int32_t* words, size_t count) : words_(words), count_(count) {}

  int32_t take(int32_t low, int32_t high) {
    // Running out of words fails like a bad word, so a short message is not read past its end.
    if (!ok_ || at_ >= count_) {
      ok_ = false;
      return low;
    }
    const int32_t word = words_[at_++];
    if (word < low || word > high) {
      ok_ = false;
      return low;
    }
    return word;
  }
  // Any bit pattern passes: 0xFFFFFFFF travels as -1 and comes back unchanged. After a failure
  // this hands out 0x80000000, the low bound, not zero.
  uint32_t takeBits() { return static_cast<uint32_t>(take(INT32_MIN, INT32_MAX)); }
  int coordinate() { return take(-kCoordinateLimit - 1, kCoordinateLimit); }
  int extent() { return take(0, kCoordinateLimit); }
  Box rect() {
    Box r;
    r.x = coordinate();
    r.y = coordinate();
    r.width = extent();
    r.height = extent();
    return r;
  }
  // A word in range that does not fit the others.
  void spoil() { ok_ = false; }
  bool ok() const { return ok_; }
  // All taken, every one in range, none left over.
  bool whole() const { return ok_ && at_ == count_; }

 private:
  const int32_t* words_;
  size_t count_;
  size_t at_ = 0;
  bool ok_ = true;
};

void putRect(std::vector<int32_t>& words, const Box& r) {
  words.insert(words.end(), {r.x, r.y, r.width, r.height});
}

int32_t bitsOf(uint32_t value) {
  return static_cast<int32_t>(value);
}

// Eight words for window, pointer and monitor count, then six for each monitor: with two monitors,
// 20 words follow the kind. The count must precede the monitors because takeHello bounds its loop
// by it.
void put(std::vector<int32_t>& words, const HelloMessage& m) {
  putRect(words, m.window);
  words.insert(words.end(),
               {m.pointerX, m.pointerY, m.pointerKnown, static_cast<int32_t>(m.monitors.size())});
  for (const Monitor& monitor : m.monitors) {
    putRect(words, monitor.box);
    words.insert(words.end(), {monitor.primary, monitor.density});
  }
}

void put(std::vector<int32_t>& words, const InputMessage& m) {
  const InputEvent& e = m.event;
  words.insert(words.end(), {static_cast<int32_t>(e.kind), e.x, e.y, e.button, bitsOf(e.keysym),
                             bitsOf(e.keycode), bitsOf(e.character)});
}

void put(std::vector<int32_t>& words, const ExposeMessage& m) {
  putRect(words, m.rect);
}

void put(std::vector<int32_t>& words, const PixelsMessage& m) {
  // Built by the same function sendPixels uses, so both ways of sending give the same words.
  // encodeMessage has already written the kind.
  const std::array<int32_t, 6> header = pixelsHeader(m.rect, static_cast<int32_t>(m.pixels.size()));
  words.insert(words.end(), header.begin() + 1, header.end());  // after the kind
  for (uint32_t pixel : m.pixels) words.push_back(bitsOf(pixel));
}

void put(std::vector<int32_t>& words, const CursorMessage& m) {
  const CursorPicture& p = m.picture;
  words.insert(words.end(), {m.shown ? 1 : 0, p.width, p.height, p.hotX, p.hotY});
  // Every row goes out whatever the picture's height, so a cursor message has a fixed length and
  // takeCursor needs no row count.
  for (int row = 0; row < CursorPicture::kMaxSide; ++row) {
    words.insert(words.end(), {bitsOf(p.black[row]), bitsOf(p.mask[row])});
  }
}

void put(std::vector<int32_t>& words, const WarpMessage& m) {
  words.insert(words.end(), {m.x, m.y});
}

void put(std::vector<int32_t>& words, const ExitMessage& m) {
  words.push_back(m.code);
}

void put(std::vector<int32_t>&, const AliveMessage&) {}
void put(std::vector<int32_t>&, const BellMessage&) {}

HelloMessage takeHello(WordReader& in) {
  HelloMessage m;
  m.window = in.rect();
  m.pointerX = in.coordinate();
  m.pointerY = in.coordinate();
  m.pointerKnown = in.take(0, 1);
  const int monitors = in.take(1, kMaxMonitors);
  // A bad word ends the loop early. The half-read monitor is still added, but decodeMessage then
  // drops the whole message.
  for (int i = 0; in.ok() && i < monitors; ++i) {
    Monitor monitor;
    monitor.box = in.rect();
    monitor.primary = in.take(0, 1);
    monitor.density = in.take(1, kMaxScale);
    m.monitors.push_back(monitor);
  }
  return m;
}

InputMessage takeInput(WordReader& in) {
  InputMessage m;
  InputEvent& e = m.event;
  e.kind =
      static_cast<display::InputKind>(in.take(static_cast<int32_t>(display::InputKind::KeyDown),
                                              static_cast<int32_t>(display::InputKind::Closed)));
  e.x = in.coordinate();
  e.y = in.coordinate();
  e.button = in.take(0, 255);
  e.keysym = in.takeBits();
  e.keycode = static_cast<uint32_t>(in.take(0, 255));
  e.character = static_cast<uint32_t>(in.take(0, 0x10FFFF));
  return m;
}

PixelsMessage takePixels(WordReader& in) {
  PixelsMessage m;
  m.rect = in.rect();
  const int64_t area = int64_t{m.rect.width} * m.rect.height;
  // Not empty, and either black (any size) or every pixel of one band.
  if (area < 1) in.spoil();
  // A 4 by 3 rectangle may come with 0 or 12 pixels, no other count. One larger than kBandPixels
  // can only be black. If the reader is already spoiled, take gives 0 and no pixel is read.
  const int32_t count = in.take(0, display::kBandPixels);
  if (count != 0 && count != area) in.spoil();
  if (in.ok() && count > 0) m.pixels.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; in.ok() && i < count; ++i) m.pixels.push_back(in.takeBits());
  return m;
}

CursorMessage takeCursor(WordReader& in) {
  CursorMessage m;
  CursorPicture& p = m.picture;
  m.shown = in.take(0, 1) == 1;
  p.width = in.take(0, CursorPicture::kMaxSide);
  p.height = in.take(0, CursorPicture::kMaxSide);
  p.hotX = in.take(0, CursorPicture::kMaxSide - 1);
  p.hotY = in.take(0, CursorPicture::kMaxSide - 1);
  for (int row = 0; in.ok() && row < CursorPicture::kMaxSide; ++row) {
    p.black[row] = in.takeBits();
    p.mask[row] = in.takeBits();
  }
  return m;
}

}  // namespace

// Must agree with the range test in decodeMessage: a new kind sent by the guardian has to be added
// in both.
LinkEnd senderOf(const LinkMessage& message) {
  return std::holds_alternative<HelloMessage>(message) ||
                 std::holds_alternative<InputMessage>(message) ||
                 std::holds_alternative<ExposeMessage>(message)
             ? LinkEnd::Guardian
             : LinkEnd::Child;
}

std::vector<int32_t> encodeMessage(const LinkMessage& message) {
  std::vector<int32_t> words{static_cast<int32_t>(message.index())};
  std::visit([&](const auto& m) { put(words, m); }, message);
  return words;
}

std::array<int32_t, 6> pixelsHeader(const Box& rect, int32_t count) {
  return {kindOf<PixelsMessage>(), rect.x, rect.y, rect.width, rect.height, count};
}

std::optional<LinkMessage> decodeMessage(LinkEnd from, const int32_t* words, size_t count) {
  if (count == 0) return std::nullopt;
  WordReader in(words + 1, count - 1);
  LinkMessage message;
  // The kind first: a kind the sender never sends is not read at all.
  static_assert(
      kindOf<HelloMessage>() == 0 && kindOf<InputMessage>() == 1 && kindOf<ExposeMessage>() == 2,
      "the guardian's kinds come first");
  // The kind is still unchecked here. From the child, 1 is refused by the comparison below, while
  // -1 or 9 counts as not the guardian's, passes it and ends in the default case.
  const bool guardians = words[0] >= kindOf<HelloMessage>() && words[0] <= kindOf<ExposeMessage>();
  if (guardians != (from == LinkEnd::Guardian)) return std::nullopt;
  switch (words[0]) {
    case kindOf<HelloMessage>():
      message = takeHello(in);
      break;
    case kindOf<InputMessage>():
      message = takeInput(in);
      break;
    case kindOf<ExposeMessage>():
      message = ExposeMessage{in.rect()};
      break;
    case kindOf<PixelsMessage>():
      message = takePixels(in);
      break;
    case kindOf<CursorMessage>():
      message = takeCursor(in);
      break;
    case kindOf<WarpMessage>(): {
      WarpMessage warp;
      warp.x = in.coordinate();
      warp.y = in.coordinate();
      message = warp;
      break;
    }
    case kindOf<ExitMessage>():
      message = ExitMessage{in.take(0, 255)};
      break;
    case kindOf<AliveMessage>():
      message = AliveMessage{};
      break;
    case kindOf<BellMessage>():
      message = BellMessage{};
      break;
    default:
      return std::nullopt;
  }
  // Catches words left over as well as failed reads: an AliveMessage with one word after its kind
  // is refused.
  if (!in.whole()) return std::nullopt;
  return message;
}

}  // namespace host::guardian
