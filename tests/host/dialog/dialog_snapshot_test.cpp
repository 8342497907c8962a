// Pictures of a dialog and a message box, to look at; written to
// <build>/snapshots/.
#include <filesystem>

#include "dialog_fixture.h"
#include "host/user/menu_tracking.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace dialog_test {
namespace {

using Snapshot = DialogFixture;

// Creates the folder when needed, so any test can write first; an existing folder is no error.
std::string snapshotPath(const char* name) {
  std::filesystem::path folder = std::filesystem::path(KELDORAN_BINARY_DIR) / "snapshots";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

TEST_F(Snapshot, TheTestDialogAMessageBoxAndHelp) {
  probe().onInit = [](HWND dialog) {
    SetDlgItemText(dialog, kNameField, "Keldoran");
    SetDlgItemText(dialog, kSecretField, "secret");
    CheckDlgButton(dialog, kRememberBox, 1);
  };
  bool wrote = false;
  machine.at(10, [&] {
    wrote = machine.snapshot(snapshotPath("test_dialog.png"));
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  EXPECT_TRUE(wrote);

  // Cleared so that the first picture's success cannot stand in for the second's.
  wrote = false;
  machine.at(10, [&] {
    wrote = machine.snapshot(snapshotPath("message_box.png"));
    // Enter presses the default button; MessageBox blocks until then.
    machine.pressKey(VK_RETURN);
  });
  MessageBox(HWND(),
             "The values for New Password and Retype New Password do not match.\n\nTry again.",
             "Change Password", MB_ICONHAND);
  EXPECT_TRUE(wrote);

  ASSERT_NE(WinHelp(HWND(), "control.hlp", HELP_CONTEXT, 9000), 0);
  // WinHelp returns without waiting for its window to close, so the messages that paint it must be
  // pumped before the picture.
  machine.pump(10);
  EXPECT_TRUE(machine.snapshot(snapshotPath("help_window.png")));
  // No key closes the help window here, and the fixture accepts no window left behind.
  WinHelp(HWND(), "control.hlp", HELP_QUIT, 0);
}

TEST_F(Snapshot, TheModulesDialogTemplates) {
  HINSTANCE module = machine.loadModule("KELDORAN", keldoranResources, keldoranResourcesSize);
  struct Row {
    int templateId;
    const char* file;
    LPCSTR icon;  // put into control 108, as the module's procedures do
  };
  for (Row row :
       {Row{2000, "change_password.png", nullptr}, Row{2001, "unlock_prompt.png", IDI_EXCLAMATION},
        Row{2002, "wrong_password.png", IDI_HAND}, Row{2003, "configure.png", nullptr}}) {
    SCOPED_TRACE(row.file);
    probe() = Probe{};
    // Takes row by reference, which holds because the dialog opens and closes within the same
    // pass. Rows without an icon leave control 108 alone.
    probe().onInit = [&](HWND dialog) {
      if (row.icon)
        SendDlgItemMessage(dialog, 108, STM_SETICON, HandleToWord(LoadIcon(HINSTANCE(), row.icon)),
                           0);
    };
    bool wrote = false;
    machine.at(10, [&] {
      wrote = machine.snapshot(snapshotPath(row.file));
      machine.pressKey(VK_ESCAPE);
    });
    // These templates belong to the loaded module, while runDialog takes only an id, so DialogBox
    // is called with that module.
    DialogBox(module, MAKEINTRESOURCE(row.templateId), HWND(), recordingProcedure);
    EXPECT_TRUE(wrote);
  }
}

// The prompt's system menu, opened with Alt+Space from its password field,
// with Close greyed as the prompt greys it.
TEST_F(Snapshot, ThePromptsSystemMenuWithCloseGreyed) {
  HINSTANCE module = machine.loadModule("KELDORAN", keldoranResources, keldoranResourcesSize);
  probe().onInit = [](HWND dialog) {
    SendDlgItemMessage(dialog, 108, STM_SETICON,
                       HandleToWord(LoadIcon(HINSTANCE(), IDI_EXCLAMATION)), 0);
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
  };
  // The menu has its own run of steps: opened at 10, pictured and tried with a letter at 100,
  // found still open and closed at 200. The prompt is cancelled at 300.
  bool wrote = false, up = false, stillUp = false;
  machine.at(10, [&] { machine.pressKeyWith(VK_MENU, VK_SPACE); });
  machine.at(100, [&] {
    up = host::user::trackedMenuWindow() != HWND();
    wrote = machine.snapshot(snapshotPath("system_menu.png"));
    machine.typeText("c");  // Close's mnemonic: refused
  });
  machine.at(200, [&] {
    stillUp = host::user::trackedMenuWindow() != HWND();
    // While the menu is up it takes the keys, so this Escape closes only the menu and a second one
    // is needed for the prompt.
    machine.pressKey(VK_ESCAPE);  // the menu
  });
  machine.at(300, [&] { machine.pressKey(VK_ESCAPE); });  // the prompt
  DialogBox(module, MAKEINTRESOURCE(2001), HWND(), recordingProcedure);
  EXPECT_TRUE(up);
  EXPECT_TRUE(wrote);
  EXPECT_TRUE(stillUp) << "a greyed Close cannot be chosen";
}

}  // namespace
}  // namespace dialog_test
