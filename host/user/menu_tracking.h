// The system menu as a pop-up menu window of the host, drawn as Windows 3.1
// draws its menus, and the modal loop that tracks it from the keyboard
// (arrows, Enter, Escape, mnemonics) and the mouse. The loop goes on
// dispatching every other message, timer ticks and painting included, and
// shows each message to the message-filter hook with MSGF_MENU first.
#pragma once

#include "winapi/host.h"

namespace host::user {

// Pops up the window's system menu below its system-menu box and tracks it
// until a choice or a dismissal; the chosen command is posted to the window
// as WM_SYSCOMMAND. `byMouse`: opened by a press on the box, whose button
// is still down. Greyed items show grey and cannot be chosen.
void trackSystemMenu(HWND window, bool byMouse);

// The system-menu box of a window's caption, in screen coordinates (empty
// without a caption and a system menu).
RECT systemMenuBox(HWND window);

// The menu window while a menu is tracked (else none), and the screen
// rectangle of its item at `index`.
HWND trackedMenuWindow();
RECT trackedMenuItemRect(int index);

}  // namespace host::user
