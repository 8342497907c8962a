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
// A key, as a virtual-key code; `character` is the text it produced on the
// real keyboard (0: none, or let TranslateMessage make it from a US layout).
void inputKey(int virtualKey, bool down, char character = 0);
void inputFocus(bool gained);

// ---- Waiting: returns when a message may be there or at `until` (virtual
// or real time), whichever comes first; false when no input can ever come.
bool waitForMessages(std::optional<uint32_t> until);

// ---- Counts of live objects, so tests can prove nothing leaked.
int liveWindowCount();
int liveTimerCount();

}  // namespace host::user
