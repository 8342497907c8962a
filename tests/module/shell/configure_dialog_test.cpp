#include "module/shell/configure_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "tests/support/module_machine.h"
#include "tests/support/test_windows.h"

namespace {

using keldoran::testing::MakePlainWindow;
using keldoran::testing::ModuleMachine;

constexpr int kProtectedBox = 108;
constexpr int kSetPassword = 109;

class ConfigureDialog : public ModuleMachine {
 protected:
  void SetUp() override {
    ModuleMachine::SetUp();
    // Only the section name is loaded here, not the further texts that loadTexts() adds, so these
    // runs show that the dialog needs nothing more from its caller.
    LoadString(instance, 1007, SharedStrings.appSection, sizeof SharedStrings.appSection);
  }
  void TearDown() override { EXPECT_EQ(host::liveProcInstances(), 0); }

  // Runs the dialog; `steps` run 10 ms apart, each with the dialog that is
  // active then.
  UINT run(std::vector<std::function<void(HWND)>> steps, UINT ownerWanted = 0) {
    std::vector<Step> script;
    for (auto& step : steps) {
      // GetActiveWindow is called when the step fires, not when the script is built; a step that
      // follows the opening of a nested dialog thus receives that dialog.
      script.push_back({10, [step] { step(GetActiveWindow()); }});
    }
    // The local vector hides the member function of the same name, hence the explicit this.
    this->script(std::move(script));
    return RunConfigureDialog(instance, ownerWanted);
  }

  std::string switchValue() const { return profileValue("ScreenSaver.Keldoran", "PWProtected"); }
};

TEST_F(ConfigureDialog, ShowsTheStoredSwitch) {
  struct Row {
    const char* name;
    const char* profile;
    UINT checked;
    bool setPasswordEnabled;
  };
  // Any nonzero number shows as ticked: the stored 7 must come back from the box as 1, with Set
  // Password enabled just as for a stored 1.
  const Row rows[] = {
      {"no key", "", 0, false},
      {"off", "[ScreenSaver.Keldoran]\nPWProtected=0\n", 0, false},
      {"on", "[ScreenSaver.Keldoran]\nPWProtected=1\n", 1, true},
      {"hand-edited 7", "[ScreenSaver.Keldoran]\nPWProtected=7\n", 1, true},
  };
  for (const Row& row : rows) {
    writeProfile(row.profile);
    // 99 is no button state, so a step that never ran cannot pass for an unticked box.
    UINT checked = 99;
    bool enabled = false;
    bool focusOnBox = false;
    std::string caption;
    UINT result = run({[&](HWND dialog) {
      caption = textOf(dialog);
      checked = IsDlgButtonChecked(dialog, kProtectedBox);
      enabled = itemEnabled(dialog, kSetPassword);
      focusOnBox = GetFocus() == GetDlgItem(dialog, kProtectedBox);
      if (row.checked) {
        EXPECT_TRUE(vm.snapshot(std::string(KELDORAN_BINARY_DIR) + "/configure_dialog.png"));
      }
      vm.pressKey(VK_ESCAPE);
    }});
    // The result is 1 although Escape cancelled the dialog: it says that the dialog was run, not
    // that OK was chosen.
    EXPECT_EQ(result, 1u) << row.name;
    EXPECT_EQ(caption, "Vantrell Keldoran") << row.name;
    EXPECT_EQ(checked, row.checked) << row.name;
    EXPECT_EQ(enabled, row.setPasswordEnabled) << row.name;
    EXPECT_TRUE(focusOnBox) << row.name;
  }
}

TEST_F(ConfigureDialog, TheBoxEnablesSetPasswordAtOnce) {
  writeProfile("");
  std::vector<bool> enabled;
  std::vector<UINT> checked;
  auto look = [&](HWND dialog) {
    enabled.push_back(itemEnabled(dialog, kSetPassword));
    checked.push_back(IsDlgButtonChecked(dialog, kProtectedBox));
  };
  // Each step looks at the effect of the key pressed in the step before it, since the dialog
  // handles that key only after the step has returned to its loop. From an empty profile the box
  // goes to 1 with Space, to 0 with Alt+P and back to 1 with Space, and the button's enabled state
  // follows it.
  run({
      [&](HWND) { vm.pressKey(VK_SPACE); },
      [&](HWND dialog) {
        look(dialog);
        vm.pressKeyWith(VK_MENU, 'P');  // the mnemonic
      },
      [&](HWND dialog) {
        look(dialog);
        vm.pressKey(VK_SPACE);
      },
      [&](HWND dialog) {
        look(dialog);
        vm.pressKey(VK_ESCAPE);
      },
  });
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(checked, (std::vector<UINT>{1, 0, 1}));
}

TEST_F(ConfigureDialog, OkWritesTheBoxEveryTimeCancelWritesNothing) {
  struct Row {
    const char* name;
    const char* before;  // stored value before, "" for none
    bool toggle;
    bool ok;
    const char* after;
  };
  // OK writes the state of the box, not the number that was read: a stored 2 shows as ticked, so
  // OK alone writes "1", and one click followed by OK writes "0". With no key stored, OK still
  // writes "0", whereas Cancel leaves the key missing.
  const Row rows[] = {
      {"OK unchanged off", "0", false, true, "0"},
      {"OK unchanged on", "1", false, true, "1"},
      {"OK with no key yet", "", false, true, "0"},
      {"OK after ticking", "0", true, true, "1"},
      {"OK after unticking", "1", true, true, "0"},
      {"hand-edited 2 unticked by one click", "2", true, true, "0"},
      {"hand-edited 2 stored as ticked", "2", false, true, "1"},
      {"Cancel after ticking", "0", true, false, "0"},
      {"Cancel after unticking", "1", true, false, "1"},
      {"Cancel with no key", "", true, false, "<none>"},
  };
  for (const Row& row : rows) {
    // An empty `before` empties the file, so nothing written for the previous row is left.
    writeProfile(*row.before
                     ? std::string("[ScreenSaver.Keldoran]\nPWProtected=") + row.before + "\n"
                     : std::string(""));
    run({
        [&](HWND) {
          if (row.toggle) vm.pressKey(VK_SPACE);
        },
        [&](HWND dialog) {
          if (row.ok) {
            clickItem(dialog, IDOK);
          } else {
            clickItem(dialog, IDCANCEL);
          }
        },
    });
    EXPECT_EQ(switchValue(), row.after) << row.name;
  }
}

// A switch that cannot be stored (a read-only file, a failed write, a
// number that could not be formatted) is said so; the dialog stays and the
// stored value is as it was.
TEST_F(ConfigureDialog, ASwitchThatCannotBeStoredIsToldAndTheOldOneStays) {
  const char kNotSavedText[] =
      "The new settings could not be saved.\n\nCheck that the disk is not full and that the "
      "settings file can be written to, and then try again.";
  for (const char* why : {"read-only file", "WritePrivateProfileString", "wsprintf"}) {
    writeProfile("[ScreenSaver.Keldoran]\nPWProtected=0\n");
    if (std::string(why) == "read-only file") {
      chmod(profilePath().c_str(), 0444);
    } else {
      host::current().faults.failOperation(why, 1);
    }
    std::string caption, text;
    bool dialogStayed = false;
    run({
        [&](HWND) { vm.pressKey(VK_SPACE); },
        [&](HWND dialog) { clickItem(dialog, IDOK); },
        [&](HWND box) {
          caption = textOf(box);
          for (const std::string& each : childTexts(box)) {
            if (each.size() > text.size()) text = each;
          }
          vm.pressKey(VK_RETURN);
        },
        [&](HWND dialog) {
          dialogStayed = itemEnabled(dialog, kSetPassword);
          clickItem(dialog, IDCANCEL);
        },
    });
    chmod(profilePath().c_str(), 0600);
    host::current().faults.clear();
    EXPECT_EQ(caption, "Vantrell Keldoran") << why;
    EXPECT_EQ(text, kNotSavedText) << why;
    EXPECT_TRUE(dialogStayed) << why;
    EXPECT_EQ(switchValue(), "0") << why;
  }
}

TEST_F(ConfigureDialog, EveryWayOfCancellingKeepsTheStoredValue) {
  for (const char* way : {"Escape", "Alt+F4", "system menu close"}) {
    writeProfile("[ScreenSaver.Keldoran]\nPWProtected=1\n");
    // Unticking first makes a wrong save visible: it would leave "0" where "1" is expected.
    run({
        [&](HWND) { vm.pressKey(VK_SPACE); },
        [&](HWND dialog) {
          std::string w = way;
          if (w == "Escape") vm.pressKey(VK_ESCAPE);
          if (w == "Alt+F4") vm.pressKeyWith(VK_MENU, VK_F4);
          if (w == "system menu close") SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        },
    });
    EXPECT_EQ(switchValue(), "1") << way;
  }
}

TEST_F(ConfigureDialog, SetPasswordOpensTheChangePasswordDialogAndReturnsTheFocusToOk) {
  // Written once, before the loop, so the password stored by the Return pass is still in the file
  // for the last check.
  writeProfile("[ScreenSaver.Keldoran]\nPWProtected=1\n");
  for (int end : {VK_ESCAPE, VK_RETURN}) {
    HWND configure = NULL;
    std::string inner;
    bool focusOnOk = false;
    // Alt+S opens a second modal dialog inside the first one's loop. The next two steps run in
    // that inner loop, and the last one runs after it has ended, with the configure dialog active
    // again.
    run({
        [&](HWND dialog) {
          configure = dialog;
          vm.pressKeyWith(VK_MENU, 'S');
        },
        [&](HWND dialog) {
          inner = textOf(dialog);
          EXPECT_EQ(GetParent(dialog), configure) << "owned by the configure dialog";
          if (end == VK_RETURN) {
            vm.typeText("pw");
            vm.pressKey(VK_TAB);
            vm.typeText("pw");
          }
        },
        [&](HWND) { vm.pressKey(end); },
        [&](HWND dialog) {
          EXPECT_EQ(dialog, configure);
          focusOnOk = GetFocus() == GetDlgItem(dialog, IDOK);
          vm.pressKey(VK_ESCAPE);
        },
    });
    EXPECT_EQ(inner, "Change Password");
    EXPECT_TRUE(focusOnOk) << (end == VK_ESCAPE ? "after Cancel" : "after OK");
  }
  EXPECT_NE(profileValue("ScreenSaver", "Password"), "<none>")
      << "the password stays though the configure dialog was cancelled";
}

TEST_F(ConfigureDialog, IsOwnedByTheActiveWindowOnlyWhenAnOwnerIsWanted) {
  writeProfile("");
  HWND active = keldoran::testing::MakePlainWindow(instance);
  SetActiveWindow(active);
  // The same window stays active for both values, so the argument alone decides whether it becomes
  // the owner.
  for (UINT wanted : {1u, 0u}) {
    // A value that is neither NULL nor the active window, so a step that never ran is not taken
    // for a dialog without an owner.
    HWND owner = HWND(0xFFFF);
    run({[&](HWND dialog) {
          owner = GetParent(dialog);
          vm.pressKey(VK_ESCAPE);
        }},
        wanted);
    EXPECT_EQ(owner, wanted ? active : HWND()) << "owner wanted: " << wanted;
  }
  DestroyWindow(active);

  HWND owner = HWND(0xFFFF);
  run({[&](HWND dialog) {
        owner = GetParent(dialog);
        vm.pressKey(VK_ESCAPE);
      }},
      1);
  EXPECT_EQ(owner, HWND()) << "wanted, but no window is active";
}

TEST_F(ConfigureDialog, FailuresAreQuiet) {
  writeProfile("[ScreenSaver.Keldoran]\nPWProtected=1\n");
  // A marker that tells the two failures apart: without a procedure instance the function returns
  // 0 before touching mainWindow, so 77 stays; when DialogBox fails it returns 1 and mainWindow
  // has become NULL.
  ShellState.mainWindow = HWND(77);
  host::current().faults.failOperation("MakeProcInstance", 1);
  EXPECT_EQ(RunConfigureDialog(instance, 1), 0u) << "no procedure instance, no dialog";
  EXPECT_EQ(ShellState.mainWindow, HWND(77)) << "nothing done";
  host::current().faults.clear();

  host::current().faults.failOperation("DialogBox", 1);
  EXPECT_EQ(RunConfigureDialog(instance, 0), 1u) << "a dialog that cannot be made still counts";
  EXPECT_EQ(ShellState.mainWindow, HWND());
  host::current().faults.clear();

  // No instance for the change-password dialog: Set Password does nothing.
  bool stillHere = false;
  run({
      [&](HWND) {
        // Armed inside the step, when the configure dialog is already open with its own procedure
        // instance, so the failure meets the one wanted for Set Password.
        host::current().faults.failOperation("MakeProcInstance", 1);
        vm.pressKeyWith(VK_MENU, 'S');
      },
      [&](HWND dialog) {
        stillHere = textOf(dialog) == "Vantrell Keldoran";
        vm.pressKey(VK_ESCAPE);
      },
  });
  EXPECT_TRUE(stillHere);
}

}  // namespace
