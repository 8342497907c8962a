// The host's predefined control classes, as dialog templates name them.
#pragma once

#include "winapi/host.h"

namespace host::controls {

inline constexpr const char* kStaticClass = "Static";
inline constexpr const char* kEditClass = "Edit";
inline constexpr const char* kButtonClass = "Button";

LRESULT CALLBACK staticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends WM_COMMAND with a notification to the control's parent, packed as
// on the 16-bit platform: wParam the id, lParam MAKELONG(control, code).
void notifyParent(HWND control, WORD code);

// The low bits of a button or static style that pick its kind.
inline uint32_t kindOfStyle(LONG style) {
  return static_cast<uint32_t>(style) & 0x0F;
}

}  // namespace host::controls
