// The link's messages: each kind survives its trip whole, and words that
// are not one whole message in range are refused, not half-believed.
#include "host/present/guardian/link_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "host/present/common/screen_scale.h"

namespace host::guardian {
namespace {

CursorPicture arrow() {
  CursorPicture picture;
  picture.width = 12;
  picture.height = 19;
  picture.hotX = 1;
  // Below the 19 rows of the picture, yet the round trip expects it back: the hot spot isn't held
  // to the picture's own height. A hot x of 32 is refused further down.
  picture.hotY = 31;
  picture.black[0] = 0x80000001u;  // the top bit must survive as a bit
  // The last of the 19 rows, with all 32 bits set; as an int32_t word it is -1 and must come back
  // as the same bits.
  picture.mask[18] = 0xFFFFFFFFu;
  return picture;
}

// The keycode and the character are the largest that pass: 256 and 0x110000 are refused in the
// out-of-range test. The negative x shows that a position may lie left of the origin.
InputEvent key() {
  InputEvent event;
  event.kind = display::InputKind::KeyDown;
  event.x = -5;
  event.y = 32767;
  event.keysym = 0xFFFFFF;
  event.keycode = 255;
  event.character = 0x10FFFF;
  return event;
}

struct RoundTrip {
  const char* name;
  LinkMessage message;
};

TEST(LinkMessages, EveryKindComesBackAsItWasSent) {
  HelloMessage hello;
  hello.window = {1920, -1080, 1280, 1024};
  hello.pointerX = 640;
  hello.pointerY = -1;
  hello.monitors = {{{1920, 0, 1280, 1024}, 1, 2}, {{0, 0, 1920, 1080}, 0, 1}};
  HelloMessage mostMonitors = hello;
  // Replaces the two monitors with as many as a greeting may carry. None of them is primary, and
  // the message must still be accepted.
  mostMonitors.monitors.assign(kMaxMonitors, {{0, 0, 1, 1}, 0});
  HelloMessage pointerUnknown = hello;
  pointerUnknown.pointerKnown = 0;
  // The band starts at 32640, so its last column, 32640 + 127, is 32767. Its 128 * 128 = 16384
  // pixels take 65536 bytes at one word each, before the kind, the rectangle and the count, which
  // makes it the case that presses hardest on the packet limit below.
  PixelsMessage band{{32767 - 127, 0, 128, 128}, std::vector<uint32_t>(128 * 128, 0xFFFFFFFFu)};
  band.pixels[5] = 0x00C0FFEE;
  const RoundTrip cases[] = {
      {"hello", hello},
      {"hello with the most monitors", mostMonitors},
      {"hello before the pointer is known", pointerUnknown},
      {"a key", InputMessage{key()}},
      {"the most pixels a band has, every bit of them kept", band},
      {"a black part larger than a band", PixelsMessage{{0, 0, 32767, 32767}, {}}},
      {"a part lost", ExposeMessage{{0, 0, 32767, 32767}}},
      {"a cursor", CursorMessage{true, arrow()}},
      {"no cursor", CursorMessage{}},
      {"a warp", WarpMessage{-32768, 32767}},
      {"the exit code", ExitMessage{255}},
      {"still running", AliveMessage{}},
      {"the warning sound", BellMessage{}},
  };
  for (const RoundTrip& c : cases) {
    const std::vector<int32_t> words = encodeMessage(c.message);
    // A message that encodes well but exceeds the packet limit would still be no use on the link.
    EXPECT_LE(words.size() * sizeof(int32_t), kMaxPacketBytes) << c.name;
    // Decoding needs to know who sent the words, since a kind is accepted from one end only;
    // senderOf names the right one.
    const std::optional<LinkMessage> back =
        decodeMessage(senderOf(c.message), words.data(), words.size());
    // Stops the test here, as an empty result must not be dereferenced on the next line.
    ASSERT_TRUE(back) << c.name;
    EXPECT_TRUE(*back == c.message) << c.name;
  }
}

TEST(LinkMessages, WordsMissingOrLeftOverSpoilTheMessage) {
  // A greeting with a list of counted length, a cursor with its picture, and an exit code with a
  // single field: the length has to match exactly for each shape.
  const LinkMessage messages[] = {HelloMessage{{0, 0, 10, 10}, 0, 0, {{{0, 0, 10, 10}, 1}}},
                                  CursorMessage{true, arrow()}, ExitMessage{0}};
  for (const LinkMessage& message : messages) {
    std::vector<int32_t> words = encodeMessage(message);
    const LinkEnd from = senderOf(message);
    // The last word is held back by the length alone; the vector stays whole for the next check.
    // For the exit code this leaves just the kind.
    EXPECT_FALSE(decodeMessage(from, words.data(), words.size() - 1)) << message.index();
    // One zero too many. It must be refused though every word before it is good.
    words.push_back(0);
    EXPECT_FALSE(decodeMessage(from, words.data(), words.size())) << message.index();
  }
  // No words means not even a kind, and the null pointer must not be read.
  EXPECT_FALSE(decodeMessage(LinkEnd::Child, nullptr, 0));
}

// One word of a good message replaced: the message is refused.
struct BadWord {
  const char* name;
  LinkMessage message;
  size_t word;  // counted from the kind
  int32_t value;
};

TEST(LinkMessages, AnyFieldOutOfRangeRefusesTheMessage) {
  // Its words are the kind at 0, the window at 1 to 4, the pointer at 5 and 6, the pointer-known
  // flag at 7, the monitor count at 8, then the monitor's box at 9 to 12, its primary flag at 13
  // and its density at 14. The word numbers below rest on this order, so a field added to the
  // encoding shifts them.
  const HelloMessage hello{{0, 0, 10, 10}, 0, 0, {{{0, 0, 10, 10}, 1}}};
  // Some values are bad only beside their neighbours. In a band, word 5 is the pixel count: 1 is a
  // fair count, but not for a 2 by 1 band that carries two pixels, nor for a black band that
  // carries none.
  const BadWord cases[] = {
      {"an unknown kind", ExitMessage{0}, 0,
       static_cast<int32_t>(std::variant_size_v<LinkMessage>)},
      {"a negative kind", ExitMessage{0}, 0, -1},
      {"a window wider than X allows", hello, 3, 32768},
      {"a window of negative height", hello, 4, -1},
      {"a pointer-known flag of 2", hello, 7, 2},
      {"no monitor", hello, 8, 0},
      {"more monitors than sent", hello, 8, 2},
      {"a primary flag of 2", hello, 13, 2},
      {"a density of 0", hello, 14, 0},
      {"a density past the largest factor", hello, 14, host::kMaxScale + 1},
      {"an input kind past the last", InputMessage{key()}, 1, 9},
      {"a keycode past 255", InputMessage{key()}, 6, 256},
      {"a character past Unicode", InputMessage{key()}, 7, 0x110000},
      {"a band wider than X allows", PixelsMessage{{0, 0, 1, 1}, {}}, 3, 32768},
      {"an empty band", PixelsMessage{{0, 0, 1, 1}, {}}, 3, 0},
      {"pixels past a band's most", PixelsMessage{{0, 0, 1, 1}, {7}}, 4, display::kBandPixels + 1},
      {"pixels short of the band", PixelsMessage{{0, 0, 2, 1}, {7, 7}}, 5, 1},
      {"a black band with pixels", PixelsMessage{{0, 0, 1, 1}, {}}, 5, 1},
      {"a lost part of negative width", ExposeMessage{}, 3, -1},
      {"a cursor wider than 32", CursorMessage{true, arrow()}, 2, 33},
      {"a hot spot outside the picture", CursorMessage{true, arrow()}, 4, 32},
      {"a shown flag of 2", CursorMessage{true, arrow()}, 1, 2},
      {"a warp past X's coordinates", WarpMessage{}, 1, 32768},
      {"an exit code past 255", ExitMessage{0}, 1, 256},
      {"a negative exit code", ExitMessage{0}, 1, -1},
  };
  for (const BadWord& c : cases) {
    std::vector<int32_t> words = encodeMessage(c.message);
    const LinkEnd from = senderOf(c.message);
    // The message must be good before the change, or a refusal afterwards would prove nothing
    // about the changed word.
    ASSERT_TRUE(decodeMessage(from, words.data(), words.size())) << c.name << " (before spoiling)";
    // Guards the write below against a word number past the end of the message.
    ASSERT_LT(c.word, words.size()) << c.name;
    words[c.word] = c.value;
    EXPECT_FALSE(decodeMessage(from, words.data(), words.size())) << c.name;
  }
}

// Each kind is good only from the end that sends it: the guardian never
// hears a Hello, the child never hears a band.
TEST(LinkMessages, AKindFromTheOtherEndIsRefused) {
  // The fields are all in range, so that only the sending end can be the reason for a refusal.
  const LinkMessage messages[] = {
      HelloMessage{{0, 0, 10, 10}, 0, 0, {{{0, 0, 10, 10}, 1}}},
      InputMessage{key()},
      ExposeMessage{{0, 0, 1, 1}},
      PixelsMessage{{0, 0, 1, 1}, {}},
      CursorMessage{},
      WarpMessage{},
      ExitMessage{0},
      AliveMessage{},
  };
  for (const LinkMessage& message : messages) {
    const std::vector<int32_t> words = encodeMessage(message);
    const LinkEnd other =
        senderOf(message) == LinkEnd::Guardian ? LinkEnd::Child : LinkEnd::Guardian;
    // The same words are tried from both ends: accepted from the true sender, refused from the
    // other.
    EXPECT_TRUE(decodeMessage(senderOf(message), words.data(), words.size())) << message.index();
    EXPECT_FALSE(decodeMessage(other, words.data(), words.size())) << message.index();
  }
}

// Counts read from a message are believed only within their range: one far
// past it is refused before anything is made from it (this one, sent by a
// child, once ended the guardian for want of memory).
TEST(LinkMessages, AHugeCountIsRefusedBeforeItIsUsed) {
  std::vector<int32_t> hello =
      encodeMessage(HelloMessage{{0, 0, 10, 10}, 0, 0, {{{0, 0, 10, 10}, 1}}});
  hello[7] = 0x3b3b3b3b;
  for (LinkEnd from : {LinkEnd::Guardian, LinkEnd::Child}) {
    EXPECT_FALSE(decodeMessage(from, hello.data(), hello.size()));
  }
  std::vector<int32_t> band = encodeMessage(PixelsMessage{{0, 0, 1, 1}, {7}});
  // Word 5 follows the kind and the four words of the rectangle, and is the pixel count. It goes
  // from 1 to 993,737,531, which would be nearly 4 GB at four bytes a pixel, while a single pixel
  // word follows. The count has to be checked before room is made for it.
  band[5] = 0x3b3b3b3b;
  EXPECT_FALSE(decodeMessage(LinkEnd::Child, band.data(), band.size()));
}

}  // namespace
}  // namespace host::guardian
