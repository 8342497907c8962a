#include "module/shell/help_hook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/base/lent_pointers.h"
#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "module/password/change_password.h"
#include "module/password/password_encoding.h"
#include "module/password/unlock_prompt.h"
#include "tests/support/module_machine.h"
#include "tests/support/test_windows.h"

namespace {

using keldoran::testing::MakePlainWindow;
using keldoran::testing::ModuleMachine;

class HelpHook : public ModuleMachine {
 protected:
  void SetUp() override {
    ModuleMachine::SetUp();
    loadTexts();
    InstallHelpHook(instance);
    // helpMessagePostedTo uses this number as both ends of its filter range, and PeekMessage takes
    // a range of 0 to 0 as no filter at all, so a zero here would make it accept unrelated
    // messages.
    ASSERT_NE(ShellState.helpMessage, 0u);
    owner = MakePlainWindow(instance);
  }
  void TearDown() override {
    DestroyWindow(owner);
    // The hook goes before the count, so any procedure instance made for it must have been freed
    // by then.
    RemoveHelpHook();
    EXPECT_EQ(host::liveProcInstances(), 0);
  }

  // Counts from the start of the machine; a test that opens several dialogs has to subtract the
  // count taken before.
  int helpRequests() const { return host::current().faults.callCount("WinHelp"); }

  // The help message waiting for `window`, taken off the queue.
  bool helpMessagePostedTo(HWND window) {
    MSG msg;
    return PeekMessage(&msg, window, ShellState.helpMessage, ShellState.helpMessage, PM_REMOVE);
  }

  LRESULT filter(int code, HWND window, UINT message, WPARAM key) {
    MSG msg = {};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = key;
    // A named local, so that the lent pointer lasts until the filter has returned.
    host::LentPointer lent(&msg);
    return HELPMESSAGEFILTERHOOKFUNCTION(code, 0, lent.token());
  }

  HWND owner;
};

TEST_F(HelpHook, TurnsAnF1KeyDownInADialogIntoAHelpRequestToTheTopLevelWindow) {
  static const char kChildClass[] = "KeldoranTestChild";
  WNDCLASS childClass = {};
  childClass.lpfnWndProc = DefWindowProc;
  childClass.hInstance = instance;
  childClass.lpszClassName = kChildClass;
  RegisterClass(&childClass);
  HWND child = CreateWindowEx(0, kChildClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, owner, NULL,
                              instance, nullptr);
  HWND grandchild = CreateWindowEx(0, kChildClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, child,
                                   NULL, instance, nullptr);
  struct Row {
    const char* name;
    int code;
    HWND window;
    UINT message;
    WPARAM key;
    LRESULT result;
    bool posted;  // to `owner`
    bool passedOn;
  };
  // A result of 1 takes the message away from the dialog, 0 lets it go on. Dialog messages other
  // than an F1 key-down with a window, and the negative code, are handed to DefHookProc once. The
  // menu and message box codes give 0 too, but are not handed on.
  const Row rows[] = {
      {"F1 in a control", MSGF_DIALOGBOX, child, WM_KEYDOWN, VK_F1, 1, true, false},
      {"F1 two levels down", MSGF_DIALOGBOX, grandchild, WM_KEYDOWN, VK_F1, 1, true, false},
      {"F1 on the dialog itself", MSGF_DIALOGBOX, owner, WM_KEYDOWN, VK_F1, 1, true, false},
      {"F1 released", MSGF_DIALOGBOX, child, WM_KEYUP, VK_F1, 0, false, true},
      {"Alt+F1", MSGF_DIALOGBOX, child, WM_SYSKEYDOWN, VK_F1, 0, false, true},
      {"F2", MSGF_DIALOGBOX, child, WM_KEYDOWN, VK_F2, 0, false, true},
      {"F1 belonging to no window", MSGF_DIALOGBOX, HWND(), WM_KEYDOWN, VK_F1, 0, false, true},
      {"F1 in a menu loop", MSGF_MENU, child, WM_KEYDOWN, VK_F1, 0, false, false},
      {"F1 in a message box loop", MSGF_MESSAGEBOX, child, WM_KEYDOWN, VK_F1, 0, false, false},
      {"negative code", -1, child, WM_KEYDOWN, VK_F1, 0, false, true},
  };
  for (const Row& row : rows) {
    // The call counter keeps growing over the rows, so the difference is compared.
    int passedBefore = host::current().faults.callCount("DefHookProc");
    EXPECT_EQ(filter(row.code, row.window, row.message, row.key), row.result) << row.name;
    // Looking also removes the message, so a request posted for one row is not found again in the
    // next.
    EXPECT_EQ(helpMessagePostedTo(owner), row.posted) << row.name;
    EXPECT_FALSE(helpMessagePostedTo(child)) << row.name;
    EXPECT_EQ(host::current().faults.callCount("DefHookProc") - passedBefore, row.passedOn ? 1 : 0)
        << row.name;
  }
  // Takes the grandchild with it, as destroying a window destroys its children.
  DestroyWindow(child);
}

TEST_F(HelpHook, F1AnywhereInTheChangePasswordDialogOpensHelp) {
  struct Row {
    const char* name;
    int focus;  // 0: the dialog window itself
    bool stored;
  };
  const Row rows[] = {
      {"old password field", 104, true},
      {"new password field", 105, false},
      {"retype field", 106, false},
      {"OK", 1, true},
      {"Help", 109, true},
      {"Cancel", 2, false},
      {"the dialog itself", 0, true},
  };
  for (const Row& row : rows) {
    // EncodePassword works in place, so each row starts again from the plain text.
    char stored[] = "secret";
    EncodePassword(stored);
    writeProfile(row.stored ? std::string("[ScreenSaver]\nPassword=") + stored + "\n" : "");
    int before = helpRequests();
    int during = -1;
    std::string shown;
    HWND dialog = NULL;
    script({
        {10,
         [&] {
           dialog = GetActiveWindow();
           SetFocus(row.focus ? GetDlgItem(dialog, row.focus) : dialog);
           vm.pressKey(VK_F1);
         }},
        {10,
         [&] {
           // Counted while the dialog is still open, so a WinHelp call made on closing would not
           // be mixed in.
           during = helpRequests() - before;
           shown = classOf(GetActiveWindow());
           // The help window has taken the activation; without this the Escape of the next step
           // would not go to the dialog, which would then stay open.
           SetActiveWindow(dialog);
         }},
        {10, [&] { vm.pressKey(VK_ESCAPE); }},
    });
    EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(2000), owner, DLGCHANGEPASSWORD), 0) << row.name;
    EXPECT_EQ(during, 1) << row.name << ": HELP_CONTEXT";
    EXPECT_EQ(shown, "MS_WINHELP") << row.name << ": help started, no message box";
  }
}

TEST_F(HelpHook, F1InTheOtherDialogsIsSwallowedQuietly) {
  char stored[] = "secret";
  EncodePassword(stored);
  writeProfile(std::string("[ScreenSaver.Keldoran]\nPWProtected=1\n[ScreenSaver]\nPassword=") +
               stored + "\n");
  std::vector<std::string> seen;
  auto pressF1AndLook = [&](const char* name) {
    HWND dialog = GetActiveWindow();
    vm.pressKey(VK_F1);
    // The key is handled only after this call returns to the dialog's loop, so the look comes 10
    // ms later. `dialog` and `name` are captured by value because the locals are gone by then.
    vm.at(10, [&, dialog, name] {
      EXPECT_EQ(GetActiveWindow(), dialog) << name;
      seen.push_back(name);
    });
  };
  // The unlock prompt, then its notice.
  vm.at(10, [&] { pressF1AndLook("prompt"); });
  // These times all count from before CheckUnlock, which blocks meanwhile: F1 at 10, the look at
  // 20, typing at 30, Return at 40, F1 in the notice at 50, the look at 60, and Return closing the
  // notice at 70.
  vm.at(30, [&] {
    EXPECT_EQ(itemText(GetActiveWindow(), 107), "") << "F1 typed nothing";
    vm.typeText("wrong");
  });
  vm.at(40, [&] { vm.pressKey(VK_RETURN); });
  vm.at(50, [&] { pressF1AndLook("notice"); });
  vm.at(70, [&] { vm.pressKey(VK_RETURN); });
  EXPECT_EQ(CheckUnlock(owner), 0u);

  // The configure dialog.
  vm.at(10, [&] { pressF1AndLook("configure"); });
  vm.at(30, [&] { vm.pressKey(VK_ESCAPE); });
  RunConfigureDialog(instance, 0);

  EXPECT_EQ(seen, (std::vector<std::string>{"prompt", "notice", "configure"}));
  EXPECT_EQ(helpRequests(), 0);
}

}  // namespace
