// WinHelp: the help window for an installed topic, and 0 without one.
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using WinHelpTest = DialogFixture;

// Reads the handle from the host's own state, where it is null while no help is open.
HWND helpWindow() {
  return host::current().dialogs.help.window;
}

// Follows one window through its life: opened for a topic, found again for the same topic in other
// case, and destroyed on HELP_QUIT.
TEST_F(WinHelpTest, AnInstalledTopicOpensTheHelpWindowAndQuitClosesIt) {
  HWND owner = createPlainWindow(instance);
  EXPECT_NE(WinHelp(owner, "control.hlp", HELP_CONTEXT, 9000), 0);
  HWND window = helpWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(textOf(window), "Control Panel Help");
  char className[32] = {};
  GetClassName(window, className, sizeof className);
  EXPECT_STREQ(className, "MS_WINHELP");

  // Asking again shows the same window.
  EXPECT_NE(WinHelp(owner, "CONTROL.HLP", HELP_CONTEXT, 9000), 0);
  EXPECT_EQ(helpWindow(), window);

  EXPECT_NE(WinHelp(owner, "control.hlp", HELP_QUIT, 0), 0);
  EXPECT_FALSE(IsWindow(window));
  // The stored handle must be cleared as well as the window destroyed, or it would name a window
  // that is gone.
  EXPECT_FALSE(helpWindow());
}

// Each row fails for its own reason: an unknown topic, an unknown file, no file name, and a
// command that asks for no topic. The answer is 0 and no window may appear.
TEST_F(WinHelpTest, WithoutATextForTheFileAndTopicThereIsNoHelp) {
  struct Row {
    const char* file;
    UINT command;
    DWORD data;
  };
  for (Row row : {Row{"control.hlp", HELP_CONTEXT, 9001}, Row{"other.hlp", HELP_CONTEXT, 9000},
                  Row{nullptr, HELP_CONTEXT, 9000}, Row{"control.hlp", HELP_HELPONHELP, 0}}) {
    SCOPED_TRACE(testing::Message() << (row.file ? row.file : "(none)") << " " << row.data);
    EXPECT_EQ(WinHelp(HWND(), row.file, row.command, row.data), 0);
    EXPECT_FALSE(helpWindow());
  }
  // The file and topic are ones that exist, so only the forced failure can be the cause of the 0.
  host::current().faults.failOperation("WinHelp");
  EXPECT_EQ(WinHelp(HWND(), "control.hlp", HELP_CONTEXT, 9000), 0);
  EXPECT_FALSE(helpWindow());
}

TEST_F(WinHelpTest, TheHelpPageShowsText) {
  ASSERT_NE(WinHelp(HWND(), "control.hlp", HELP_CONTEXT, 9000), 0);
  // Gives the window time to paint before its pixels are read.
  machine.pump(50);
  RECT rect{};
  GetClientRect(helpWindow(), &rect);
  // A client rectangle starts at 0, 0, so its right and bottom are a width and height; the origin
  // moves them to the screen coordinates that machine.pixel needs.
  POINT origin{0, 0};
  ClientToScreen(helpWindow(), &origin);
  int dark = 0;
  for (int y = origin.y; y < origin.y + rect.bottom; ++y) {
    for (int x = origin.x; x < origin.x + rect.right; ++x) {
      if (machine.pixel(x, y) == 0x000000) ++dark;
    }
  }
  EXPECT_GT(dark, 500) << "the topic's words are drawn in black on the page";
  WinHelp(HWND(), "control.hlp", HELP_QUIT, 0);
}

}  // namespace
}  // namespace dialog_test
