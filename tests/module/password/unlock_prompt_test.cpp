/*
 * Checks the question asked before the screen saver may close: CheckUnlock returns 1 to let it
 * close and 0 to keep it. Cases write the switch and the password to the profile, queue
 * keystrokes, then call CheckUnlock, which does not return while the prompt or its notice is up.
 * The two dialogs share UnlockState, which tells the prompt that its notice is up and the notice
 * that it has been dismissed. The last case calls both dialog procedures directly and checks
 * single answers.
 */
#include "module/password/unlock_prompt.h"

#include <gtest/gtest.h>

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

constexpr int kPasswordField = 107;
const char kNoticeText[] = "Incorrect password;\n\nCheck your screen saver password and try again.";

class UnlockGate : public ModuleMachine {
 protected:
  void SetUp() override {
    ModuleMachine::SetUp();
    loadTexts();
    owner = MakePlainWindow(instance);
  }
  // The prompt and the notice each need a procedure instance; the count shows that both were
  // freed, on the failure paths too.
  void TearDown() override {
    DestroyWindow(owner);
    EXPECT_EQ(host::liveProcInstances(), 0);
  }

  // The switch is in this saver's own section, the password in the general [ScreenSaver] one. Any
  // earlier profile is replaced.
  void protectWith(const std::string& password, const char* flag = "1") {
    writeProfile(std::string("[ScreenSaver.Keldoran]\nPWProtected=") + flag +
                 "\n[ScreenSaver]\nPassword=" + StoredFormOf(password) + "\n");
  }

  // Counts notices as well as prompts, since both go through DialogBox.
  int dialogsOpened() const { return host::current().faults.callCount("DialogBox"); }

  HWND owner;
};

TEST_F(UnlockGate, LetsTheSaverCloseAtOnceWithoutProtection) {
  struct Row {
    const char* name;
    const char* profile;  // nullptr: no file at all
  };
  const Row rows[] = {
      {"no profile file", nullptr},
      {"no key", "[ScreenSaver.Keldoran]\nOther=1\n"},
      {"switch 0", "[ScreenSaver.Keldoran]\nPWProtected=0\n[ScreenSaver]\nPassword=x\n"},
  };
  for (const Row& row : rows) {
    // Removed for each row, so the first one really has no file.
    std::remove(profilePath().c_str());
    if (row.profile) writeProfile(row.profile);
    EXPECT_EQ(CheckUnlock(owner), 1u) << row.name;
    EXPECT_EQ(dialogsOpened(), 0) << row.name;
  }
}

// Any value but 0 counts as on, up to 65535, the largest a 16-bit number holds. Escape ends each
// prompt, hence the 0.
TEST_F(UnlockGate, AsksForThePasswordForEveryNonZeroSwitch) {
  for (const char* flag : {"1", "2", "65535"}) {
    protectWith("secret", flag);
    std::string caption;
    vm.at(10, [&] {
      caption = textOf(GetActiveWindow());
      vm.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(CheckUnlock(owner), 0u) << "switch " << flag;
    EXPECT_EQ(caption, "Vantrell Keldoran") << "switch " << flag;
  }
}

TEST_F(UnlockGate, ThePromptOpensCentredWithTheFocusInItsField) {
  protectWith("secret");
  HWND prompt = NULL;
  RECT frame = {};
  // The frame is read while the prompt is up, because the window is gone once CheckUnlock returns.
  vm.at(10, [&] {
    prompt = GetActiveWindow();
    GetWindowRect(prompt, &frame);
    EXPECT_TRUE(IsWindowVisible(prompt));
    EXPECT_EQ(GetFocus(), GetDlgItem(prompt, kPasswordField));
    EXPECT_EQ(GetParent(prompt), owner) << "owned by the saver window";
    EXPECT_NE(SendDlgItemMessage(prompt, 108, STM_GETICON, 0, 0), 0) << "the exclamation icon";
    EXPECT_TRUE(vm.snapshot(std::string(KELDORAN_BINARY_DIR) + "/unlock_prompt.png"));
    vm.pressKey(VK_ESCAPE);
  });
  CheckUnlock(owner);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  // frame starts as zeros, so a step that never ran is caught here.
  ASSERT_GT(width, 0);
  // Half the screen less half the prompt, each half rounded down.
  EXPECT_EQ(frame.left, static_cast<int16_t>(320 + static_cast<int16_t>(-width) / 2));
  EXPECT_EQ(frame.top, static_cast<int16_t>(240 + static_cast<int16_t>(-height) / 2));
}

// The owner window takes the dialog's place and WM_INITDIALOG goes straight to the procedure. For
// a width of 257, half is 128 and the left edge 320 - 128 = 192, the same as for 256. For 800 by
// 600 the corner is 320 - 400 = -80 and 240 - 300 = -60.
TEST_F(UnlockGate, CentringRoundsEachHalfDown) {
  struct Row {
    int width, height;
    int16_t left, top;
  };
  const Row rows[] = {
      {257, 161, 192, 160},
      {256, 160, 192, 160},
      {800, 600, -80, -60},  // wider than the screen: not clamped
  };
  for (const Row& row : rows) {
    // (5, 7) is none of the expected corners, so a window that was not moved fails.
    MoveWindow(owner, 5, 7, row.width, row.height, FALSE);
    DLGGETPASSWORD(owner, WM_INITDIALOG, 0, 0);
    RECT frame;
    GetWindowRect(owner, &frame);
    EXPECT_EQ(frame.left, row.left) << row.width << " x " << row.height;
    EXPECT_EQ(frame.top, row.top) << row.width << " x " << row.height;
    EXPECT_EQ(frame.right - frame.left, row.width) << "size kept";
    EXPECT_EQ(frame.bottom - frame.top, row.height) << "size kept";
  }
}

TEST_F(UnlockGate, TheRightPasswordInAnotherCaseLetsTheSaverClose) {
  protectWith("Secret");
  script({
      {10, [&] { vm.typeText("sECRET"); }},
      {10,
       [&] {
         EXPECT_TRUE(vm.snapshot(std::string(KELDORAN_BINARY_DIR) + "/unlock_prompt_typed.png"));
         vm.pressKey(VK_RETURN);
       }},
  });
  EXPECT_EQ(CheckUnlock(owner), 1u);
  EXPECT_EQ(dialogsOpened(), 1) << "no notice";
}

// Case is taken out before the scramble, so only the encoded bytes are
// compared, and exactly: bytes of the encoded form that differ by 0x20 are
// different passwords.
TEST_F(UnlockGate, OpensOnlyForThePasswordItselfInAnyCase) {
  struct Row {
    const char* stored;
    const char* typed;
    UINT opens;
  };
  // In an 8-character text '{' is 0x7B, and its first mix, 0x7B ^ 8 = 0x73, is accepted, so
  // "pa{sword" stays apart from "password". An entry one character short or long cannot match,
  // because the encoded form is as long as the entry.
  const Row rows[] = {
      {"BP", "BP", 1},
      {"BP", "bp", 1},
      {"BP", "B0", 0},  // "So" and "sO" once encoded
      {"Blackboard", "Blackboar?", 0},
      {"password", "PassWord", 1},
      {"password", "pa{sword", 0},
      {"Chalk-Board42", "chalk-board42", 1},
      {"Chalk-Board42", "Chalk-Board4", 0},
      {"Chalk-Board42", "Chalk-Board422", 0},
      // The stored form itself cannot tell these apart: the first mix (with
      // the length) of '[' or ' ' gives 'S' or '-', and that of 'S' or '-'
      // would give '[' or ' ', a byte the form never holds, so it is skipped.
      {"password", "pa[sword", 1},
      {"Chalk-Board42", "CHALK BOARD42", 1},
  };
  for (const Row& row : rows) {
    protectWith(row.stored);
    std::vector<Step> steps = {
        {10, [&] { vm.typeText(row.typed); }},
        {10, [&] { vm.pressKey(VK_RETURN); }},
    };
    // A refused entry puts the notice up, and CheckUnlock does not return until that is dismissed.
    if (!row.opens) steps.push_back({10, [&] { vm.pressKey(VK_RETURN); }});  // the notice
    script(std::move(steps));
    EXPECT_EQ(CheckUnlock(owner), row.opens) << row.stored << " typed as " << row.typed;
  }
}

// A character the Windows character set cannot hold would be stored and
// compared as '?': the field refuses it with a beep instead.
TEST_F(UnlockGate, ThePasswordFieldRefusesCharactersOutsideTheCharacterSet) {
  protectWith("ab");
  std::string field;
  script({
      {10,
       [&] {
         vm.typeText("a");
         vm.typeCharacterOutsideCharset();
         vm.typeText("b");
       }},
      {10,
       [&] {
         field = itemText(GetActiveWindow(), kPasswordField);
         vm.pressKey(VK_RETURN);
       }},
  });
  EXPECT_EQ(CheckUnlock(owner), 1u);
  EXPECT_EQ(field, "ab");
  EXPECT_EQ(vm.bells(), 1);
}

// A right and a wrong entry are both traced. Each is looked for as typed and in upper case, the
// form it takes on its way to being encoded.
TEST_F(UnlockGate, TheTypedPasswordNeverReachesTheTrace) {
  protectWith("Chalkdust");
  std::string tracePath = vm.profileDirectory() + "/trace.jsonl";
  ASSERT_TRUE(host::current().trace.open(tracePath));
  script({
      {10, [&] { vm.typeText("chalkdust"); }},
      {10, [&] { vm.pressKey(VK_RETURN); }},
  });
  EXPECT_EQ(CheckUnlock(owner), 1u);
  script({
      {10, [&] { vm.typeText("wrongword"); }},
      {10, [&] { vm.pressKey(VK_RETURN); }},
      {10, [&] { vm.pressKey(VK_RETURN); }},  // the notice
  });
  EXPECT_EQ(CheckUnlock(owner), 0u);
  host::current().trace.close();
  std::ifstream in(tracePath);
  std::stringstream trace;
  trace << in.rdbuf();
  // Without this check an empty trace would pass the searches below.
  ASSERT_NE(trace.str().find("DialogBox"), std::string::npos) << "the trace was written";
  for (const char* secret : {"chalkdust", "CHALKDUST", "wrongword", "WRONGWORD"}) {
    EXPECT_EQ(trace.str().find(secret), std::string::npos) << secret;
  }
}

// With the switch on and no password stored, the prompt still opens. An empty entry encodes to an
// empty text and matches; "x" encodes to one byte and does not.
TEST_F(UnlockGate, AnEmptyStoredPasswordMatchesOnlyAnEmptyEntry) {
  writeProfile("[ScreenSaver.Keldoran]\nPWProtected=1\n");
  vm.at(10, [&] { vm.pressKey(VK_RETURN); });
  EXPECT_EQ(CheckUnlock(owner), 1u);

  vm.at(10, [&] { vm.typeText("x"); });
  vm.at(20, [&] { vm.pressKey(VK_RETURN); });
  vm.at(30, [&] { vm.pressKey(VK_RETURN); });  // the notice
  EXPECT_EQ(CheckUnlock(owner), 0u);
}

// A wrong entry ends the prompt along with the notice. CheckUnlock returns 0, and another try
// takes a new call, which opens a new prompt with an empty field.
TEST_F(UnlockGate, AWrongPasswordShowsTheNoticeAndTheNextAttemptStartsEmpty) {
  protectWith("secret");
  HWND prompt = NULL;
  HWND notice = NULL;
  vm.at(10, [&] {
    prompt = GetActiveWindow();
    vm.typeText("wrong");
  });
  vm.at(20, [&] { vm.pressKey(VK_RETURN); });
  vm.at(30, [&] {
    notice = GetActiveWindow();
    EXPECT_NE(notice, prompt);
    EXPECT_EQ(GetParent(notice), prompt) << "owned by the prompt";
    EXPECT_EQ(textOf(notice), "Vantrell Keldoran");
    EXPECT_TRUE(hasChildText(notice, kNoticeText));
    EXPECT_EQ(UnlockState.noticeUp, 1);
    EXPECT_TRUE(IsWindow(prompt)) << "the prompt waits behind the notice";
    EXPECT_TRUE(vm.snapshot(std::string(KELDORAN_BINARY_DIR) + "/wrong_password_notice.png"));
    vm.pressKey(VK_RETURN);
  });
  EXPECT_EQ(CheckUnlock(owner), 0u);
  // noticeUp is back at 0 once the notice has ended, while noticeDismissed still holds its 1 after
  // the call.
  EXPECT_EQ(UnlockState.noticeUp, 0);
  EXPECT_EQ(UnlockState.noticeDismissed, 1);
  EXPECT_FALSE(IsWindow(notice));
  EXPECT_FALSE(IsWindow(prompt));

  std::string field = "unread";
  vm.at(10, [&] {
    field = itemText(GetActiveWindow(), kPasswordField);
    vm.pressKey(VK_ESCAPE);
  });
  EXPECT_EQ(CheckUnlock(owner), 0u);
  EXPECT_EQ(field, "");
}

// The right password is in the field when the prompt is cancelled, so the 0 shows that cancelling
// does not accept it.
TEST_F(UnlockGate, CancelKeepsTheSaverWithoutANotice) {
  protectWith("secret");
  for (const char* way : {"escape", "cancel button"}) {
    vm.at(10, [&] { vm.typeText("secret"); });
    vm.at(20, [&] {
      if (std::string(way) == "escape") {
        vm.pressKey(VK_ESCAPE);
      } else {
        clickItem(GetActiveWindow(), IDCANCEL);
      }
    });
    // Earlier rounds are in the count as well, so only its growth is checked.
    int before = dialogsOpened();
    EXPECT_EQ(CheckUnlock(owner), 0u) << way;
    EXPECT_EQ(dialogsOpened(), before + 1) << way << ": no notice";
  }
}

// The key combinations are checked one step later, after the prompt has handled them. The system
// commands are sent, not posted, so they have been answered by the time stillUp looks.
TEST_F(UnlockGate, ThePromptCannotBeClosedOrLeftByTheSystemKeys) {
  protectWith("secret");
  HWND prompt = NULL;
  auto stillUp = [&](const char* after) {
    EXPECT_TRUE(IsWindow(prompt)) << after;
    EXPECT_EQ(GetActiveWindow(), prompt) << after;
  };
  script({
      {10,
       [&] {
         prompt = GetActiveWindow();
         vm.pressKeyWith(VK_MENU, VK_F4);
       }},
      {10,
       [&] {
         stillUp("Alt+F4");
         vm.pressKeyWith(VK_MENU, VK_TAB);
       }},
      {10,
       [&] {
         stillUp("Alt+Tab");
         // What Ctrl+Esc and the hot keys ask of the active window.
         for (UINT command : {SC_CLOSE, SC_TASKLIST, SC_HOTKEY, SC_NEXTWINDOW, SC_PREVWINDOW}) {
           SendMessage(prompt, WM_SYSCOMMAND, command, 0);
           stillUp("a system command");
         }
         vm.pressKey(VK_ESCAPE);
       }},
  });
  EXPECT_EQ(CheckUnlock(owner), 0u);
}

// The prompt swallows Alt+F4 but the notice lets it through; closing it that way clears noticeUp
// and still keeps the saver.
TEST_F(UnlockGate, TheNoticeCanBeClosedFromItsWindowMenu) {
  protectWith("secret");
  vm.at(10, [&] { vm.typeText("wrong"); });
  vm.at(20, [&] { vm.pressKey(VK_RETURN); });
  vm.at(30, [&] { vm.pressKeyWith(VK_MENU, VK_F4); });
  EXPECT_EQ(CheckUnlock(owner), 0u);
  EXPECT_EQ(UnlockState.noticeUp, 0);
}

TEST_F(UnlockGate, ThePasswordFieldTakesTwentyCharacters) {
  protectWith("secret");
  std::string field;
  vm.at(10, [&] { vm.typeText("abcdefghijklmnopqrstu"); });
  vm.at(20, [&] {
    field = itemText(GetActiveWindow(), kPasswordField);
    vm.pressKey(VK_ESCAPE);
  });
  CheckUnlock(owner);
  EXPECT_EQ(field, "abcdefghijklmnopqrst");
  EXPECT_EQ(vm.bells(), 1) << "the 21st is refused with a beep";
}

// Failing to ask counts as a refusal. In the DialogBox round MakeProcInstance has already
// succeeded, so TearDown also checks that this instance is freed.
TEST_F(UnlockGate, KeepsTheSaverWhenThePromptCannotBeMade) {
  protectWith("secret");
  for (const char* operation : {"MakeProcInstance", "DialogBox"}) {
    host::current().faults.clear();
    host::current().faults.failOperation(operation, 1);
    EXPECT_EQ(CheckUnlock(owner), 0u) << operation;
    EXPECT_EQ(GetActiveWindow(), owner) << operation << ": nothing shown";
  }
  host::current().faults.clear();
}

TEST_F(UnlockGate, AWrongPasswordEndsThePromptEvenWhenTheNoticeCannotBeShown) {
  protectWith("secret");
  // The first instance is the prompt's and succeeds; the second, for the notice, fails. With no
  // notice to dismiss, one Enter is enough.
  host::current().faults.failOperation("MakeProcInstance", 2);
  vm.at(10, [&] { vm.typeText("wrong"); });
  vm.at(20, [&] { vm.pressKey(VK_RETURN); });
  EXPECT_EQ(CheckUnlock(owner), 0u);
  EXPECT_EQ(UnlockState.noticeUp, 0);
}

// The answers the dialog manager gets back, message by message.
TEST_F(UnlockGate, ThePromptAndNoticeAnswerActivationAndSystemCommands) {
  struct Row {
    const char* name;
    DLGPROC procedure;
    UINT message;
    WPARAM wParam;
    int16_t noticeUp;
    int16_t noticeDismissed;
    int expected;  // -1: the window's own handle
  };
  // A 1 says the message is dealt with, a 0 leaves it to the default handling. The prompt holds on
  // to its activation unless noticeUp is 1, as the notice could not become active otherwise. It
  // swallows SC_CLOSE even then, while the notice leaves SC_CLOSE to the default and so can be
  // closed.
  const Row rows[] = {
      {"prompt keeps its activation", DLGGETPASSWORD, WM_ACTIVATE, WA_INACTIVE, 0, 0, 1},
      {"prompt lets the notice activate", DLGGETPASSWORD, WM_ACTIVATE, WA_INACTIVE, 1, 0, 0},
      {"prompt activated", DLGGETPASSWORD, WM_ACTIVATE, WA_ACTIVE, 0, 0, 0},
      {"prompt app deactivated", DLGGETPASSWORD, WM_ACTIVATEAPP, 0, 0, 0, 1},
      {"prompt frame deactivated", DLGGETPASSWORD, WM_NCACTIVATE, 0, 0, 0, 1},
      {"prompt frame, notice up", DLGGETPASSWORD, WM_NCACTIVATE, 0, 1, 0, 0},
      {"prompt close", DLGGETPASSWORD, WM_SYSCOMMAND, SC_CLOSE, 1, 0, 1},
      {"prompt task list", DLGGETPASSWORD, WM_SYSCOMMAND, SC_TASKLIST, 0, 0, 1},
      {"prompt hot key", DLGGETPASSWORD, WM_SYSCOMMAND, SC_HOTKEY, 0, 0, 1},
      {"prompt next window", DLGGETPASSWORD, WM_SYSCOMMAND, SC_NEXTWINDOW, 0, 0, -1},
      {"prompt previous window", DLGGETPASSWORD, WM_SYSCOMMAND, SC_PREVWINDOW, 0, 0, -1},
      {"prompt next window, notice up", DLGGETPASSWORD, WM_SYSCOMMAND, SC_NEXTWINDOW, 1, 0, 0},
      {"prompt minimize", DLGGETPASSWORD, WM_SYSCOMMAND, SC_MINIMIZE, 0, 0, 0},
      {"notice frame kept", DLGINVALIDPASSWORD, WM_NCACTIVATE, 0, 1, 0, 1},
      {"notice frame after OK", DLGINVALIDPASSWORD, WM_NCACTIVATE, 0, 1, 1, 0},
      {"notice activated", DLGINVALIDPASSWORD, WM_NCACTIVATE, 1, 1, 0, 0},
      {"notice deactivated", DLGINVALIDPASSWORD, WM_ACTIVATE, WA_INACTIVE, 1, 0, 0},
      {"notice close", DLGINVALIDPASSWORD, WM_SYSCOMMAND, SC_CLOSE, 1, 0, 0},
      {"notice task list", DLGINVALIDPASSWORD, WM_SYSCOMMAND, SC_TASKLIST, 1, 0, 1},
      {"notice hot key", DLGINVALIDPASSWORD, WM_SYSCOMMAND, SC_HOTKEY, 1, 0, 1},
      {"notice next window", DLGINVALIDPASSWORD, WM_SYSCOMMAND, SC_NEXTWINDOW, 1, 0, -1},
      {"notice previous window", DLGINVALIDPASSWORD, WM_SYSCOMMAND, SC_PREVWINDOW, 1, 0, -1},
  };
  for (const Row& row : rows) {
    UnlockState.noticeUp = row.noticeUp;
    UnlockState.noticeDismissed = row.noticeDismissed;
    // SC_NEXTWINDOW and SC_PREVWINDOW are answered with the dialog's own handle as a word, which
    // is not known when the table is written.
    int expected = row.expected == -1 ? static_cast<BOOL>(HandleToWord(owner)) : row.expected;
    EXPECT_EQ(row.procedure(owner, row.message, row.wParam, 0), expected) << row.name;
  }
  // The rows set this shared state by hand, so it goes back to zeros before anything else uses it.
  UnlockState = {};
}

}  // namespace
