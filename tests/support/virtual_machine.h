// A fresh emulated machine for a test: a new Host on a virtual clock, a
// screen of the given size, a profile directory of its own (a temporary
// folder, removed afterwards) and no input until the test gives some.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/user/user_internal.h"
#include "winapi/host.h"

namespace host {
class HeadlessPresenter;
}

namespace host::testing {

class VirtualMachine {
 public:
  explicit VirtualMachine(int screenWidth = 640, int screenHeight = 480);
  ~VirtualMachine();
  VirtualMachine(const VirtualMachine&) = delete;
  VirtualMachine& operator=(const VirtualMachine&) = delete;

  // Registers a program image (name and compiled resources).
  HINSTANCE loadModule(const char* name, const unsigned char* resources, unsigned long size);
  const std::string& profileDirectory() const { return profileDirectory_; }

  // Virtual milliseconds since the machine started.
  uint32_t now() const;

  // Runs the task's message loop for `ms` virtual milliseconds: every
  // message queued is taken (PeekMessage), translated and dispatched, then
  // the clock waits for the next one or the end. Returns false, with the
  // quit code in *exitCode, if WM_QUIT arrived first.
  bool pump(uint32_t ms, int* exitCode = nullptr);

  // The task is busy for `ms`: the clock moves on and nothing is retrieved
  // (a long message handler calls this).
  void busyFor(uint32_t ms);

  // Runs `action` when the virtual clock reaches now() + ms, from inside
  // whatever message loop is waiting then (a modal dialog's included).
  void at(uint32_t ms, std::function<void()> action);

  // Input, as a person produces it (screen coordinates).
  void moveMouse(int x, int y);
  void buttonDown(host::user::MouseButton button = host::user::MouseButton::Left);
  void buttonUp(host::user::MouseButton button = host::user::MouseButton::Left);
  void click(int x, int y, host::user::MouseButton button = host::user::MouseButton::Left);
  void keyDown(int virtualKey);
  void keyUp(int virtualKey);
  void pressKey(int virtualKey);                       // down and up
  void pressKeyWith(int modifierKey, int virtualKey);  // e.g. VK_MENU + VK_F4
  void typeText(const std::string& text);              // each character as a key press
  // A character the Windows character set has none of (a Cyrillic letter).
  void typeCharacterOutsideCharset();
  void loseFocus();
  void gainFocus();

  // What a person sees.
  uint32_t pixel(int x, int y) const;  // 0x00RRGGBB
  int bells() const;                   // warning sounds so far
  bool snapshot(const std::string& pngPath) const;

  // The calendar time the host reports at virtual time 0 (fixed, so that
  // runs repeat).
  static constexpr int64_t kCalendarStart = 1000000000;
  // A message loop still running this long after the current pump should
  // have ended counts as runaway: the test fails and the loops are ended.
  static constexpr uint32_t kRunawayMs = 10 * 60 * 1000;

 private:
  std::string profileDirectory_;
  std::unique_ptr<host::HeadlessPresenter> presenter_;
};

}  // namespace host::testing
