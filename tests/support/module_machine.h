// A test machine with the Keldoran module loaded: its real resources, its
// records back at their start values, the texts loaded as a running copy
// has them, and helpers to read and write the profile file and to look at
// dialogs as a person would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "module/display/display_cycle.h"
#include "module/display/display_handles.h"
#include "module/display/fact_list.h"
#include "module/display/glyph_table.h"
#include "module/display/random_generator.h"
#include "module/password/change_password.h"
#include "module/password/password_encoding.h"
#include "module/password/unlock_prompt.h"
#include "module/shell/configure_dialog.h"
#include "module/shell/settings.h"
#include "module/shell/shared_strings.h"
#include "module/shell/shell_state.h"
#include "tests/support/virtual_machine.h"
#include "winapi/host.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace keldoran::testing {

// How a typed password is kept in the profile file.
inline std::string StoredFormOf(const std::string& typed) {
  char text[64] = {};
  typed.copy(text, sizeof text - 1);
  EncodePassword(text);
  return text;
}

class ModuleMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    ShellState = {};
    SharedStrings = {};
    UnlockState = {};
    ChangePasswordState = {};
    ConfigureDialogState = {};
    // A run of the module starts with all of its records at zero, the
    // display's too; a previous test's run must not leak into this one.
    DisplayCycle = {};
    FactList = {};
    DisplayHandles = {};
    std::fill(std::begin(GlyphTable), std::end(GlyphTable), 0);
    RandomState = 0;
    instance = vm.loadModule("KELDORAN", keldoranResources, keldoranResourcesSize);
    ShellState.instance = instance;
  }

  // What WinMain and the first window or dialog load.
  void loadTexts() {
    LoadString(instance, 1007, SharedStrings.appSection, sizeof SharedStrings.appSection);
    LoadSharedStrings();
  }

  std::string profilePath() const { return vm.profileDirectory() + "/control.ini"; }

  void writeProfile(const std::string& text) const {
    std::ofstream out(profilePath(), std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::string readProfile() const {
    std::ifstream in(profilePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The value of `key` in `section` as the file holds it; "<none>" when absent.
  std::string profileValue(const std::string& section, const std::string& key) const {
    char value[256];
    GetPrivateProfileString(section.c_str(), key.c_str(), "<none>", value, sizeof value,
                            "control.ini");
    return value;
  }

  static std::string textOf(HWND window) {
    char text[512];
    GetWindowText(window, text, sizeof text);
    return text;
  }

  static std::string classOf(HWND window) {
    char name[64] = {};
    GetClassName(window, name, sizeof name);
    return name;
  }

  static std::string itemText(HWND dialog, int id) {
    char text[512];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }

  static bool itemEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
  }

  // The texts of a window's children, in z-order (a message box's message).
  static std::vector<std::string> childTexts(HWND window) {
    std::vector<std::string> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      texts.push_back(textOf(child));
    }
    return texts;
  }

  static bool hasChildText(HWND window, const std::string& text) {
    for (const std::string& each : childTexts(window)) {
      if (each == text) return true;
    }
    return false;
  }

  // Clicks the middle of a dialog control.
  void clickItem(HWND dialog, int id) {
    RECT frame;
    GetWindowRect(GetDlgItem(dialog, id), &frame);
    vm.click((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
  }

  // Runs each step `after` ms after the one before it, from inside whatever
  // message loop is waiting then.
  struct Step {
    uint32_t after;
    std::function<void()> action;
  };
  void script(std::vector<Step> steps) {
    pendingSteps += static_cast<int>(steps.size());
    scheduleStep(std::make_shared<std::vector<Step>>(std::move(steps)), 0);
  }

  ~ModuleMachine() override {
    EXPECT_EQ(pendingSteps, 0) << "a scripted step never ran: its loop ended first";
    EXPECT_EQ(host::user::liveWindowCount(), 0) << "a window was left behind";
    EXPECT_EQ(host::user::liveTimerCount(), 0) << "a timer was left running";
  }

  host::testing::VirtualMachine vm;
  HINSTANCE instance;

 private:
  int pendingSteps = 0;

  void scheduleStep(std::shared_ptr<std::vector<Step>> steps, size_t index) {
    if (index >= steps->size()) return;
    vm.at((*steps)[index].after, [this, steps, index] {
      --pendingSteps;
      (*steps)[index].action();
      scheduleStep(steps, index + 1);
    });
  }
};

}  // namespace keldoran::testing
