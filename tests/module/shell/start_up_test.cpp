/*
 * Runs WinMain() from start to exit on a simulated machine and checks exit codes, the windows that
 * open and what stays behind. WinMain() returns only when its run is over, so input is scheduled
 * beforehand with vm.at() or script() and the results are checked after the call or inside the
 * scheduled steps. The host's fault table both counts system calls and makes chosen ones fail;
 * tests and tear-down read the same counts. Protected runs take their password from a profile that
 * must be written before the start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "module/password/password_encoding.h"
#include "tests/support/module_machine.h"
#include "tests/support/test_windows.h"

namespace {

using keldoran::testing::MakePlainWindow;
using keldoran::testing::ModuleMachine;

class StartUp : public ModuleMachine {
 protected:
  // Comparing the two counts also covers runs that set no hook at all, where both are zero.
  void TearDown() override {
    EXPECT_EQ(host::liveProcInstances(), 0);
    EXPECT_EQ(host::current().faults.callCount("SetWindowsHook"),
              host::current().faults.callCount("UnhookWindowsHook"))
        << "the hook is removed at the end";
  }

  // WinMain() takes a writable command line, so the text is copied into a string that lives until
  // the run returns. A nonzero `previous` plays an earlier copy that is still running.
  int winMain(const char* commandLine, HINSTANCE previous = HINSTANCE()) {
    std::string line = commandLine;
    return WinMain(instance, previous, line.data(), SW_SHOWNORMAL);
  }

  // At most 31 characters are copied into the zeroed 32 bytes, so the text stays terminated for
  // the in-place encoding.
  void protectWith(const char* password) {
    char stored[32] = {};
    std::string(password).copy(stored, sizeof stored - 1);
    EncodePassword(stored);
    writeProfile(std::string("[ScreenSaver.Keldoran]\nPWProtected=1\n[ScreenSaver]\nPassword=") +
                 stored + "\n");
  }

  // A cheap picture of the whole screen, to see whether it changes.
  uint64_t screenHash() const {
    // Takes every third pixel both ways, 160 rows of 214. A change that falls between these points
    // goes unseen, and the same pixels in another order give another hash.
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < 480; y += 3) {
      for (int x = 0; x < 640; x += 3) {
        hash = (hash ^ vm.pixel(x, y)) * 1099511628211ull;
      }
    }
    return hash;
  }
};

struct ModeRow {
  const char* line;
  const char* mode;  // "saver", "owned" or "alone"
  int exitCode;
};

class CommandLineRun : public StartUp, public ::testing::WithParamInterface<ModeRow> {};

// Escape ends either mode: it dismisses the saver and cancels the dialog.
TEST_P(CommandLineRun, RunsTheModeAndReturnsItsExitCode) {
  const ModeRow& row = GetParam();
  // This window is active when the run starts, which makes it the one a configure dialog can take
  // as its owner.
  HWND active = MakePlainWindow(instance);
  std::string what;
  // Neither expected owner has this value, so a scheduled step that did not run cannot pass for a
  // dialog without an owner.
  HWND owner = HWND(0xFFFF);
  vm.at(100, [&] {
    HWND window = GetActiveWindow();
    what = classOf(window);
    owner = GetParent(window);
    vm.pressKey(VK_ESCAPE);
  });
  EXPECT_EQ(winMain(row.line), row.exitCode);
  if (std::string(row.mode) == "saver") {
    EXPECT_EQ(what, "WindowsScreenSaverClass");
  } else {
    // The dialog has given the activation back to the plain window, whose title is "owner".
    EXPECT_EQ(textOf(GetActiveWindow()), "owner");
    EXPECT_NE(what, "WindowsScreenSaverClass");
    EXPECT_EQ(owner, std::string(row.mode) == "owned" ? active : HWND());
  }
  DestroyWindow(active);
}

// The switch may start with a slash, a hyphen or nothing and may be in either case, but it must be
// the whole line: a leading space or a further argument leads to the dialog without an owner, like
// an empty line or an unknown letter.
INSTANTIATE_TEST_SUITE_P(Switches, CommandLineRun,
                         ::testing::Values(ModeRow{"/s", "saver", 0}, ModeRow{"-S", "saver", 0},
                                           ModeRow{"s", "saver", 0}, ModeRow{"/C", "owned", 1},
                                           ModeRow{"-c", "owned", 1}, ModeRow{"c", "owned", 1},
                                           ModeRow{"", "alone", 1}, ModeRow{" /s", "alone", 1},
                                           ModeRow{"/s 1", "alone", 1}, ModeRow{"/x", "alone", 1}),
                         [](const ::testing::TestParamInfo<ModeRow>& info) {
                           // Test names may hold only letters, digits and underscores. The index
                           // keeps them distinct where two lines turn into the same text, as "/s"
                           // and "-s" would, and the empty line becomes "line__6".
                           std::string name;
                           for (const char* c = info.param.line; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return "line_" + name + "_" + std::to_string(info.index);
                         });

TEST_F(StartUp, F1InTheChangePasswordDialogOfAConfigureRunOpensHelp) {
  std::string shownByF1;
  HWND configure = NULL;
  HWND change = NULL;
  // A delay counts from the step before, which gives a window opened by one step time to become
  // active before the next asks for it.
  script({
      {10,
       [&] {
         configure = GetActiveWindow();
         vm.pressKeyWith(VK_MENU, 'P');  // protection on: Set Password becomes usable
       }},
      {10, [&] { vm.pressKeyWith(VK_MENU, 'S'); }},
      {10,
       [&] {
         change = GetActiveWindow();
         EXPECT_EQ(textOf(change), "Change Password");
         vm.pressKey(VK_F1);
       }},
      {10,
       [&] {
         shownByF1 = classOf(GetActiveWindow());
         // The help window took the activation, and the Escape that follows must reach the dialog
         // instead.
         SetActiveWindow(change);
       }},
      {10, [&] { vm.pressKey(VK_ESCAPE); }},
      {10,
       [&] {
         EXPECT_EQ(GetActiveWindow(), configure);
         // Accepting the configure dialog is what stores the switch turned on in the first step.
         vm.pressKey(VK_RETURN);
       }},
  });
  EXPECT_EQ(winMain("/c"), 1);
  EXPECT_EQ(shownByF1, "MS_WINHELP");
  EXPECT_EQ(host::current().faults.callCount("WinHelp"), 2) << "started, then quit with the dialog";
  EXPECT_EQ(profileValue("ScreenSaver.Keldoran", "PWProtected"), "1");
}

TEST_F(StartUp, ASecondCopyOfTheSaverEndsAtOnce) {
  // The hook is set before the earlier copy is noticed, so it has to be removed on this way out
  // too; classes, windows and the search for Pen Windows come later and are not reached.
  EXPECT_EQ(winMain("/s", HINSTANCE(0x1234)), 0);
  EXPECT_EQ(host::current().faults.callCount("CreateWindowEx"), 0);
  EXPECT_EQ(host::current().faults.callCount("RegisterClass"), 0);
  EXPECT_EQ(host::current().faults.callCount("SetWindowsHook"), 1) << "hook set up and undone";
  EXPECT_EQ(host::current().faults.callCount("GetProcAddress"), 0) << "no Pen Windows";
}

TEST_F(StartUp, AConfigureRunIsNotAffectedByASecondCopy) {
  // Return accepts the dialog with protection off. The "0" found afterwards shows that the dialog
  // ran and stored its setting.
  vm.at(10, [&] { vm.pressKey(VK_RETURN); });
  EXPECT_EQ(winMain("/c", HINSTANCE(0x1234)), 1);
  EXPECT_EQ(profileValue("ScreenSaver.Keldoran", "PWProtected"), "0");
}

TEST_F(StartUp, FailuresEndTheRunQuietly) {
  struct Row {
    const char* operation;
    int nth;
    const char* line;
    int exitCode;
  };
  const Row rows[] = {
      {"RegisterClass", 1, "/s", 0},
      {"CreateWindowEx", 1, "/s", 0},
      {"MakeProcInstance", 2, "/c", 0},  // the configure dialog's; the first is the hook's
  };
  for (const Row& row : rows) {
    // Drops the previous row's fault and restarts the numbering of calls. No input is scheduled,
    // so a run that opened a window after all would wait instead of returning.
    host::current().faults.clear();
    host::current().faults.failOperation(row.operation, row.nth);
    EXPECT_EQ(winMain(row.line), row.exitCode) << row.operation;
  }
}

// The help key is an extra: when its message or its thunk cannot be had, no hook is set, and the
// dialog still runs to its usual exit code of 1.
TEST_F(StartUp, WithoutAHelpMessageOrHookThunkF1IsAnOrdinaryKey) {
  for (const char* operation : {"RegisterWindowMessage", "MakeProcInstance"}) {
    host::current().faults.clear();
    host::current().faults.failOperation(operation, 1);
    vm.at(10, [&] { vm.pressKey(VK_ESCAPE); });
    EXPECT_EQ(winMain("/c"), 1) << operation;
    EXPECT_EQ(host::current().faults.callCount("SetWindowsHook"), 0) << operation;
    EXPECT_EQ(host::current().faults.callCount("UnhookWindowsHook"), 0) << operation;
  }
}

TEST_F(StartUp, WithoutProtectionAKeyEndsTheSaverWithExitCodeZero) {
  vm.at(2000, [&] { vm.pressKey('A'); });
  EXPECT_EQ(winMain("/s"), 0);
  EXPECT_FALSE(IsWindow(ShellState.mainWindow));
}

TEST_F(StartUp, WithProtectionOnlyTheRightPasswordEndsTheSaver) {
  protectWith("Chalk");
  HWND saver = NULL;
  HWND prompt = NULL;
  uint64_t behindNotice[2] = {};
  script({
      {1500,
       [&] {
         saver = GetActiveWindow();
         // This point and (100, 100) are 1 + 1 = 2 pixels apart, within the limit of three. The
         // later (110, 100) is ten from either, so the prompt opens whichever of them is the
         // reference.
         vm.moveMouse(101, 101);
       }},
      {10, [&] { vm.moveMouse(100, 100); }},
      {10, [&] { vm.moveMouse(110, 100); }},  // far enough: the prompt
      {50,
       [&] {
         prompt = GetActiveWindow();
         EXPECT_NE(prompt, saver);
         EXPECT_EQ(GetParent(prompt), saver);
         RECT frame;
         GetWindowRect(prompt, &frame);
         // Half of the 640-pixel screen; the tolerance takes up the rounding of an odd width.
         EXPECT_NEAR((frame.left + frame.right) / 2, 320, 1) << "centred";
         EXPECT_TRUE(vm.snapshot(std::string(KELDORAN_BINARY_DIR) + "/saver_with_prompt.png"));
         vm.pressKey(VK_ESCAPE);
       }},
      // Cancelled: the saver goes on; a key opens a new prompt.
      {100,
       [&] {
         EXPECT_EQ(GetActiveWindow(), saver);
         EXPECT_TRUE(IsWindow(saver));
         vm.pressKey('Z');
       }},
      {50, [&] { vm.typeText("wrong"); }},
      {50, [&] { vm.pressKey(VK_RETURN); }},
      {50, [&] { behindNotice[0] = screenHash(); }},
      {1500,
       [&] {
         behindNotice[1] = screenHash();
         EXPECT_TRUE(vm.snapshot(std::string(KELDORAN_BINARY_DIR) + "/saver_with_notice.png"));
         // Closing the notice ends the refused prompt as well, so the space that follows reaches
         // the saver and opens a new one.
         vm.pressKey(VK_RETURN);
       }},
      // Alt+F4, Alt+Tab and the task list change nothing in a new prompt.
      {100, [&] { vm.pressKey(VK_SPACE); }},
      {50,
       [&] {
         prompt = GetActiveWindow();
         EXPECT_NE(prompt, saver);
         vm.pressKeyWith(VK_MENU, VK_F4);
       }},
      {50, [&] { vm.pressKeyWith(VK_MENU, VK_TAB); }},
      {50, [&] { SendMessage(prompt, WM_SYSCOMMAND, SC_TASKLIST, 0); }},  // what Ctrl+Esc asks
      {50,
       [&] {
         EXPECT_EQ(GetActiveWindow(), prompt) << "the prompt is still up";
         EXPECT_TRUE(IsWindow(saver));
         // The stored password is "Chalk", so letter case does not matter.
         vm.typeText("cHALK");
       }},
      {50, [&] { vm.pressKey(VK_RETURN); }},
  });
  EXPECT_EQ(winMain("/s"), 0);
  EXPECT_FALSE(IsWindow(saver));
  EXPECT_NE(behindNotice[0], behindNotice[1]) << "the chalk went on writing behind the notice";
}

// The prompt opened and cancelled while the finished board holds: what it
// covered, its own text's clipped edge included, comes back as it was.
TEST_F(StartUp, TheBoardThePromptCoveredComesBackWhenItCloses) {
  protectWith("Chalk");
  // Different start values, so the comparison fails if the steps do not run.
  uint64_t before = 0, after = 1;
  // Looks again every 40 ms until the board holds with at least 100 ticks left; a hold that is
  // nearly over is let pass, since a board that moved on would change the hash by itself. It is a
  // std::function because it schedules itself by name, and it must outlive the run, as the
  // scheduled steps refer to it and to the locals.
  std::function<void()> openOnceHolding = [&] {
    if (DisplayCycle.cycleState != CycleHolding || DisplayCycle.ticksLeft < 100) {
      vm.at(40, openOnceHolding);
      return;
    }
    // Taken before the key, while no prompt covers the board yet.
    before = screenHash();
    vm.pressKey('A');
    vm.at(200, [&] {
      vm.pressKey(VK_ESCAPE);
      vm.at(100, [&] {
        after = screenHash();
        // The picture is done; a second prompt with the right password lets the run end.
        vm.pressKey('A');
        vm.at(100, [&] {
          vm.typeText("chalk");
          vm.at(50, [&] { vm.pressKey(VK_RETURN); });
        });
      });
    });
  };
  vm.at(40, openOnceHolding);
  EXPECT_EQ(winMain("/s"), 0);
  EXPECT_EQ(after, before);
}

// Faults on the way to the prompt and inside it: none of them opens a
// protected saver. A wrong password is typed (the empty password, when
// one is stored); the saver must still be there after its notice.
struct FaultRow {
  const char* operation;
  int nth;
  const char* password = "";  // stored
};

class FaultOnTheWayToThePrompt : public StartUp, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(FaultOnTheWayToThePrompt, KeepsAProtectedSaverLocked) {
  const FaultRow& row = GetParam();
  // The typed text has to be wrong in either case: "wrong" against an empty password, nothing
  // against "Chalk". Typing nothing matters there, because a failed read of the stored password
  // leaves an empty entry that must not count as a match.
  const bool stored = *row.password != 0;
  if (stored) {
    protectWith(row.password);
  } else {
    writeProfile("[ScreenSaver.Keldoran]\nPWProtected=1\n[ScreenSaver]\nPassword=\n");
  }
  // Set before the run, so the numbering of calls includes those made during start-up.
  host::current().faults.failOperation(row.operation, row.nth);
  bool stillLocked = false;
  script({
      {1500, [&] { vm.pressKey('A'); }},
      {50, [&] { vm.typeText(stored ? "" : "wrong"); }},
      {50, [&] { vm.pressKey(VK_RETURN); }},
      {100, [&] { vm.pressKey(VK_RETURN); }},  // the notice's OK
      {100,
       [&] {
         stillLocked = IsWindow(ShellState.mainWindow) != 0;
         // The right password, with no more faults, ends the run.
         host::current().faults.failOperation(row.operation, 1 << 30);
         vm.pressKey('A');
       }},
      {50, [&] { vm.typeText(row.password); }},
      {50, [&] { vm.pressKey(VK_RETURN); }},
  });
  EXPECT_EQ(winMain("/s"), 0);
  EXPECT_TRUE(stillLocked);
}

// The number picks the moment: GetMessage 1 fails as the loop starts, while the higher ones fall
// later in the same run. A change in how many messages a run handles shifts what those rows hit.
INSTANTIATE_TEST_SUITE_P(Faults, FaultOnTheWayToThePrompt,
                         ::testing::Values(FaultRow{"GetMessage", 1}, FaultRow{"GetMessage", 30},
                                           FaultRow{"GetMessage", 38}, FaultRow{"GetMessage", 39},
                                           FaultRow{"GetMessage", 40}, FaultRow{"GetMessage", 41},
                                           FaultRow{"LoadString", 1}, FaultRow{"LoadString", 2},
                                           FaultRow{"LoadString", 3}, FaultRow{"LoadString", 4},
                                           FaultRow{"LoadString", 5},
                                           FaultRow{"GetPrivateProfileInt", 1},
                                           FaultRow{"GetPrivateProfileInt", 2},
                                           FaultRow{"GetDlgItemText", 1},
                                           // The stored password read at the prompt fails: the
                                           // empty entry must not match.
                                           FaultRow{"GetPrivateProfileString", 2, "Chalk"}),
                         [](const ::testing::TestParamInfo<FaultRow>& info) {
                           return std::string(info.param.operation) +
                                  std::to_string(info.param.nth) +
                                  (*info.param.password ? "WithAPassword" : "");
                         });

}  // namespace
