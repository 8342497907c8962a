// The guardian's rules for a child it loses: one that dies, hangs or talks
// nonsense is replaced while the screen stays black and locked; one that
// keeps dying at once is given up with a notice, and the screen stays
// locked all the same.
#include <signal.h>

#include <ostream>
#include <vector>

#include "guardian_fixture.h"

namespace host::guardian {
namespace {

constexpr milliseconds kQuick(kQuickDeathMs);
constexpr milliseconds kSilence(kSilenceLimitMs);

const PixelsMessage kBoard{{0, 0, 64, 8}, std::vector<uint32_t>(64 * 8, 0x00FFFFFFu)};

struct Death {
  const char* name;
  bool killed;
  int number;
};
void PrintTo(const Death& c, std::ostream* out) {
  *out << c.name;
}

class GuardianDeathTest : public GuardianTest, public ::testing::WithParamInterface<Death> {};

TEST_P(GuardianDeathTest, ADeadChildIsReplacedWhileTheScreenStaysBlack) {
  const Death death = GetParam();
  at(1, milliseconds(10), [&] { say(1, kBoard); });
  at(1, kQuick * 2, [&] {
    if (death.killed) {
      killChild(1, death.number);
    } else {
      exitChild(1, death.number);
    }
  });
  at(2, milliseconds(0), [&] {
    // Nothing of the dead one stays, and nothing was let go.
    EXPECT_TRUE(blankedWhole());
    EXPECT_FALSE(display_.released);
    ASSERT_NE(greetingOf(2), nullptr);
    EXPECT_EQ(*greetingOf(2), *greetingOf(1));
  });
  at(2, milliseconds(10), [&] {
    say(2, ExitMessage{0});
    exitChild(2, 0);
  });
  EXPECT_EQ(runToEnd(), 0);
  EXPECT_EQ(childrenStarted(), 2);
  EXPECT_TRUE(display_.notices.empty());
  EXPECT_EQ(display_.bands.front().rect, kBoard.rect);
}

INSTANTIATE_TEST_SUITE_P(Deaths, GuardianDeathTest,
                         ::testing::Values(Death{"Crashed", true, SIGSEGV},
                                           Death{"KilledFromOutside", true, SIGKILL},
                                           Death{"ExitedWithAFailure", false, 1},
                                           // Only the report ends the run, not a status.
                                           Death{"ExitedWithZeroAndNoReport", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Lives {
  const char* name;
  std::vector<milliseconds> lifetimes;  // of the children, one after another
  bool givenUp;                         // after the last of them
};
void PrintTo(const Lives& c, std::ostream* out) {
  *out << c.name;
}

class QuickDeathsTest : public GuardianTest, public ::testing::WithParamInterface<Lives> {};

TEST_P(QuickDeathsTest, ThreeQuickDeathsInARowEndTheRestarts) {
  const Lives& lives = GetParam();
  const int dying = static_cast<int>(lives.lifetimes.size());
  for (int child = 1; child <= dying; ++child) {
    at(child, lives.lifetimes[child - 1], [this, child] { exitChild(child, 1); });
  }
  if (lives.givenUp) {
    // Locked still: what the display loses brings the notice back, and
    // only a signal ends the guardian.
    at(dying, lives.lifetimes.back() + milliseconds(60000), [&] { expose({0, 0, 64, 64}); });
    at(dying, lives.lifetimes.back() + milliseconds(61000), [&] {
      EXPECT_FALSE(display_.released);
      signal(SIGTERM);
    });
    EXPECT_EQ(runToEnd(), 128 + SIGTERM);
    EXPECT_EQ(childrenStarted(), dying);
    EXPECT_EQ(display_.notices, std::vector<std::string>(2, kGivenUpNotice));
    EXPECT_TRUE(blankedWhole());
  } else {
    endsWell(dying + 1);
    EXPECT_EQ(runToEnd(), 0);
    EXPECT_EQ(childrenStarted(), dying + 1);
    EXPECT_TRUE(display_.notices.empty());
  }
  EXPECT_TRUE(display_.released);
}

const milliseconds kAtOnce(0);
const milliseconds kJustInside = kQuick - milliseconds(1);

INSTANTIATE_TEST_SUITE_P(
    Lifetimes, QuickDeathsTest,
    ::testing::Values(
        Lives{"ThreeAtOnce", {kAtOnce, kAtOnce, kAtOnce}, true},
        Lives{"ThreeJustInsideTheLimit", {kJustInside, kJustInside, kJustInside}, true},
        Lives{"ThreeAtTheLimitAreNotQuick", {kQuick, kQuick, kQuick}, false},
        Lives{"TwoAtOnceAreForgiven", {kAtOnce, kAtOnce}, false},
        Lives{
            "ALongerLifeStartsTheCountAgain", {kAtOnce, kAtOnce, kQuick, kAtOnce, kAtOnce}, false},
        Lives{"ThreeAfterALongerLife", {kQuick, kAtOnce, kAtOnce, kAtOnce}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuardianTest, ChildrenThatCannotBeStartedCountAsQuickDeaths) {
  startsFailFrom_ = 2;
  at(1, kAtOnce, [&] { exitChild(1, 1); });
  at(1, milliseconds(60000), [&] { signal(SIGTERM); });
  EXPECT_EQ(runToEnd(), 128 + SIGTERM);
  EXPECT_EQ(childrenStarted(), 1);
  EXPECT_EQ(display_.notices, std::vector<std::string>{kGivenUpNotice});
}

TEST_F(GuardianTest, AChildSilentForTheLimitIsEndedAndReplaced) {
  at(1, milliseconds(10), [&] { say(1, kBoard); });  // and then nothing
  at(2, kAtOnce, [&] { EXPECT_TRUE(blankedWhole()); });
  endsWell(2);
  EXPECT_EQ(runToEnd(), 0);
  ASSERT_TRUE(child(1).killedAt);
  EXPECT_EQ(*child(1).killedAt - child(1).started, milliseconds(10) + kSilence);
  EXPECT_EQ(childrenStarted(), 2);
}

// Anything the child says shows it runs, the pixels it sends most of all.
class SpeechTest : public GuardianTest, public ::testing::WithParamInterface<LinkMessage> {};

TEST_P(SpeechTest, AChildThatSpeaksWithinTheLimitLivesOn) {
  const milliseconds justInside = kSilence - milliseconds(1);
  for (int turn = 1; turn <= 3; ++turn) {
    at(1, justInside * turn, [&] { say(1, GetParam()); });
  }
  endsWell(1);
  EXPECT_EQ(runToEnd(), 0);
  EXPECT_FALSE(child(1).killedAt);
  EXPECT_EQ(childrenStarted(), 1);
}

INSTANTIATE_TEST_SUITE_P(Messages, SpeechTest,
                         ::testing::Values(LinkMessage(AliveMessage{}), LinkMessage(kBoard),
                                           LinkMessage(CursorMessage{}),
                                           LinkMessage(WarpMessage{1, 2})));

// A greeting whose monitor count is far past any: once read and used
// before it was checked, it ended the guardian for want of memory.
std::vector<int32_t> aGreetingOfMonitorsWithoutEnd() {
  std::vector<int32_t> words =
      encodeMessage(HelloMessage{{0, 0, 10, 10}, 0, 0, {{{0, 0, 10, 10}, 1}}});
  words[7] = 0x3b3b3b3b;
  return words;
}

std::vector<int32_t> withAWordOver(const LinkMessage& message) {
  std::vector<int32_t> words = encodeMessage(message);
  words.push_back(0);
  return words;
}

struct BadPacket {
  const char* name;
  std::vector<int32_t> words;
};
void PrintTo(const BadPacket& c, std::ostream* out) {
  *out << c.name;
}

class BadPacketTest : public GuardianTest, public ::testing::WithParamInterface<BadPacket> {};

TEST_P(BadPacketTest, AChildThatTalksNonsenseIsEndedAsACrash) {
  at(1, milliseconds(10), [&] { sayWords(1, GetParam().words); });
  at(2, kAtOnce, [&] {
    EXPECT_TRUE(child(1).killedAt);
    EXPECT_TRUE(blankedWhole());
  });
  endsWell(2);
  EXPECT_EQ(runToEnd(), 0);
  EXPECT_EQ(childrenStarted(), 2);
  // Nothing of the packet reached the screen.
  ASSERT_EQ(display_.bands.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, BadPacketTest,
    ::testing::Values(
        BadPacket{"AnUnknownKind", {999}}, BadPacket{"AWordOver", withAWordOver(AliveMessage{})},
        BadPacket{"ABandPastTheRightEdge",
                  encodeMessage(PixelsMessage{{GuardianTest::kWindow.width - 8, 0, 16, 4}, {}})},
        BadPacket{"ABandAboveTheWindow", encodeMessage(PixelsMessage{{0, -1, 16, 4}, {}})},
        BadPacket{"ABandWithTooFewPixels",
                  encodeMessage(PixelsMessage{{0, 0, 16, 4}, std::vector<uint32_t>(63)})},
        // The guardian's own messages never come back.
        BadPacket{"AGreeting", encodeMessage(HelloMessage{})},
        BadPacket{"Input", encodeMessage(InputMessage{})},
        BadPacket{"AnExposure", encodeMessage(ExposeMessage{{0, 0, 8, 8}})},
        BadPacket{"AGreetingOfMonitorsWithoutEnd", aGreetingOfMonitorsWithoutEnd()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::guardian
