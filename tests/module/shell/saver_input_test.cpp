/*
 * Drives a bare saver window with mouse, key, button and system messages and checks which of them
 * make it close itself and end the message loop. The fixture opens a window whose first mouse
 * sighting is already recorded in ShellState; a test then feeds input and asks saverEnded(), which
 * pumps the queue and hands out a quit once. Tests that call protect() get a password prompt
 * instead of a close, and since the prompt runs its own loop inside the pump, they schedule the
 * keys with vm.at() beforehand. ShellState is shared with the window under test, so it is reset
 * before a new window is made.
 */
#include "module/shell/saver_input.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "module/password/password_encoding.h"
#include "tests/support/module_machine.h"
#include "tests/support/test_windows.h"

namespace {

using keldoran::testing::MakeBareSaverWindow;
using keldoran::testing::ModuleMachine;

// The saver's input rules on a window of their own, without the display.
class SaverInput : public ModuleMachine {
 protected:
  void SetUp() override {
    ModuleMachine::SetUp();
    loadTexts();
    startSaver({300, 300});
  }
  // A test may end with the saver open or closed. Destroying it and pumping for a moment lets the
  // last messages be handled before the count of live procedure instances is taken, which must be
  // back at zero.
  void TearDown() override {
    if (IsWindow(saver)) {
      DestroyWindow(saver);
      vm.pump(10);
    }
    EXPECT_EQ(host::liveProcInstances(), 0);
  }

  // The window appears under the cursor, which gives it its first mouse
  // message there: that is where the mouse is first seen.
  void startSaver(POINT cursor) {
    // These flags outlive a window. A mouseSeen left at 1 would have the new window judge its
    // first mouse message against the old reference and perhaps close at once.
    ended = false;
    ShellState.dismissInProgress = 0;
    ShellState.mouseSeen = 0;
    SetCursorPos(cursor.x, cursor.y);
    saver = MakeBareSaverWindow(instance);
    ShellState.mainWindow = saver;
    vm.pump(10);
    // A failed ASSERT leaves this function but not a test that called it through restartSaver(),
    // so later failures in such a test may follow from this one.
    ASSERT_TRUE(IsWindow(saver)) << "the first sighting never ends the saver";
    ASSERT_EQ(ShellState.mouseSeen, 1);
    ASSERT_EQ(ShellState.mouseReference.x, cursor.x);
    ASSERT_EQ(ShellState.mouseReference.y, cursor.y);
  }

  // The result of the pump is ignored, so a quit still queued from the old window is swallowed
  // here and cannot be taken for the new window's.
  void restartSaver(POINT cursor) {
    if (IsWindow(saver)) DestroyWindow(saver);
    vm.pump(5);
    startSaver(cursor);
  }

  // Pumping stops for good once the quit has come, until `ended` is cleared. The exit code starts
  // at -1 so that a quit that set none fails the comparison with 0.
  void pumpSaver(uint32_t ms) {
    int exitCode = -1;
    if (!ended && !vm.pump(ms, &exitCode)) {
      EXPECT_EQ(exitCode, 0);
      ended = true;
    }
  }

  // True when the saver window closed itself and ended the loop with 0.
  bool saverEnded() {
    pumpSaver(20);
    if (ended) {
      EXPECT_FALSE(IsWindow(saver));
    }
    // Reading the answer clears it, so the next window in the same test starts afresh.
    return std::exchange(ended, false);
  }

  // EncodePassword() works in place, hence the writable array. Tests call this when the window of
  // SetUp() already exists, so the switch has to be read when the saver is dismissed, not when its
  // window is made.
  void protect() {
    char stored[] = "secret";
    EncodePassword(stored);
    writeProfile(std::string("[ScreenSaver.Keldoran]\nPWProtected=1\n[ScreenSaver]\nPassword=") +
                 stored + "\n");
  }

  // Counts prompts opened since the start of the test, closed ones included.
  int promptsOpened() const { return host::current().faults.callCount("DialogBox"); }

  HWND saver;
  bool ended = false;  // the quit message has come
};

TEST_F(SaverInput, MouseMovementEndsTheSaverOnlyBeyondThreePixelsFromWhereItWasFirstSeen) {
  struct Row {
    const char* name;
    std::vector<POINT> path;  // from (100, 100), where the mouse was first seen
    bool ends;
  };
  // The distance is the horizontal plus the vertical offset, both without sign, from the first
  // sighting: (102, 101) gives 2 + 1 = 3 and stays, (98, 98) gives 2 + 2 = 4 and ends. Measuring
  // from the previous move would miss the fourth single step, and adding up the path would end the
  // last row, which travels 15 pixels but is at most 3 away.
  const Row rows[] = {
      {"sum 3", {{102, 101}}, false},
      {"sum 4", {{102, 102}}, true},
      {"four to the left", {{96, 100}}, true},
      {"up and left", {{98, 98}}, true},
      {"small moves, three away", {{101, 100}, {102, 100}, {103, 100}}, false},
      {"small moves, the fourth pixel", {{101, 100}, {102, 100}, {103, 100}, {104, 100}}, true},
      {"back and forth stays near", {{103, 100}, {100, 100}, {97, 100}, {100, 103}}, false},
  };
  for (const Row& row : rows) {
    restartSaver({100, 100});
    for (POINT point : row.path) {
      vm.moveMouse(point.x, point.y);
      pumpSaver(5);  // each move is judged where the cursor is then
    }
    EXPECT_EQ(saverEnded(), row.ends) << row.name;
  }
}

// A pointer the display could not place at the start (Wayland's, before
// it enters a surface): the window's appearance tells it of no mouse, and
// the first report is where the mouse is first seen, wherever it is.
TEST_F(SaverInput, APointerReportedOnlyLaterIsFirstSeenWhereItIsReported) {
  struct Row {
    const char* name;
    POINT first;
  };
  // In the second row the first report lies where the cursor already is, so it must count although
  // nothing moves.
  const Row rows[] = {
      {"far from the guess", {20, 30}},
      {"where the guess was", {300, 300}},
  };
  for (const Row& row : rows) {
    if (IsWindow(saver)) DestroyWindow(saver);
    vm.pump(5);
    // startSaver() cannot serve here, as it asserts the very sighting that must be absent.
    ShellState.mouseSeen = 0;
    ShellState.dismissInProgress = 0;
    SetCursorPos(300, 300);  // the guess
    vm.pump(5);
    // Cleared last, so that it holds when the window appears, whatever SetCursorPos() and the pump
    // did to it.
    host::current().user.cursorSeen = false;
    saver = MakeBareSaverWindow(instance);
    ShellState.mainWindow = saver;
    pumpSaver(10);
    EXPECT_EQ(ShellState.mouseSeen, 0) << row.name << ": a mouse message before any report";
    vm.moveMouse(row.first.x, row.first.y);
    pumpSaver(5);
    EXPECT_EQ(ShellState.mouseSeen, 1) << row.name;
    EXPECT_EQ(ShellState.mouseReference.x, row.first.x) << row.name;
    EXPECT_EQ(ShellState.mouseReference.y, row.first.y) << row.name;
    vm.moveMouse(row.first.x + 3, row.first.y);
    EXPECT_FALSE(saverEnded()) << row.name << ": three pixels from the first report";
    // One pixel from the previous move but four from the first report, which is what counts.
    vm.moveMouse(row.first.x + 4, row.first.y);
    EXPECT_TRUE(saverEnded()) << row.name;
  }
}

// A deactivation is treated as a mouse message at the cursor's present position: without a
// reference it stores one, with a reference it compares. Each row therefore runs both rounds on
// one window.
TEST_F(SaverInput, LosingActivationIsJudgedLikeAMouseMove) {
  struct Row {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool ends;
  };
  const Row rows[] = {
      {"deactivated", WM_ACTIVATE, WA_INACTIVE, true},
      {"application deactivated", WM_ACTIVATEAPP, 0, true},
      {"activated", WM_ACTIVATE, WA_ACTIVE, false},
      {"application activated", WM_ACTIVATEAPP, 1, false},
  };
  for (const Row& row : rows) {
    restartSaver({200, 200});
    // Before any mouse message, a deactivation takes the reference.
    ShellState.mouseSeen = 0;
    SendMessage(saver, row.message, row.wParam, 0);
    // Both deactivations carry a wParam of 0 and both activations a nonzero one, so wParam alone
    // tells whether a reference is expected.
    EXPECT_EQ(ShellState.mouseSeen, row.wParam == 0 ? 1 : 0) << row.name;
    EXPECT_FALSE(saverEnded()) << row.name << ": never at the first sighting";
    // The cursor went away without a mouse message reaching the saver.
    ShellState.mouseSeen = 1;
    // The cursor is still at (200, 200), ten pixels from this reference and thus beyond the limit
    // of three.
    ShellState.mouseReference = {190, 200};
    SendMessage(saver, row.message, row.wParam, 0);
    EXPECT_EQ(saverEnded(), row.ends) << row.name;
  }
}

TEST_F(SaverInput, KeyAndButtonPressesEndTheSaverOtherInputDoesNot) {
  struct Row {
    const char* name;
    UINT message;
    bool ends;
  };
  // A double-click message takes the place of the second press, so the first press has gone before
  // it as an ordinary button-down.
  const Row rows[] = {
      {"key down", WM_KEYDOWN, true},
      {"system key down", WM_SYSKEYDOWN, true},
      {"left button", WM_LBUTTONDOWN, true},
      {"right button", WM_RBUTTONDOWN, true},
      {"middle button", WM_MBUTTONDOWN, true},
      {"character", WM_CHAR, false},
      {"key up", WM_KEYUP, false},
      {"system key up", WM_SYSKEYUP, false},
      {"left button up", WM_LBUTTONUP, false},
      {"left double click", WM_LBUTTONDBLCLK, false},
      {"right double click", WM_RBUTTONDBLCLK, false},
  };
  for (const Row& row : rows) {
    SendMessage(saver, row.message, 'A', 0);
    EXPECT_EQ(saverEnded(), row.ends) << row.name;
    restartSaver({300, 300});
  }
}

TEST_F(SaverInput, ARealKeyPressEndsTheRunWithExitValueZero) {
  vm.pressKey('Q');
  EXPECT_TRUE(saverEnded());
}

TEST_F(SaverInput, AButtonPressNudgesTheCursor) {
  struct Row {
    const char* name;
    POINT start, end;
  };
  // The cursor goes one pixel right and one up, held within the 640 by 480 screen: (0, 0) would
  // become (1, -1) and ends at (1, 0). The bottom-right corner differs and goes left and up.
  const Row rows[] = {
      {"middle of the screen", {200, 150}, {201, 149}},
      {"bottom-right corner", {639, 479}, {638, 478}},
      {"top-left corner", {0, 0}, {1, 0}},
      {"right edge", {639, 200}, {639, 199}},
  };
  // No saver may be open while the cursor jumps between the rows, or it would judge the jumps as
  // mouse movement.
  DestroyWindow(saver);
  vm.pump(5);
  for (const Row& row : rows) {
    SetCursorPos(row.start.x, row.start.y);
    NudgeCursor();
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(at.x, row.end.x) << row.name;
    EXPECT_EQ(at.y, row.end.y) << row.name;
  }
  startSaver({200, 150});
  // The click lands where the cursor already is, so the press ends the saver, not a movement.
  vm.click(200, 150);
  EXPECT_TRUE(saverEnded());
  POINT at;
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 201);
  EXPECT_EQ(at.y, 149);
}

TEST_F(SaverInput, RefusesToBeClosedOrSavedAgainByTheSystem) {
  for (WPARAM command : {WPARAM(SC_CLOSE), WPARAM(SC_SCREENSAVE)}) {
    EXPECT_EQ(SendMessage(saver, WM_SYSCOMMAND, command, 0), 0) << command;
    EXPECT_FALSE(saverEnded()) << command;
  }
}

TEST_F(SaverInput, KeepsItsFrameActiveUnlessADismissalRuns) {
  // Answering 0 refuses the change to an inactive frame. During a dismissal the prompt must be
  // able to take the activation, so the message goes through.
  EXPECT_EQ(SendMessage(saver, WM_NCACTIVATE, 0, 0), 0);
  EXPECT_NE(SendMessage(saver, WM_NCACTIVATE, 1, 0), 0);
  ShellState.dismissInProgress = 1;
  EXPECT_NE(SendMessage(saver, WM_NCACTIVATE, 0, 0), 0) << "passed on to the default handling";
  ShellState.dismissInProgress = 0;
}

TEST_F(SaverInput, HidesTheCursor) {
  // SetCursor() returns the cursor it replaces. Starting from the arrow makes the null result
  // below proof of a change.
  SetCursor(LoadCursor(NULL, IDC_ARROW));
  vm.moveMouse(50, 60);
  vm.pump(5);
  EXPECT_EQ(SetCursor(NULL), HCURSOR()) << "WM_SETCURSOR took the cursor away";
}

TEST_F(SaverInput, InputDuringThePromptOpensNoSecondOne) {
  protect();
  LRESULT reentered = -1;
  vm.at(10, [&] { vm.pressKey('X'); });
  vm.at(30, [&] {
    HWND prompt = GetActiveWindow();
    EXPECT_NE(prompt, saver);
    EXPECT_EQ(itemText(prompt, 107), "") << "the key pressed in the saver stays out of the field";
    // Sent straight to the saver while its prompt is up, so dismissInProgress alone stands between
    // this key and a second prompt.
    reentered = SendMessage(saver, WM_KEYDOWN, 'Y', 0);
    vm.pressKey(VK_ESCAPE);
  });
  vm.pump(60);
  EXPECT_EQ(reentered, 0);
  EXPECT_EQ(promptsOpened(), 1);
  EXPECT_TRUE(IsWindow(saver)) << "cancelled: the saver stays";
  EXPECT_EQ(ShellState.dismissInProgress, 0);
  EXPECT_EQ(GetFocus(), saver);
}

TEST_F(SaverInput, ARefusedMouseDismissalForgetsTheReferenceAKeyDismissalKeepsIt) {
  protect();
  restartSaver({100, 100});
  // Refused after a key: the next far move asks again at once.
  vm.at(5, [&] { vm.pressKey('K'); });
  vm.at(15, [&] { vm.pressKey(VK_ESCAPE); });
  vm.pump(30);
  ASSERT_EQ(promptsOpened(), 1);
  // The reference is still (100, 100), so this is five pixels off and prompts again.
  vm.at(5, [&] { vm.moveMouse(105, 100); });
  vm.at(15, [&] { vm.pressKey(VK_ESCAPE); });
  vm.pump(30);
  ASSERT_EQ(promptsOpened(), 2);
  // Refused after a move: the next move only takes a new reference.
  vm.moveMouse(110, 100);
  vm.pump(10);
  EXPECT_EQ(promptsOpened(), 2);
  EXPECT_EQ(ShellState.mouseReference.x, 110);
  // Four pixels from the new reference at 110, just enough to ask a third time.
  vm.at(5, [&] { vm.moveMouse(114, 100); });
  vm.at(15, [&] { vm.pressKey(VK_ESCAPE); });
  vm.pump(30);
  EXPECT_EQ(promptsOpened(), 3);
  EXPECT_TRUE(IsWindow(saver));
}

TEST_F(SaverInput, TheRightPasswordClosesTheSaver) {
  protect();
  vm.at(10, [&] { vm.pressKey(VK_SPACE); });
  // The stored password is "secret", so the comparison ignores case.
  vm.at(20, [&] { vm.typeText("SECRET"); });
  vm.at(30, [&] { vm.pressKey(VK_RETURN); });
  int exitCode = -1;
  EXPECT_FALSE(vm.pump(100, &exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(IsWindow(saver));
  EXPECT_EQ(ShellState.dismissInProgress, 1) << "stays set while the close is on its way";
}

}  // namespace
