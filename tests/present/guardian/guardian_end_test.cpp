// How the guardian ends: with the module's exit code once its child reports
// it, with 128 + the signal for the signals that end a saver, with 1 when
// the display is gone; each time the child is ended and reaped and the
// screen let go. And what it tells its child while it runs.
#include <signal.h>

#include <optional>
#include <ostream>
#include <vector>

#include "guardian_fixture.h"

namespace host::guardian {
namespace {

struct Report {
  const char* name;
  int code;  // what the child reports
  // How its process ends after the report; nothing: it lingers.
  std::optional<ChildEnd> then;
};
void PrintTo(const Report& c, std::ostream* out) {
  *out << c.name;
}

class ReportTest : public GuardianTest, public ::testing::WithParamInterface<Report> {};

TEST_P(ReportTest, TheReportedCodeEndsTheGuardian) {
  const Report& report = GetParam();
  at(1, milliseconds(10), [&] {
    say(1, ExitMessage{report.code});
    // After the report nothing changes on the screen, and input stays.
    say(1, PixelsMessage{{0, 0, 8, 8}, {}});
  });
  at(1, milliseconds(15), [&] { giveInput({.kind = display::InputKind::KeyDown, .keysym = 'a'}); });
  if (report.then) {
    at(1, milliseconds(20), [&] {
      if (report.then->killed) {
        killChild(1, report.then->number);
      } else {
        exitChild(1, report.then->number);
      }
    });
  }
  EXPECT_EQ(runToEnd(), report.code);
  EXPECT_EQ(childrenStarted(), 1);
  EXPECT_TRUE(child(1).reaped);
  EXPECT_TRUE(display_.released);
  EXPECT_TRUE(display_.bands.empty());
  EXPECT_EQ(child(1).heard.size(), 1u);  // the greeting alone
  // One that lingers is killed once its grace is over.
  if (!report.then) {
    ASSERT_TRUE(child(1).killedAt);
    EXPECT_EQ(*child(1).killedAt - child(1).started, milliseconds(10 + kEndingGraceMs));
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportTest,
                         ::testing::Values(Report{"Zero", 0, ChildEnd{false, 0}},
                                           Report{"AFailure", 1, ChildEnd{false, 1}},
                                           Report{"TheLargest", 255, ChildEnd{false, 255}},
                                           // The report is the module's word; how the process
                                           // ends after it changes nothing.
                                           Report{"ZeroThenAFailingExit", 0, ChildEnd{false, 3}},
                                           Report{"ThreeThenACrash", 3, ChildEnd{true, SIGSEGV}},
                                           Report{"ZeroThenLingering", 0, std::nullopt},
                                           Report{"SevenThenLingering", 7, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

class EndingSignalTest : public GuardianTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignalTest, ASignalEndsTheGuardianWithItsNumber) {
  at(1, milliseconds(10), [&] { signal(GetParam()); });
  EXPECT_EQ(runToEnd(), 128 + GetParam());
  EXPECT_EQ(childrenStarted(), 1);
  EXPECT_TRUE(child(1).killedAt);
  EXPECT_TRUE(child(1).reaped);
  EXPECT_TRUE(display_.released);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(GuardianTest, TheDisplayGoneEndsTheGuardianWithOne) {
  at(1, milliseconds(10), [&] { giveInput({.kind = display::InputKind::Closed}); });
  EXPECT_EQ(runToEnd(), 1);
  EXPECT_TRUE(child(1).killedAt);
  EXPECT_TRUE(child(1).reaped);
  EXPECT_TRUE(display_.released);
}

TEST_F(GuardianTest, TheChildIsGreetedWithItsMonitorFirstAndThePointerInItsWindow) {
  const Monitor left{{0, 0, 640, 480}, 0};
  const Monitor primary{{640, 0, 800, 600}, 1};
  monitors_ = {left, primary};
  window_ = primary.box;
  endsWell(1);
  EXPECT_EQ(runToEnd(), 0);
  const HelloMessage* hello = greetingOf(1);
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->window, primary.box);
  EXPECT_EQ(hello->monitors, (std::vector<Monitor>{primary, left}));
  EXPECT_EQ(hello->pointerX, FakeDisplay::kPointerX - primary.box.x);
  EXPECT_EQ(hello->pointerY, FakeDisplay::kPointerY - primary.box.y);
}

TEST_F(GuardianTest, InputAndWhatTheDisplayLostGoToTheChild) {
  const InputEvent key{.kind = display::InputKind::KeyDown, .keysym = 'a', .character = 'a'};
  const Box lost{10, 20, 30, 40};
  at(1, milliseconds(10), [&] { giveInput(key); });
  at(1, milliseconds(20), [&] { expose(lost); });
  at(1, milliseconds(30), [&] { say(1, PixelsMessage{lost, {}}); });
  endsWell(1);
  EXPECT_EQ(runToEnd(), 0);
  EXPECT_TRUE(heard(1, InputMessage{key}));
  EXPECT_TRUE(heard(1, ExposeMessage{lost}));
  ASSERT_EQ(display_.bands.size(), 1u);
  EXPECT_EQ(display_.bands[0].rect, lost);
  EXPECT_TRUE(display_.bands[0].black);
}

}  // namespace
}  // namespace host::guardian
