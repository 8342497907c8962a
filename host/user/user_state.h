// State of USER, its record in the machine (user::state()): window classes, windows,
// the task's message queue, timers, input state, focus and hooks.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/user/user_internal.h"
#include "host/user/wiped_text.h"
#include "winapi/host.h"

namespace host {

struct WindowClassRecord {
  std::string name;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  int windowExtra = 0;
  HINSTANCE instance;
  HICON icon;
  HCURSOR cursor;
  HBRUSH background;
  bool hostOwned = false;  // the host's own class: its messages are not module dispatches
};

struct SystemMenuItem {
  UINT command = 0;       // 0: a separator
  UINT flags = 0;         // MF_GRAYED, MF_DISABLED
  const char* text = "";  // "&" before the mnemonic, "\t" before the shortcut
};

// The pop-up menu being tracked (host/user/menu_tracking.cpp); one at a time.
struct MenuTracking {
  HWND popup;  // none: no menu is up
  HWND owner;
  std::vector<SystemMenuItem> items;
  int selected = -1;  // the highlighted item, -1: none
};

struct WindowRecord {
  HWND handle;
  ATOM classAtom = 0;
  WNDPROC procedure = nullptr;
  host::user::WipedText
      text;  // wiped when replaced or freed: an edit field's copy is what was typed
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};  // relative to the parent's client area; screen for top-level windows
  HWND parent;  // children only
  HWND owner;   // top-level windows only
  WORD id = 0;
  HINSTANCE instance;
  std::vector<uint8_t> extra;
  std::vector<HWND> children;  // z-order, top first

  // What needs painting, in client coordinates; an empty rect is nothing.
  RECT update{};
  bool updateErase = false;
  bool frameDirty = false;
  bool frameActive = false;  // the caption is drawn active (WM_NCACTIVATE)

  bool destroying = false;  // DestroyWindow has begun
  int savedBits = 0;        // the screen bits it covers (CS_SAVEBITS), 0: none
  HMENU systemMenu;
  std::vector<SystemMenuItem> systemMenuItems;
};

struct TimerRecord {
  HWND window;
  UINT id = 0;
  UINT period = 0;
  TIMERPROC callback = nullptr;
  bool hostCallback = false;
  uint32_t due = 0;
  LPARAM token = 0;  // lParam of its WM_TIMER when it has a callback
};

// The system caret (host/user/caret.h).
struct CaretState {
  HWND window;  // none: no caret
  int width = 0;
  int height = 0;
  POINT position{};    // client coordinates of its window
  int hideCount = 0;   // shown while 0
  int paintHides = 0;  // hides made by BeginPaint, undone by EndPaint
  bool drawn = false;  // its pixels are inverted on the screen
};

// Raw input as the presenter fed it; it becomes a message when retrieved.
struct InputEvent {
  enum class Kind { MouseMove, MouseButton, Key, Focus };
  Kind kind = Kind::MouseMove;
  POINT point{};      // the cursor, screen coordinates
  int button = 0;     // 0 left, 1 right, 2 middle
  bool down = false;  // button or key pressed; focus gained
  int virtualKey = 0;
  user::TypedCharacter character;
  uint32_t time = 0;
};

struct UserState {
  std::map<ATOM, WindowClassRecord> classes;
  ATOM nextClassAtom = 0xC000;

  std::map<uint16_t, WindowRecord> windows;
  uint16_t nextWindowHandle = 0x0100;
  std::vector<HWND> topLevel;  // z-order, top first

  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  // The input event at the head, once routed: its message and character.
  std::optional<MSG> routedInput;
  user::TypedCharacter routedCharacter;
  bool quitPending = false;
  int quitCode = 0;
  bool runOver = false;  // no input can ever come again

  std::vector<TimerRecord> timers;
  LPARAM nextTimerToken = 0x54540001;  // "TT": timer callback tokens
  UINT nextFreeTimerId = 1;

  POINT cursor{};
  // False until a presenter that could not tell where the pointer was at
  // the start reports it: until then no window is told of a mouse there.
  bool cursorSeen = true;
  HCURSOR cursorShape = HCURSOR(1);  // the arrow, as on a fresh desktop
  HWND capture;
  HWND focus;
  HWND active;
  bool appActive = false;
  bool presenterFocused = true;
  HWND activeBeforeFocusLoss;  // reactivated when the presenter regains the focus
  HWND windowUnderCursor;
  bool inputGrabbed = false;  // a top-most window covers the screen

  // Key state as of the message being handled (GetKeyState): 0x80 down, 0x01 toggled.
  std::array<uint8_t, 256> keyState{};

  // Double-click tracking: the last button press retrieved.
  bool clickValid = false;
  uint32_t clickTime = 0;
  POINT clickPoint{};
  HWND clickWindow;
  UINT clickMessage = 0;

  DWORD lastMessagePos = 0;
  // The character the presenter gave for the last key-down retrieved.
  MSG lastKeyMessage{};
  user::TypedCharacter lastKeyCharacter;

  CaretState caret;
  MenuTracking menu;

  std::vector<HOOKPROC> messageFilterHooks;  // most recent first
  std::vector<std::string> registeredMessages;
  std::map<uint16_t, HWND> menus;  // system menu handle -> its window
  uint16_t nextMenuHandle = 0x0200;
};

}  // namespace host
