/*
 * Runs a test against the emulated host: input calls feed the host's user layer, and pump() plays
 * the application's message loop against the presenter's virtual clock. Time moves on while pump()
 * waits or when busyFor() pushes it, so a test schedules later input with at() before it enters a
 * loop. The host is global state that the constructor and destructor both reset, so a second
 * machine alive at the same time would wipe the first one's host.
 */
#include "tests/support/virtual_machine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/kernel/module_registry.h"
#include "host/present/common/typed_characters.h"
#include "host/present/headless/headless_presenter.h"
#include "host/user/keyboard_layout.h"

namespace host::testing {

namespace {

// Each call sets a new end, so pump() pushes the limit ahead of itself: pump(500) at time 1000
// should end at 1500 and puts the guard at 601500.
void guardAgainstRunaway(HeadlessPresenter& presenter, uint32_t until) {
  presenter.setEnd(until, [] {
    ADD_FAILURE() << "a message loop was still waiting " << VirtualMachine::kRunawayMs
                  << " virtual ms after it should have ended";
  });
}

}  // namespace

VirtualMachine::VirtualMachine(int screenWidth, int screenHeight) {
  host::resetHost();
  presenter_ =
      std::make_unique<HeadlessPresenter>(HeadlessPresenter::Clock::Virtual, kCalendarStart);
  // The host gets a bare pointer while this object keeps ownership, which is why the destructor
  // resets the host before it frees the presenter.
  host::current().presenter = presenter_.get();
  guardAgainstRunaway(*presenter_, kRunawayMs);
  host::gdi::setScreenSize(screenWidth, screenHeight);
  // Written straight into the host's state, not sent as a mouse move, so no input precedes the
  // test's own; 640x480 starts at 320,240.
  host::current().user.cursor =
      POINT{static_cast<int16_t>(screenWidth / 2), static_cast<int16_t>(screenHeight / 2)};
  std::string pattern = (std::filesystem::temp_directory_path() / "keldoran-vm-XXXXXX").string();
  // mkdtemp fills in the X's in place. If it fails the path stays empty, and the destructor then
  // has nothing to remove.
  if (mkdtemp(pattern.data())) profileDirectory_ = pattern;
  host::setProfileDirectory(profileDirectory_);
}

VirtualMachine::~VirtualMachine() {
  host::resetHost();
  presenter_.reset();
  if (!profileDirectory_.empty()) {
    // With an error code remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(profileDirectory_, ignored);
  }
}

HINSTANCE VirtualMachine::loadModule(const char* name, const unsigned char* resources,
                                     unsigned long size) {
  return host::registerModule(name, resources, size);
}

uint32_t VirtualMachine::now() const {
  return presenter_->nowMs();
}

bool VirtualMachine::pump(uint32_t ms, int* exitCode) {
  uint32_t end = now() + ms;
  guardAgainstRunaway(*presenter_, end + kRunawayMs);
  for (;;) {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Narrowed to 16 bits with its sign, so a wParam of 0xFFFF comes back as -1.
        if (exitCode) *exitCode = static_cast<int16_t>(msg.wParam);
        return false;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    // Tested only after the queue is drained, so pump(0) still dispatches what is already waiting.
    if (now() >= end) return true;
    // A wait that gives up before the end finishes the pump early, still with true. One that gives
    // up at the end goes round again, so messages due at that moment are dispatched first.
    if (!host::user::waitForMessages(end) && now() < end) return true;
  }
}

void VirtualMachine::busyFor(uint32_t ms) {
  presenter_->advanceBy(ms);
}

void VirtualMachine::at(uint32_t ms, std::function<void()> action) {
  presenter_->schedule(now() + ms, std::move(action));
}

void VirtualMachine::moveMouse(int x, int y) {
  host::user::inputMouseMove(x, y);
}

void VirtualMachine::buttonDown(host::user::MouseButton button) {
  host::user::inputMouseButton(button, true);
}

void VirtualMachine::buttonUp(host::user::MouseButton button) {
  host::user::inputMouseButton(button, false);
}

void VirtualMachine::click(int x, int y, host::user::MouseButton button) {
  moveMouse(x, y);
  buttonDown(button);
  buttonUp(button);
}

void VirtualMachine::keyDown(int virtualKey) {
  host::user::inputKey(virtualKey, true);
}
void VirtualMachine::keyUp(int virtualKey) {
  host::user::inputKey(virtualKey, false);
}

void VirtualMachine::pressKey(int virtualKey) {
  keyDown(virtualKey);
  keyUp(virtualKey);
}

void VirtualMachine::pressKeyWith(int modifierKey, int virtualKey) {
  keyDown(modifierKey);
  pressKey(virtualKey);
  keyUp(modifierKey);
}

void VirtualMachine::typeCharacterOutsideCharset() {
  host::user::inputKey(kTextOnlyKey, true, host::user::TypedCharacter{.outsideCharset = true});
  host::user::inputKey(kTextOnlyKey, false);
}

int VirtualMachine::bells() const {
  return presenter_->bells();
}

void VirtualMachine::typeText(const std::string& text) {
  for (char character : text) {
    auto stroke = host::user::keyStrokeForCharacter(character);
    if (!stroke) {
      // No key on the US keyboard: the character arrives on its own.
      host::user::inputKey(0, true, character);
      host::user::inputKey(0, false);
      continue;
    }
    // Shift is held around the stroke as a person would hold it: "A" gives Shift down, the A key
    // down with its character, A up, Shift up.
    if (stroke->shift) keyDown(VK_SHIFT);
    host::user::inputKey(stroke->virtualKey, true, character);
    host::user::inputKey(stroke->virtualKey, false);
    if (stroke->shift) keyUp(VK_SHIFT);
  }
}

void VirtualMachine::loseFocus() {
  host::user::inputFocus(false);
}
void VirtualMachine::gainFocus() {
  host::user::inputFocus(true);
}

uint32_t VirtualMachine::pixel(int x, int y) const {
  return host::gdi::screenPixel(x, y);
}

bool VirtualMachine::snapshot(const std::string& pngPath) const {
  return host::gdi::writeScreenPng(pngPath);
}

}  // namespace host::testing
