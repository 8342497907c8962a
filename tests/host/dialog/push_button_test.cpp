// Push buttons: the default button's thick border, and clicks.
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using PushButton = DialogFixture;

// The second pixel from the left edge, half-way down: black on the thick
// border of the default button, the white highlight on the others.
bool showsThickBorder(host::testing::VirtualMachine& machine, HWND button) {
  RECT rect{};
  GetWindowRect(button, &rect);
  return machine.pixel(rect.left + 1, (rect.top + rect.bottom) / 2) == 0x000000;
}

struct Borders {
  bool ok, cancel, apply;
  bool operator==(const Borders&) const = default;
};

TEST_F(PushButton, SetDefIdMovesTheThickBorderAndEnterFollowsIt) {
  std::vector<Borders> seen;
  LRESULT defaultBefore = 0, defaultAfter = 0;
  auto look = [&] {
    seen.push_back({showsThickBorder(machine, item(IDOK)),
                    showsThickBorder(machine, item(IDCANCEL)),
                    showsThickBorder(machine, item(kApplyButton))});
  };
  machine.at(10, [&] {
    look();
    defaultBefore = SendMessage(probe().dialog, DM_GETDEFID, 0, 0);
    SendMessage(probe().dialog, DM_SETDEFID, IDCANCEL, 0);
    defaultAfter = SendMessage(probe().dialog, DM_GETDEFID, 0, 0);
  });
  machine.at(20, [&] {
    look();
    // The focused push button takes the border while it has the focus.
    SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(kApplyButton)), 1);
  });
  machine.at(30, [&] {
    look();
    SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(kNameField)), 1);
  });
  machine.at(40, [&] {
    look();
    machine.pressKey(VK_RETURN);
  });
  EXPECT_EQ(runDialog(kTestDialog), IDCANCEL);
  EXPECT_EQ(defaultBefore, MAKELONG(IDOK, DC_HASDEFID));
  EXPECT_EQ(defaultAfter, MAKELONG(IDCANCEL, DC_HASDEFID));
  const std::vector<Borders> expected = {
      {true, false, false}, {false, true, false}, {false, false, true}, {false, true, false}};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], expected[i]) << "look number " << i + 1;
  }
}

TEST_F(PushButton, AClickNotifiesOnlyWhenReleasedOverTheButton) {
  machine.at(10, [&] { clickOn(item(kApplyButton)); });
  machine.at(20, [&] {
    // Pressed on the button, released outside it: no click.
    RECT rect = screenRectOf(item(kApplyButton));
    machine.moveMouse(rect.left + 3, rect.top + 3);
    machine.buttonDown();
    machine.moveMouse(rect.left - 20, rect.top - 20);
    machine.buttonUp();
  });
  machine.at(30, [&] { clickOn(item(kDisabledButton)); });
  machine.at(40, [&] { clickOn(item(IDOK)); });
  EXPECT_EQ(runDialog(kTestDialog), IDOK);
  std::vector<int> ids;
  for (const Command& command : probe().buttonCommands()) ids.push_back(command.id);
  EXPECT_EQ(ids, (std::vector<int>{kApplyButton, IDOK}));
}

TEST_F(PushButton, AClickOnTheCheckBoxTicksIt) {
  UINT ticked = 0;
  machine.at(10, [&] { clickOn(item(kRememberBox)); });
  machine.at(20, [&] {
    ticked = IsDlgButtonChecked(probe().dialog, kRememberBox);
    CheckDlgButton(probe().dialog, kRememberBox, 0);
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  EXPECT_EQ(ticked, 1u);
  EXPECT_EQ(focusId(), -1);
}

}  // namespace
}  // namespace dialog_test
