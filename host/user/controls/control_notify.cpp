/*
 * Reports control events to the parent by SendMessage, so its handler has run before notifyParent
 * returns.
 */
#include "host/user/controls/controls.h"

namespace host::controls {

void notifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  WORD id = GetWindowWord(control, GWW_ID);
  SendMessage(parent, WM_COMMAND, id, MAKELPARAM(HandleToWord(control), code));
}

}  // namespace host::controls
