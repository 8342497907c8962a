// What USER offers the rest of the host (the dialog manager, the presenters).
#pragma once

#include <cstdint>
#include <optional>

#include "winapi/host.h"

namespace host::user {

// Registers a window class whose procedure is the host's own (controls,
// dialogs, message boxes): its messages are not traced as module dispatches.
ATOM registerHostClass(const WNDCLASS& windowClass);
// A timer whose callback is the host's own (not a module procedure).
UINT setHostTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC callback);

// ---- Input, as a presenter or a test feeds it (screen coordinates).
enum class MouseButton { Left, Right, Middle };
void inputMouseMove(int x, int y);
void inputMouseButton(MouseButton button, bool down);
// What a key typed on the real keyboard: a Windows character (0: none, or
// let TranslateMessage make it from a US layout), or one the Windows
// character set has no code for (a Cyrillic letter, say). That one reaches
// windows as '?', as the system's conversion makes it, with
// kCharOutsideCharset set in WM_CHAR's lParam so that a password field can
// refuse it rather than keep a '?' for it.
struct TypedCharacter {
  char code = 0;
  bool outsideCharset = false;
  bool any() const { return code != 0 || outsideCharset; }
};
// One of the bits WM_CHAR's lParam leaves reserved.
inline constexpr DWORD kCharOutsideCharset = 1u << 28;
void inputKey(int virtualKey, bool down, TypedCharacter character = {});
inline void inputKey(int virtualKey, bool down, char character) {
  inputKey(virtualKey, down, TypedCharacter{character});
}
void inputFocus(bool gained);

// ---- Waiting: returns when a message may be there or at `until` (virtual
// or real time), whichever comes first; false when no input can ever come.
bool waitForMessages(std::optional<uint32_t> until);

// ---- Counts of live objects, so tests can prove nothing leaked.
int liveWindowCount();
int liveTimerCount();

}  // namespace host::user
