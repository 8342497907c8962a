// What USER offers the rest of the host (the dialog manager, the presenters).
#pragma once

#include "shell/host.h"

namespace host::user {

// Registers a window class whose procedure is the host's own (controls,
// dialogs, message boxes): its messages are not traced as module dispatches.
ATOM registerHostClass(const WNDCLASS& windowClass);

// ---- Input, as a presenter or a test feeds it (screen coordinates).
enum class MouseButton { Left, Right, Middle };
void inputMouseMove(int x, int y);
void inputMouseButton(MouseButton button, bool down);
// A key, as a virtual-key code; `character` is the text it produced on the
// real keyboard (0: none, or let TranslateMessage make it from a US layout).
void inputKey(int virtualKey, bool down, char character = 0);
void inputFocus(bool gained);

}  // namespace host::user
