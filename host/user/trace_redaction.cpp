/*
 * Decides from a window's class, style and the current focus what the trace must hide. The checks
 * read live window records, so a window that no longer exists counts as holding no password.
 */
#include "host/user/trace_redaction.h"

#include "host/seam/windows_charset.h"
#include "host/user/window_class.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

bool hasPasswordField(HWND window) {
  if (holdsPassword(window)) return true;
  WindowRecord* record = findWindow(window);
  if (!record) return false;
  for (HWND child : record->children) {
    if (hasPasswordField(child)) return true;
  }
  return false;
}

}  // namespace

bool isPasswordField(LPCSTR className, DWORD style) {
  if (!(style & ES_PASSWORD)) return false;
  // Without a class name to compare, the style bit alone decides, on the side of hiding. A named
  // class must be Edit, since the bit can mean something else elsewhere.
  return !className || IS_INTRESOURCE(className) || host::equalIgnoringCase(className, "Edit");
}

bool holdsPassword(HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record) return false;
  WindowClassRecord* windowClassRecord = host::user::windowClass(*record);
  return windowClassRecord && isPasswordField(windowClassRecord->name.c_str(), record->style);
}

bool hidesResult(HWND window, UINT message) {
  switch (message) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case EM_GETSEL:
      return holdsPassword(window);
    default:
      return false;
  }
}

bool typingIsSecret() {
  HWND focus = state().focus;
  // The whole top-level window is searched, so focus on a dialog's button counts too.
  return focus && (holdsPassword(focus) || hasPasswordField(topLevelOf(focus)));
}

}  // namespace host::user
