// Pictures of a dialog and a message box, to look at; written to
// <build>/snapshots/.
#include <filesystem>

#include "dialog_fixture.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace dialog_test {
namespace {

using Snapshot = DialogFixture;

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

  wrote = false;
  machine.at(10, [&] {
    wrote = machine.snapshot(snapshotPath("message_box.png"));
    machine.pressKey(VK_RETURN);
  });
  MessageBox(HWND(),
             "The values for New Password and Retype New Password do not match.\n\nTry again.",
             "Change Password", MB_ICONHAND);
  EXPECT_TRUE(wrote);

  ASSERT_NE(WinHelp(HWND(), "control.hlp", HELP_CONTEXT, 9000), 0);
  machine.pump(10);
  EXPECT_TRUE(machine.snapshot(snapshotPath("help_window.png")));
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
    DialogBox(module, MAKEINTRESOURCE(row.templateId), HWND(), recordingProcedure);
    EXPECT_TRUE(wrote);
  }
}

}  // namespace
}  // namespace dialog_test
