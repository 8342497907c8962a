// What USER offers the rest of the host (the dialog manager); what it
// offers the presenters is in host/seam/input.h.
#pragma once

#include <cstdint>
#include <optional>

#include "host/seam/input.h"
#include "winapi/host.h"

namespace host::user {

// Registers a window class whose procedure is the host's own (controls,
// dialogs, message boxes): its messages are not traced as module dispatches.
ATOM registerHostClass(const WNDCLASS& windowClass);
// A timer whose callback is the host's own (not a module procedure).
UINT setHostTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC callback);

// One of the bits WM_CHAR's lParam leaves reserved: the key typed a
// character the Windows character set has no code for (see TypedCharacter).
inline constexpr DWORD kCharOutsideCharset = 1u << 28;

// ---- Waiting: returns when a message may be there or at `until` (virtual
// or real time), whichever comes first; false when no input can ever come.
bool waitForMessages(std::optional<uint32_t> until);

// ---- Counts of live objects, so tests can prove nothing leaked.
int liveWindowCount();
int liveTimerCount();

}  // namespace host::user
