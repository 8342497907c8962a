// Pictures of a dialog and a message box, to look at; written to
// <build>/snapshots/.
#include <filesystem>

#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using Snapshot = DialogFixture;

std::string snapshotPath(const char* name) {
  std::filesystem::path folder = std::filesystem::path(KELDORAN_BINARY_DIR) / "snapshots";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

TEST_F(Snapshot, TheTestDialogAndAMessageBox) {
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
}

}  // namespace
}  // namespace dialog_test
