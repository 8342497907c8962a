// GetWindowWord as the module uses it, on Win32.
#include "winapi/host.h"

#undef GetWindowWord

WindowWord KeldoranGetWindowWord(HWND window, int index) {
  switch (index) {
    case GWW_HINSTANCE:
      return WindowWord(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    case GWW_HWNDPARENT: {
      // Win32's GetParent gives no owner for an owned overlapped window.
      HWND up = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window)
                                                               : GetWindow(window, GW_OWNER);
      return WindowWord(reinterpret_cast<LONG_PTR>(up));
    }
    case GWW_ID:
      return WindowWord(GetDlgCtrlID(window));
  }
  return WindowWord(GetWindowWord(window, index));
}
