/*
 * Drives the password-changing dialog with scripted keystrokes and checks what it enables, what it
 * says and what ends up in the profile. A case writes the profile, then hands run a list of steps;
 * run queues them and opens the dialog, which blocks until a step closes it. What one step types
 * is checked in a later one, once the dialog has handled the input. The result (1 for a stored
 * change, 0 for a cancelled dialog) and the stored value are checked after run returns, so a
 * script has to end by closing the dialog.
 */
#include "module/password/change_password.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "module/password/password_encoding.h"
#include "tests/support/module_machine.h"
#include "tests/support/test_windows.h"

namespace {

using keldoran::testing::MakePlainWindow;
using keldoran::testing::ModuleMachine;
using keldoran::testing::StoredFormOf;

// The steps find the controls by number, so these ids have to agree with dialog template 2000,
// which run opens.
constexpr int kOldLabel = 100, kNewLabel = 101, kRetypeLabel = 102;
constexpr int kOldField = 104, kNewField = 105, kRetypeField = 106;
constexpr int kHelpButton = 109;

// The message texts are compared whole, blank line included; rewording one in the module means
// changing it here too.
const char kMismatchText[] =
    "The values for New Password and Retype New Password do not match.\n\nTry again.";
const char kBadOldText[] =
    "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then "
    "try again.";
const char kNotSavedText[] =
    "The new settings could not be saved.\n\nCheck that the disk is not full and that the "
    "settings file can be written to, and then try again.";
const char kNoHelpText[] =
    "Not enough memory to start Help.\n\nQuit one or more applications to increase available "
    "memory, and then try again.";

class ChangePassword : public ModuleMachine {
 protected:
  void SetUp() override {
    ModuleMachine::SetUp();
    loadTexts();
    owner = MakePlainWindow(instance);
  }
  // A procedure instance that was made during the case and not freed keeps this count above 0.
  void TearDown() override {
    DestroyWindow(owner);
    EXPECT_EQ(host::liveProcInstances(), 0);
  }

  // Replaces the whole profile, so nothing from an earlier row is left.
  void storePassword(const std::string& typed) {
    writeProfile("[ScreenSaver]\nPassword=" + StoredFormOf(typed) + "\n");
  }
  std::string storedPassword() const { return profileValue("ScreenSaver", "Password"); }

  // Runs the dialog as the configure dialog does; `steps` run one after the
  // other, 10 ms apart, each with the dialog, while it is up.
  int run(std::vector<std::function<void(HWND)>> steps) {
    // Shared, because the handle is not known until the first step runs with the new dialog
    // active. Later steps get the same handle even while a message box or the help window is
    // active.
    auto dialog = std::make_shared<HWND>();
    std::vector<Step> script;
    for (auto& step : steps) {
      script.push_back({10, [dialog, step] {
                          if (!*dialog) *dialog = GetActiveWindow();
                          step(*dialog);
                        }});
    }
    // Queued first, since DialogBox does not return until the dialog ends. The local vector hides
    // the method of the same name, hence this->.
    this->script(std::move(script));
    return DialogBox(instance, MAKEINTRESOURCE(2000), owner, DLGCHANGEPASSWORD);
  }

  // The text of the message box that is up, and closes it with Enter.
  std::function<void(HWND)> readMessageBox(std::string* caption, std::string* text) {
    // The longest child text is taken as the message, which tells it from the button's caption.
    // Only a longer text replaces *text, so the caller passes an empty string.
    return [this, caption, text](HWND dialog) {
      HWND box = GetActiveWindow();
      EXPECT_NE(box, dialog) << "a message box is up";
      *caption = textOf(box);
      for (const std::string& each : childTexts(box)) {
        if (each.size() > text->size()) *text = each;
      }
      vm.pressKey(VK_RETURN);
    };
  }

  // DM_GETDEFID returns the id in the low word and a flag in the high word.
  static int defaultButton(HWND dialog) { return LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)); }

  HWND owner;
};

// With a password stored, only the old one can be entered and OK is the default. With none, the
// new fields are open at once, but OK is disabled and Cancel is the default.
TEST_F(ChangePassword, OpensInTheModeOfTheStoredPassword) {
  struct Row {
    const char* mode;
    bool stored;
    bool oldEnabled, newEnabled, okEnabled;
    int focus, defaultId;
  };
  const Row rows[] = {
      {"password stored", true, true, false, true, kOldField, IDOK},
      {"no password", false, false, true, false, kNewField, IDCANCEL},
  };
  for (const Row& row : rows) {
    if (row.stored) {
      storePassword("secret");
    } else {
      writeProfile("");
    }
    int result = run({[&](HWND dialog) {
      EXPECT_EQ(textOf(dialog), "Change Password") << row.mode;
      EXPECT_EQ(itemEnabled(dialog, kOldLabel), row.oldEnabled) << row.mode;
      EXPECT_EQ(itemEnabled(dialog, kOldField), row.oldEnabled) << row.mode;
      for (int id : {kNewLabel, kNewField, kRetypeLabel, kRetypeField}) {
        EXPECT_EQ(itemEnabled(dialog, id), row.newEnabled) << row.mode << ", control " << id;
      }
      EXPECT_EQ(itemEnabled(dialog, IDOK), row.okEnabled) << row.mode;
      EXPECT_TRUE(itemEnabled(dialog, IDCANCEL)) << row.mode;
      EXPECT_TRUE(itemEnabled(dialog, kHelpButton)) << row.mode;
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, row.focus)) << row.mode;
      EXPECT_EQ(defaultButton(dialog), row.defaultId) << row.mode;
      EXPECT_TRUE(vm.snapshot(std::string(KELDORAN_BINARY_DIR) + "/change_password_" +
                              (row.stored ? "stored" : "none") + ".png"));
      // Enter presses the default button: Cancel when nothing is stored.
      vm.pressKey(row.stored ? VK_ESCAPE : VK_RETURN);
    }});
    EXPECT_EQ(result, 0) << row.mode;
    EXPECT_EQ(storedPassword(), row.stored ? StoredFormOf("secret") : "<none>")
        << row.mode << ": nothing written";
  }
}

// OK and the default button follow whether New Password has text: "ab" enables OK, and two
// backspaces hand the default back to Cancel.
TEST_F(ChangePassword, WithNothingStoredOkFollowsTheNewEntry) {
  writeProfile("");
  int result = run({
      [&](HWND) { vm.typeText("ab"); },
      [&](HWND dialog) {
        EXPECT_TRUE(itemEnabled(dialog, IDOK));
        EXPECT_EQ(defaultButton(dialog), IDOK);
        vm.pressKey(VK_BACK);
        vm.pressKey(VK_BACK);
      },
      [&](HWND dialog) {
        EXPECT_FALSE(itemEnabled(dialog, IDOK)) << "empty again";
        EXPECT_EQ(defaultButton(dialog), IDCANCEL);
        vm.typeText("Chalk");
        vm.pressKey(VK_TAB);
        vm.typeText("cHALK");  // letter case does not count
      },
      [&](HWND) { vm.pressKey(VK_RETURN); },
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(storedPassword(), StoredFormOf("chalk"));
}

TEST_F(ChangePassword, AStoredPasswordMustBeGivenFirstInAnyCase) {
  storePassword("secret");
  int result = run({
      [&](HWND) { vm.typeText("SeCrEt"); },
      [&](HWND dialog) {
        // Text in Old Password is enough to enable these; whether it is the right password is not
        // decided until OK.
        for (int id : {kNewLabel, kNewField, kRetypeLabel, kRetypeField}) {
          EXPECT_TRUE(itemEnabled(dialog, id)) << "control " << id;
        }
        vm.pressKey(VK_TAB);
        vm.typeText("board");
        vm.pressKey(VK_TAB);
        vm.typeText("board");
      },
      [&](HWND) { vm.pressKey(VK_RETURN); },
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(storedPassword(), StoredFormOf("board"));
}

// The two new entries agree, which leaves the old password as the only reason to refuse. An empty
// one is refused as well. "BP" and "B0" give encoded bytes that differ only by 0x20, so a
// comparison that ignored case would let "B0" through.
TEST_F(ChangePassword, AWrongOldPasswordIsRefusedAndEveryFieldCleared) {
  struct Row {
    const char* stored;
    const char* old;
  };
  // "B0" encodes to "sO", "BP" to "So".
  const Row rows[] = {{"secret", "wrong"}, {"secret", ""}, {"BP", "B0"}};
  for (const auto& [stored, old] : rows) {
    storePassword(stored);
    std::string caption, text;
    int result = run({
        [&](HWND dialog) {
          vm.typeText(old);
          // While Old Password is empty the new fields are disabled and cannot be typed into, so
          // this row tries OK alone.
          if (*old) {
            vm.pressKey(VK_TAB);
            vm.typeText("new");
            vm.pressKey(VK_TAB);
            vm.typeText("new");
          } else {
            EXPECT_FALSE(itemEnabled(dialog, kNewField)) << "nothing typed yet";
            EXPECT_TRUE(itemEnabled(dialog, IDOK)) << "OK is always there";
          }
        },
        [&](HWND) { vm.pressKey(VK_RETURN); },
        readMessageBox(&caption, &text),
        [&](HWND dialog) {
          // The refusal takes the dialog back to its opening state: with Old Password empty again,
          // the new fields are disabled too.
          EXPECT_EQ(itemText(dialog, kOldField), "") << old;
          EXPECT_EQ(itemText(dialog, kNewField), "") << old;
          EXPECT_EQ(itemText(dialog, kRetypeField), "") << old;
          EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kOldField)) << old;
          EXPECT_FALSE(itemEnabled(dialog, kNewField)) << old << ": disabled again";
          EXPECT_FALSE(itemEnabled(dialog, kRetypeField)) << old << ": disabled again";
          vm.pressKey(VK_ESCAPE);
        },
    });
    EXPECT_EQ(result, 0) << old;
    EXPECT_EQ(caption, "Change Password") << old;
    EXPECT_EQ(text, kBadOldText) << old;
    EXPECT_EQ(storedPassword(), StoredFormOf(stored)) << old << ": unchanged";
  }
}

// Where a password is stored the right one is typed first, so "one" against "two" is the only
// reason to refuse. The old entry is kept, and just the new ones have to be typed again.
TEST_F(ChangePassword, DifferentNewEntriesAreRefusedAndBothCleared) {
  struct Row {
    const char* mode;
    bool stored;
  };
  for (const Row& row : {Row{"password stored", true}, Row{"no password", false}}) {
    if (row.stored) {
      storePassword("secret");
    } else {
      writeProfile("");
    }
    std::string caption, text;
    int result = run({
        [&](HWND) {
          if (row.stored) {
            vm.typeText("secret");
            vm.pressKey(VK_TAB);
          }
          vm.typeText("one");
          vm.pressKey(VK_TAB);
          vm.typeText("two");
        },
        [&](HWND) { vm.pressKey(VK_RETURN); },
        readMessageBox(&caption, &text),
        [&](HWND dialog) {
          EXPECT_EQ(itemText(dialog, kNewField), "") << row.mode;
          EXPECT_EQ(itemText(dialog, kRetypeField), "") << row.mode;
          EXPECT_EQ(itemText(dialog, kOldField), row.stored ? "secret" : "") << row.mode;
          EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kNewField)) << row.mode;
          // Here OK depends on New Password, which the refusal has just emptied; with a password
          // stored OK stays enabled.
          if (!row.stored) {
            EXPECT_FALSE(itemEnabled(dialog, IDOK)) << row.mode;
            EXPECT_EQ(defaultButton(dialog), IDCANCEL) << row.mode;
          }
          vm.pressKey(VK_ESCAPE);
        },
    });
    EXPECT_EQ(result, 0) << row.mode;
    EXPECT_EQ(caption, "Change Password") << row.mode;
    EXPECT_EQ(text, kMismatchText) << row.mode;
  }
}

TEST_F(ChangePassword, EmptyNewEntriesRemoveThePassword) {
  storePassword("secret");
  int result = run({
      [&](HWND) { vm.typeText("secret"); },
      [&](HWND) { vm.pressKey(VK_RETURN); },
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(storedPassword(), "");

  // Starts as true, so the check below fails if the step never runs.
  bool oldEnabled = true;
  run({[&](HWND dialog) {
    oldEnabled = itemEnabled(dialog, kOldField);
    vm.pressKey(VK_ESCAPE);
  }});
  EXPECT_FALSE(oldEnabled) << "the next opening has no password to ask for";
}

// A full disk, a read-only file: the person is told, the dialog stays open
// and the old password still unlocks.
TEST_F(ChangePassword, ANewPasswordThatCannotBeStoredIsToldAndTheOldOneStays) {
  for (const char* why : {"read-only file", "failed write"}) {
    storePassword("secret");
    if (std::string(why) == "read-only file") {
      // Done after storePassword, which has to write this same file.
      chmod(profilePath().c_str(), 0444);
    } else {
      host::current().faults.failOperation("WritePrivateProfileString", 1);
    }
    std::string caption, text;
    int result = run({
        [&](HWND) {
          vm.typeText("secret");
          vm.pressKey(VK_TAB);
          vm.typeText("new");
          vm.pressKey(VK_TAB);
          vm.typeText("new");
        },
        [&](HWND) { vm.pressKey(VK_RETURN); },
        readMessageBox(&caption, &text),
        [&](HWND dialog) {
          EXPECT_TRUE(IsWindowVisible(dialog)) << why << ": the dialog stays";
          vm.pressKey(VK_ESCAPE);
        },
    });
    // Both failures are undone before the next round, whose storePassword needs a writable file.
    chmod(profilePath().c_str(), 0600);
    host::current().faults.clear();
    EXPECT_EQ(result, 0) << why;
    EXPECT_EQ(caption, "Change Password") << why;
    EXPECT_EQ(text, kNotSavedText) << why;
    EXPECT_EQ(storedPassword(), StoredFormOf("secret")) << why;
  }
}

// Of the 21 letters a to u, each field keeps the 20 from a to t. The old field is filled first
// because that enables the other two.
TEST_F(ChangePassword, EachFieldTakesTwentyCharacters) {
  storePassword("secret");
  std::string texts[3];
  run({
      [&](HWND) { vm.typeText("abcdefghijklmnopqrstu"); },
      [&](HWND) {
        vm.pressKey(VK_TAB);
        vm.typeText("abcdefghijklmnopqrstu");
        vm.pressKey(VK_TAB);
        vm.typeText("abcdefghijklmnopqrstu");
      },
      [&](HWND dialog) {
        texts[0] = itemText(dialog, kOldField);
        texts[1] = itemText(dialog, kNewField);
        texts[2] = itemText(dialog, kRetypeField);
        vm.pressKey(VK_ESCAPE);
      },
  });
  for (const std::string& text : texts) EXPECT_EQ(text, "abcdefghijklmnopqrst");
}

// A character the Windows character set cannot hold would be stored as
// '?', and any other such character (or '?' itself) would then open the
// saver: every field refuses it with a beep.
TEST_F(ChangePassword, NoFieldTakesACharacterOutsideTheCharacterSet) {
  storePassword("ab");
  // Were the character kept, the old entry would not match "ab" and the new ones would differ,
  // since it sits inside the first and at the start of the second. Then run could not return 1.
  auto typeWithForeign = [&](const char* before, const char* after) {
    vm.typeText(before);
    vm.typeCharacterOutsideCharset();
    vm.typeText(after);
  };
  int result = run({
      [&](HWND) { typeWithForeign("a", "b"); },
      [&](HWND) {
        vm.pressKey(VK_TAB);
        typeWithForeign("c", "d");
        vm.pressKey(VK_TAB);
        typeWithForeign("", "cd");
      },
      [&](HWND) { vm.pressKey(VK_RETURN); },
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(storedPassword(), StoredFormOf("cd"));
  EXPECT_EQ(vm.bells(), 3);
}

// The button makes the first WinHelp call and the end of the dialog the second. helpStarted
// outlives the dialog, so an opening that never asks for help still sends HELP_QUIT, and the count
// goes from 2 to 3.
TEST_F(ChangePassword, HelpIsStartedAndQuitWhenTheDialogEnds) {
  writeProfile("");
  HWND help = NULL;
  run({
      [&](HWND dialog) { clickItem(dialog, kHelpButton); },
      [&](HWND dialog) {
        EXPECT_NE(ChangePasswordState.helpStarted, 0);
        help = GetActiveWindow();
        EXPECT_EQ(classOf(help), "MS_WINHELP") << "the help window, no message box";
        EXPECT_TRUE(vm.snapshot(std::string(KELDORAN_BINARY_DIR) + "/change_password_help.png"));
        // The help window has taken the activation; the dialog needs it back for the Escape in the
        // next step to reach it.
        SetActiveWindow(dialog);
      },
      [&](HWND) { vm.pressKey(VK_ESCAPE); },
  });
  EXPECT_EQ(host::current().faults.callCount("WinHelp"), 2) << "HELP_CONTEXT, then HELP_QUIT";
  EXPECT_FALSE(IsWindow(help)) << "help quit with the dialog";

  // A later opening still quits: the last request succeeded.
  run({[&](HWND) { vm.pressKey(VK_ESCAPE); }});
  EXPECT_EQ(host::current().faults.callCount("WinHelp"), 3);
}

// A failed call is counted too, so 1 means the request alone. helpStarted stays 0, and that keeps
// the end of the dialog from sending HELP_QUIT.
TEST_F(ChangePassword, HelpThatCannotStartIsReportedAndNotQuit) {
  writeProfile("");
  host::current().faults.failOperation("WinHelp", 1);
  std::string caption, text;
  run({
      [&](HWND dialog) { clickItem(dialog, kHelpButton); },
      readMessageBox(&caption, &text),
      [&](HWND dialog) {
        EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays";
        vm.pressKey(VK_ESCAPE);
      },
  });
  EXPECT_EQ(caption, "Vantrell Keldoran");
  EXPECT_EQ(text, kNoHelpText);
  EXPECT_EQ(ChangePasswordState.helpStarted, 0);
  EXPECT_EQ(host::current().faults.callCount("WinHelp"), 1) << "no HELP_QUIT";
}

// WM_NULL is 0, the same as an unregistered helpMessage, so comparing the two numbers alone would
// open help for it.
TEST_F(ChangePassword, TheHelpMessageAsksForHelpOnlyWhenRegistered) {
  writeProfile("");
  // Unregistered (0): a WM_NULL is just a WM_NULL.
  run({[&](HWND dialog) {
    SendMessage(dialog, WM_NULL, 0, 0);
    vm.pressKey(VK_ESCAPE);
  }});
  EXPECT_EQ(host::current().faults.callCount("WinHelp"), 0);

  ShellState.helpMessage = RegisterWindowMessage("ScreenSaver.Keldoran");
  std::string shown;
  // The message is posted, so the step returns before the dialog handles it and the next step
  // finds the help window active.
  run({
      [&](HWND dialog) { PostMessage(dialog, ShellState.helpMessage, 0, 0); },
      [&](HWND dialog) {
        shown = classOf(GetActiveWindow());
        SetActiveWindow(dialog);
      },
      [&](HWND) { vm.pressKey(VK_ESCAPE); },
  });
  EXPECT_EQ(shown, "MS_WINHELP");
  EXPECT_EQ(host::current().faults.callCount("WinHelp"), 2) << "HELP_CONTEXT, then HELP_QUIT";
}

}  // namespace
