// Timers on the virtual clock: ids as given, exact periods, restarts, no
// flood of WM_TIMER after a stall, callbacks called by DispatchMessage.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/present/headless/headless_presenter.h"
#include "host/user/user_internal.h"
#include "tests/support/virtual_machine.h"

namespace {

// The window procedure is a plain function and reaches the fixture's clock through this pointer,
// which is valid from SetUp to TearDown.
host::testing::VirtualMachine* machine = nullptr;
std::string ticks;                    // "id@time " for every WM_TIMER the window gets
std::function<void(UINT id)> onTick;  // extra work of the window's handler

LRESULT CALLBACK tickingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    // Notes the time at which the message is handled, which is later than the time it was due if
    // the program was busy.
    ticks += std::to_string(wParam) + "@" + std::to_string(machine->now()) + " ";
    if (onTick) onTick(wParam);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine = &vm;
    ticks.clear();
    onTick = nullptr;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = tickingProcedure;
    windowClass.lpszClassName = "Ticker";
    ASSERT_TRUE(RegisterClass(&windowClass));
    window = CreateWindowEx(0, "Ticker", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(),
                            nullptr);
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    // Destroying the window must also end its timers, so the count is zero even if a test leaves
    // one running.
    DestroyWindow(window);
    EXPECT_EQ(host::user::liveTimerCount(), 0);
    EXPECT_EQ(host::user::liveWindowCount(), 0);
    onTick = nullptr;
    machine = nullptr;
  }

  host::testing::VirtualMachine vm;
  HWND window;
};

// `start` sets the timers and may schedule later changes; the clock then runs for `runMs`, and
// `expected` has its times counted from the start of the case.
struct TickCase {
  const char* name;
  std::function<void(host::testing::VirtualMachine&, HWND)> start;
  uint32_t runMs;
  const char* expected;
};

const TickCase kTickCases[] = {
    {"one timer ticks exactly every period", [](auto&, HWND w) { SetTimer(w, 200, 40, nullptr); },
     200, "200@40 200@80 200@120 200@160 200@200 "},
    {"two timers keep their own periods",
     [](auto&, HWND w) {
       SetTimer(w, 1, 30, nullptr);
       SetTimer(w, 2, 50, nullptr);
     },
     140, "1@30 2@50 1@60 1@90 2@100 1@120 "},
    {"setting a timer again restarts it with the new period",
     [](auto& vm, HWND w) {
       // The first period would end at 100, but setting the timer again at 50 drops it: the next
       // ticks come at 50 + 30 = 80, then 110 and 140.
       SetTimer(w, 5, 100, nullptr);
       vm.at(50, [w] { SetTimer(w, 5, 30, nullptr); });
     },
     150, "5@80 5@110 5@140 "},
    {"a killed timer sends nothing more",
     [](auto& vm, HWND w) {
       // Ticks at 20 and 40; the kill at 50 comes before the one due at 60.
       SetTimer(w, 3, 20, nullptr);
       vm.at(50, [w] { KillTimer(w, 3); });
     },
     200, "3@20 3@40 "},
    {"a timer killed right after it is set never ticks",
     [](auto&, HWND w) {
       // Timer 7 has the same period as the killed one, so its ticks show that the clock did run
       // past the time when 8 was due.
       SetTimer(w, 7, 60, nullptr);
       SetTimer(w, 8, 60, nullptr);
       KillTimer(w, 8);
     },
     130, "7@60 7@120 "},
};

TEST_F(TimerTest, TicksOnTheVirtualClock) {
  for (const TickCase& c : kTickCases) {
    SCOPED_TRACE(c.name);
    ticks.clear();
    uint32_t start = vm.now();
    c.start(vm, window);
    vm.pump(c.runMs);
    // Times are reported from the start of the case.
    std::string relative;
    // Takes one "id@time " entry at a time off the front and subtracts the start: with a start of
    // 200, "1@230 " becomes "1@30 ".
    std::string rest = ticks;
    while (!rest.empty()) {
      size_t at = rest.find('@');
      size_t end = rest.find(' ');
      relative += rest.substr(0, at + 1) +
                  std::to_string(std::stoul(rest.substr(at + 1, end - at - 1)) - start) + " ";
      rest.erase(0, end + 1);
    }
    EXPECT_EQ(relative, c.expected);
    // The cases share one window, so every id used in the table is killed; for an id the case did
    // not set, the call changes nothing.
    for (UINT id : {1, 2, 3, 5, 7, 8, 200}) KillTimer(window, id);
  }
}

TEST_F(TimerTest, ALongHandlerGetsOneTickNotAFlood) {
  SetTimer(window, 200, 40, nullptr);
  bool stalled = false;
  onTick = [&](UINT) {
    if (!stalled) {
      stalled = true;
      vm.busyFor(500);  // twelve periods pass while the handler runs
    }
  };
  // The handler starts at 40 and returns at 540. The periods that ended meanwhile give a single
  // tick at 540, and the next ones are counted from there: 580 and 620, not 560 and 600.
  vm.pump(620);
  EXPECT_EQ(ticks, "200@40 200@540 200@580 200@620 ");
  KillTimer(window, 200);
}

TEST_F(TimerTest, IdsAreTheCallersAndKillTimerKnowsOnlyLiveOnes) {
  EXPECT_EQ(SetTimer(window, 0x1234, 10, nullptr), 0x1234);
  EXPECT_TRUE(KillTimer(window, 0x1234));
  // The first call has already removed the timer, so the same id is unknown now.
  EXPECT_FALSE(KillTimer(window, 0x1234));
  EXPECT_FALSE(KillTimer(window, 99));
  EXPECT_EQ(SetTimer(HWND(0x7777), 1, 10, nullptr), 0)
      << "no timer for a window that does not exist";
}

std::string callbackCalls;
// Writes "window:message:id@time ", where the first two are 1 or 0: whether there was a window,
// and whether the message was WM_TIMER.
void CALLBACK timerCallback(HWND window, UINT message, UINT id, DWORD time) {
  callbackCalls += std::to_string(window.value() != 0) + ":" + std::to_string(message == WM_TIMER) +
                   ":" + std::to_string(id) + "@" + std::to_string(time) + " ";
}

TEST_F(TimerTest, CallbacksAreCalledByDispatchMessageInsteadOfTheWindow) {
  callbackCalls.clear();
  EXPECT_EQ(SetTimer(window, 9, 25, timerCallback), 9);
  // Without a window the id passed in is not kept, so the returned one is needed both for the
  // expected text and for KillTimer.
  UINT loose = SetTimer(HWND(), 0, 60, timerCallback);
  EXPECT_NE(loose, 0u) << "a timer without a window gets an id of its own";
  vm.pump(60);
  EXPECT_EQ(ticks, "") << "the window's procedure never sees a timer with a callback";
  // In 60 ms the 25 ms timer fires at 25 and 50 and the loose one at 60, with 0 in place of its
  // window.
  EXPECT_EQ(callbackCalls, "1:1:9@25 1:1:9@50 0:1:" + std::to_string(loose) + "@60 ");
  KillTimer(window, 9);
  KillTimer(HWND(), loose);
}

TEST_F(TimerTest, DestroyingTheWindowEndsItsTimers) {
  // One plain timer and one with a callback, since both kinds must go with the window.
  SetTimer(window, 1, 10, nullptr);
  SetTimer(window, 2, 10, timerCallback);
  EXPECT_EQ(host::user::liveTimerCount(), 2);
  DestroyWindow(window);
  EXPECT_EQ(host::user::liveTimerCount(), 0);
}

// The millisecond counter wraps after 2^32 ms of uptime (49.7 days); a
// machine started just before that must keep its timers' rhythm across it.
class TimerAcrossTheWrap : public ::testing::Test {
 protected:
  static constexpr uint32_t kUptime = 0xFFFFFFFFu - 100;  // the wrap comes after 101 ms

  // Sets up the host by hand, because the presenter has to start with a chosen uptime. The reset
  // comes first, so that the presenter and screen size are set on a fresh host.
  void SetUp() override {
    host::resetHost();
    host::current().presenter = &presenter;
    host::gdi::setScreenSize(64, 48);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "Wrapper";
    ASSERT_TRUE(RegisterClass(&windowClass));
    window = CreateWindowEx(0, "Wrapper", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(),
                            nullptr);
    ASSERT_TRUE(window);
  }
  void TearDown() override { host::resetHost(); }

  host::HeadlessPresenter presenter{host::HeadlessPresenter::Clock::Virtual, 0, kUptime};
  HWND window;
};

TEST_F(TimerAcrossTheWrap, KeepsItsPeriodAndTheLoopWaitsBetweenTicks) {
  SetTimer(window, 200, 40, nullptr);
  // At 400 ms the run ends and GetMessage returns 0. The limit of 20 ticks in the loop, twice what
  // is expected, stops it if the clock does not advance.
  presenter.setEnd(400);
  std::vector<uint32_t> times;
  MSG msg;
  // A loop that spun at the wrap would take ticks without the clock moving.
  while (times.size() < 20 && GetMessage(&msg, HWND(), 0, 0)) {
    if (msg.message == WM_TIMER) times.push_back(msg.time);
  }
  ASSERT_EQ(times.size(), 10u) << "one tick every 40 ms for 400 ms";
  for (size_t i = 0; i < times.size(); ++i) {
    // The cast wraps just as the counter does: the third tick, 120 ms after the start, has the
    // time 19.
    EXPECT_EQ(times[i], static_cast<uint32_t>(kUptime + 40 * (i + 1))) << "tick " << i;
  }
  EXPECT_EQ(presenter.elapsedMs(), 400u);
  KillTimer(window, 200);
}

TEST_F(TimerAcrossTheWrap, TheLongestRunEndsAfterAFullTurnOfTheCounter) {
  // As keldoran-sim --duration 4294967295: the end is on the run's own clock.
  presenter.setEnd(0xFFFFFFFFu);
  // 65 535 times 65 537 is exactly 2^32 - 1, so the last tick falls on the very end of the run.
  SetTimer(window, 1, 0xFFFF, nullptr);  // the longest period: 65 537 ticks to the end
  MSG msg;
  // Counts every message, so the exact total also shows that nothing but ticks arrived. The name
  // hides the string of the same name above.
  int ticks = 0;
  while (ticks <= 70000 && GetMessage(&msg, HWND(), 0, 0)) ++ticks;
  EXPECT_EQ(ticks, 65537);
  EXPECT_EQ(presenter.elapsedMs(), 0xFFFFFFFFu);
  // Adding 2^32 - 1 to a 32-bit counter is the same as taking away 1.
  EXPECT_EQ(presenter.nowMs(), kUptime - 1) << "the counter went once round";
  KillTimer(window, 1);
}

}  // namespace
