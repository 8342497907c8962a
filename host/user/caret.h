// The system caret: one for the task, owned by one window, shown by
// inverting its rectangle on the screen and blinking on the system's blink
// time. Inverting twice restores what was there, so drawing never needs to
// know what lies beneath.
#pragma once

#include "winapi/host.h"

namespace host::user {

// The system caret blink time of Windows 3.1 (GetCaretBlinkTime).
constexpr UINT kCaretBlinkMs = 530;

// A new caret for the window, replacing any other; hidden until shown.
void createCaret(HWND window, int width, int height);
void destroyCaret();
// Shows and hides nest, as ShowCaret and HideCaret do; only the caret's own
// window may show or hide it.
void showCaret(HWND window);
void hideCaret(HWND window);
// In the owner's client coordinates; a shown caret is drawn there at once.
void setCaretPos(int x, int y);
HWND caretWindow();

// BeginPaint hides the caret of the window it paints and EndPaint shows it
// again, so painting never leaves half a caret behind.
void hideCaretForPaint(HWND window);
void showCaretAfterPaint(HWND window);

}  // namespace host::user
