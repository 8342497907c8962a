// A machine with the test dialogs loaded, a dialog procedure that records
// what reaches it, and the proof at the end that no GDI object, window or
// timer was left behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "tests/support/virtual_machine.h"
#include "winapi/host.h"

extern const unsigned char dialogsResources[];
extern const unsigned long dialogsResourcesSize;

namespace dialog_test {

// Template ids of dialogs.rc.
enum : int {
  kTestDialog = 100,
  kNestedDialog = 200,
  kHiddenDialog = 300,
  kIconByName = 500,
  kGroupedDialog = 700,
};
// Control ids of the test dialog.
enum : int {
  kNameLabel = 10,
  kNameField = 11,
  kSecretLabel = 12,
  kSecretField = 13,
  kDisabledButton = 14,
  kRememberBox = 15,
  kApplyButton = 16,
  kIcon = 17,
};

struct Command {
  int id;
  int code;
  HWND control;
  bool operator==(const Command&) const = default;
};

// What the recording dialog procedure saw, and what it should do.
struct Probe {
  HWND dialog;
  std::vector<Command> commands;
  BOOL initResult = TRUE;
  std::function<void(HWND)> onInit;
  std::function<void(HWND, int)> onCommand;  // ids other than OK and Cancel

  // The commands that came from buttons (the fields' notifications left out).
  std::vector<Command> buttonCommands() const;
};
Probe& probe();

// Records every command; OK and Cancel end the dialog with their id.
BOOL CALLBACK recordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

class DialogFixture : public ::testing::Test {
 protected:
  DialogFixture();
  ~DialogFixture() override;

  // Runs a dialog modally; the watchdog ends it if a test forgets to.
  int runDialog(int templateId, HWND owner = HWND());

  HWND item(int id) const { return GetDlgItem(probe().dialog, id); }
  int focusId() const { return GetFocus() ? GetWindowWord(GetFocus(), GWW_ID) : -1; }
  std::string textOf(HWND window) const;
  RECT screenRectOf(HWND window) const;
  // Clicks the middle of a control.
  void clickOn(HWND window);

  host::testing::VirtualMachine machine;
  HINSTANCE instance;

 private:
  host::gdi::ObjectCounts objectsBefore_;
};

// A plain top-level window of the test's own, with a counter of its timer ticks.
struct PlainWindow {
  HWND window;
  int ticks = 0;
};
PlainWindow& plainWindow();
HWND createPlainWindow(HINSTANCE instance);

}  // namespace dialog_test
