// The dialog keyboard: Tab and Shift+Tab, Enter, Escape, Space and mnemonics.
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using DialogKeyboard = DialogFixture;

// Each step records the focus before it presses, so the entries are the starting focus and the
// results of two Shift+Tabs: the name field, then Apply by wrapping, then Cancel. The steps are
// scheduled first because runDialog returns only once the dialog has ended.
TEST_F(DialogKeyboard, ShiftTabGoesBackAndWrapsToTheLastStop) {
  std::vector<int> seen;
  machine.at(10, [&] {
    seen.push_back(focusId());
    machine.pressKeyWith(VK_SHIFT, VK_TAB);
  });
  machine.at(20, [&] {
    seen.push_back(focusId());
    machine.pressKeyWith(VK_SHIFT, VK_TAB);
  });
  machine.at(30, [&] {
    seen.push_back(focusId());
    machine.pressKey(VK_ESCAPE);
  });
  EXPECT_EQ(runDialog(kTestDialog), IDCANCEL);
  // The first tab stop has the focus at the start.
  EXPECT_EQ(seen, (std::vector<int>{kNameField, kApplyButton, IDCANCEL}));
}

TEST_F(DialogKeyboard, EachTabStepLandsOnTheNextEnabledStop) {
  // Template order from the stop after the name field. The labels, the disabled button, the group
  // box and the icon are passed over, and the sixth Tab wraps to the start.
  const int expected[] = {kSecretField, kRememberBox, IDOK, IDCANCEL, kApplyButton, kNameField};
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    machine.at(10 + 10 * i, [&] { machine.pressKey(VK_TAB); });
    // Sampled 5 after its key, so the dialog loop has handled the Tab. The last sample is at 65,
    // before the Escape at 100.
    machine.at(15 + 10 * i, [&] { seen.push_back(focusId()); });
  }
  machine.at(100, [&] { machine.pressKey(VK_ESCAPE); });
  runDialog(kTestDialog);
  // Fatal on a mismatch, because the loop below indexes expected by the size of seen.
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], expected[i]) << "after Tab number " << i + 1;
  }
}

TEST_F(DialogKeyboard, EnterAndEscapeEndTheDialogAccordingToTheFocus) {
  struct Row {
    const char* name;
    int focus;  // control given the focus first
    int key;
    int result;
  };
  const Row rows[] = {
      {"Enter in a field presses the default button", kNameField, VK_RETURN, IDOK},
      {"Enter on Cancel presses Cancel", IDCANCEL, VK_RETURN, IDCANCEL},
      {"Enter on the check box presses the default button", kRememberBox, VK_RETURN, IDOK},
      {"Escape in a field is Cancel", kNameField, VK_ESCAPE, IDCANCEL},
      {"Escape on OK is Cancel", IDOK, VK_ESCAPE, IDCANCEL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The probe outlives a dialog, so each row starts without the handle and commands of the row
    // before.
    probe() = Probe{};
    machine.at(10, [&] {
      // A nonzero last argument makes the first one a control handle. Unlike a bare SetFocus, this
      // message also moves the default button mark, which decides what Enter presses.
      SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(row.focus)), 1);
      machine.pressKey(row.key);
    });
    EXPECT_EQ(runDialog(kTestDialog), row.result);
  }
}

TEST_F(DialogKeyboard, EnterOnAnotherPushButtonPressesThatButton) {
  machine.at(10, [&] {
    SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(kApplyButton)), 1);
    machine.pressKey(VK_RETURN);
  });
  // Apply does not end the dialog, so Escape has to. Its Cancel command is recorded after Apply's,
  // which is why only the front entry is examined below.
  machine.at(20, [&] { machine.pressKey(VK_ESCAPE); });
  EXPECT_EQ(runDialog(kTestDialog), IDCANCEL);
  std::vector<Command> commands = probe().buttonCommands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front().id, kApplyButton);
  EXPECT_EQ(commands.front().code, BN_CLICKED);
}

TEST_F(DialogKeyboard, SpaceTicksTheCheckBoxThenNotifiesAndClicksAButton) {
  // 99 is no check state, so it shows up if no command arrives. Both presses of Space write here
  // and the second one, which clears the box, leaves the final 0.
  UINT checkedAtCommand = 99;
  probe().onCommand = [&](HWND dialog, int id) {
    if (id == kRememberBox) checkedAtCommand = IsDlgButtonChecked(dialog, kRememberBox);
  };
  std::vector<UINT> checks;
  machine.at(10, [&] {
    SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(kRememberBox)), 1);
    machine.pressKey(VK_SPACE);
  });
  machine.at(20, [&] {
    checks.push_back(IsDlgButtonChecked(probe().dialog, kRememberBox));
    machine.pressKey(VK_SPACE);
  });
  machine.at(30, [&] {
    checks.push_back(IsDlgButtonChecked(probe().dialog, kRememberBox));
    SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(kApplyButton)), 1);
    machine.pressKey(VK_SPACE);
  });
  machine.at(40, [&] { machine.pressKey(VK_ESCAPE); });
  runDialog(kTestDialog);
  EXPECT_EQ(checks, (std::vector<UINT>{1, 0}));
  // The box is already ticked when its command arrives.
  EXPECT_EQ(checkedAtCommand, 0u);
  std::vector<Command> commands = probe().buttonCommands();
  // Two from the check box, one from Apply and one from the closing Escape.
  ASSERT_EQ(commands.size(), 4u);
  // The handles come from the records because the dialog is gone by now and item() could no longer
  // look them up.
  HWND box = commands[0].control, apply = commands[2].control;
  EXPECT_TRUE(box);
  EXPECT_TRUE(apply);
  EXPECT_NE(box, apply);
  // Escape names the Cancel button as the command's control.
  EXPECT_EQ(commands, (std::vector<Command>{{kRememberBox, BN_CLICKED, box},
                                            {kRememberBox, BN_CLICKED, box},
                                            {kApplyButton, BN_CLICKED, apply},
                                            {IDCANCEL, BN_CLICKED, commands[3].control}}));
  // The comparison above sets this handle against itself, so only this line demands that there is
  // one.
  EXPECT_TRUE(commands[3].control);
}

TEST_F(DialogKeyboard, MnemonicsFocusTheFieldAfterALabelAndPressButtons) {
  struct Row {
    const char* name;
    int modifier;  // 0: the plain letter
    int key;
    int focusAfter;
  };
  // The rows run in one dialog and build on each other: Alt+D must leave the focus where Alt+R put
  // it, and the plain N works because that place is a check box and not a field.
  const Row rows[] = {
      {"Alt+S: the label hands on to its field", VK_MENU, 'S', kSecretField},
      {"Alt+N from another field", VK_MENU, 'N', kNameField},
      {"Alt+R ticks the check box and focuses it", VK_MENU, 'R', kRememberBox},
      {"Alt+D: the disabled button does nothing", VK_MENU, 'D', kRememberBox},
      {"the plain letter works where the focus takes no text", 0, 'N', kNameField},
  };
  std::vector<int> seen;
  int at = 10;
  for (const Row& row : rows) {
    // The step runs after this loop has finished. It may still use row, which refers to an element
    // of rows and not to a copy made for one pass.
    machine.at(at, [&] {
      if (row.modifier) {
        machine.pressKeyWith(row.modifier, row.key);
      } else {
        machine.pressKey(row.key);
      }
    });
    machine.at(at + 5, [&] { seen.push_back(focusId()); });
    at += 10;
  }
  UINT ticked = 0;
  machine.at(at, [&] {
    ticked = IsDlgButtonChecked(probe().dialog, kRememberBox);
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  ASSERT_EQ(seen.size(), std::size(rows));
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], rows[i].focusAfter) << rows[i].name;
  // Alt+R came once and the box began clear, so a single tick remains.
  EXPECT_EQ(ticked, 1u);
}

// S is the mnemonic of the secret field's label, but the focus starts in the name field, which
// takes the letter as text.
TEST_F(DialogKeyboard, APlainLetterInAFieldIsTypedNotAMnemonic) {
  std::string typed;
  machine.at(10, [&] { machine.typeText("s"); });
  // The text is read before Escape, while the field still exists.
  machine.at(20, [&] {
    char buffer[21];
    GetDlgItemText(probe().dialog, kNameField, buffer, sizeof buffer);
    typed = buffer;
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  EXPECT_EQ(typed, "s");
}

TEST_F(DialogKeyboard, TextTypedIntoAFieldIsNoMnemonic) {
  int focus = 0;
  machine.at(10, [&] {
    // The field's text now looks like a caption with the mnemonic O. The focus then leaves the
    // field, so that a wrong match on Alt+O would show as the focus moving back.
    machine.typeText("&o");
    SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(kRememberBox)), 1);
    machine.pressKeyWith(VK_MENU, 'O');
  });
  machine.at(20, [&] {
    focus = focusId();
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  EXPECT_EQ(focus, kRememberBox);
}

}  // namespace
}  // namespace dialog_test

namespace dialog_test {
namespace {

TEST_F(DialogKeyboard, AClickInsideAGroupBoxReachesTheControlItSurrounds) {
  UINT checked = 99;
  machine.at(10, [&] { clickOn(item(kRememberBox)); });
  machine.at(20, [&] {
    checked = IsDlgButtonChecked(probe().dialog, kRememberBox);
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kGroupedDialog);
  EXPECT_EQ(checked, 1u);
}

// The recorded system commands of the dialog that is open.
std::vector<WPARAM>& systemCommands() {
  // Shared by all tests of the process, so a test clears it before opening its dialog.
  static std::vector<WPARAM> commands;
  return commands;
}

BOOL CALLBACK refusingTaskList(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND) {
    systemCommands().push_back(wParam);
    // TRUE marks the message as handled and stops the default processing. It is recorded first, so
    // the refused request still shows in the list.
    if (wParam == SC_TASKLIST) return TRUE;
  }
  return recordingProcedure(dialog, message, wParam, lParam);
}

TEST_F(DialogKeyboard, CtrlEscapeAsksForTheTaskListInsteadOfCancelling) {
  systemCommands().clear();
  bool open = false;
  machine.at(10, [&] { machine.pressKeyWith(VK_CONTROL, VK_ESCAPE); });
  machine.at(20, [&] {
    open = IsWindow(probe().dialog);
    machine.pressKey(VK_ESCAPE);
  });
  // Called directly because runDialog has no parameter for another procedure. The Escape at 20 is
  // what closes this dialog.
  EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(kTestDialog), HWND(), refusingTaskList), IDCANCEL);
  EXPECT_TRUE(open);
  // One entry exactly: the plain Escape that follows cancels without a system command.
  EXPECT_EQ(systemCommands(), (std::vector<WPARAM>{SC_TASKLIST}));
}

}  // namespace
}  // namespace dialog_test
