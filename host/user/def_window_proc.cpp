// What Windows does with a message a window procedure leaves to it.
#include <cstring>

#include "host/base/call_scope.h"
#include "host/base/lent_pointers.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/activation.h"
#include "host/user/cursor_shapes.h"
#include "host/user/menu_tracking.h"
#include "host/user/nonclient.h"
#include "host/user/system_menu.h"
#include "host/user/window_lifecycle.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

using namespace host::user;

namespace {

// Gives messages their default effect: it updates the window's record, paints the frame or
// background, or turns input into further messages. Most of that input goes through WM_SYSCOMMAND:
// Alt+F4 becomes SC_CLOSE, then WM_CLOSE, then DestroyWindow. Each of these steps is sent with
// callWindowProcedure instead of being handled directly, so a window's own procedure can step in
// at any of them. Key combinations are judged by the key state shared through state(), whose 0x80
// bit marks a key as held.
bool keyHeld(int virtualKey) {
  return (state().keyState[virtualKey] & 0x80) != 0;
}

// Fills with the class brush: a brush, or a system colour index plus one.
LRESULT eraseBackground(const WindowRecord& window, HDC dc) {
  WindowClassRecord* windowClassRecord = windowClass(window);
  // Returning 0 tells the sender that nothing was erased; this covers a class without a brush as
  // well as a null device context.
  if (!windowClassRecord || !windowClassRecord->background || !dc) return 0;
  RECT client = clientRectLocal(window);
  uint16_t value = windowClassRecord->background.value();
  // Small values are colour indexes plus one, the plus one keeping index 0 apart from "no brush".
  // COLOR_BTNFACE is 15, so a class stores 16 and 15 is looked up here. The brush made for it is
  // temporary and deleted at once, while a real class brush belongs to the class and is only used.
  if (value <= COLOR_BTNHIGHLIGHT + 1) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(value - 1));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
  } else {
    FillRect(dc, &client, windowClassRecord->background);
  }
  return 1;
}

LRESULT setCursorFor(HWND window, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = findWindow(window);
  if (!record) return FALSE;
  // A parent may choose the cursor for its children.
  if (isChildWindow(*record) && findWindow(record->parent)) {
    if (callWindowProcedure(record->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  }
  // The hit code is signed: HTERROR is -2 and arrives in the low word as 0xFFFE, so without the
  // cast the comparison with HTERROR below would not match.
  int16_t hit = static_cast<int16_t>(LOWORD(lParam));
  if (hit == HTCLIENT) {
    WindowClassRecord* windowClassRecord = windowClass(*record);
    SetCursor(windowClassRecord ? windowClassRecord->cursor : HCURSOR());
    return TRUE;
  }
  if (hit == HTERROR) return FALSE;
  SetCursor(stockCursor(IDC_ARROW));
  return FALSE;
}

// Works on the top-level window, so Alt+F4 pressed in a child control closes the window around it.
// A greyed Close item blocks the key as well.
LRESULT systemKey(HWND window, WPARAM key) {
  bool alt = keyHeld(VK_MENU);
  HWND top = topLevelOf(window);
  WindowRecord* topRecord = findWindow(top);
  if (!alt || !topRecord) return 0;
  if (key == VK_F4) {
    if (!closeItemGrayed(*topRecord)) callWindowProcedure(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (key == VK_TAB) {
    UINT command = keyHeld(VK_SHIFT) ? SC_PREVWINDOW : SC_NEXTWINDOW;
    callWindowProcedure(top, WM_SYSCOMMAND, command, 0);
  } else if (key == VK_ESCAPE && keyHeld(VK_CONTROL)) {
    callWindowProcedure(top, WM_SYSCOMMAND, SC_TASKLIST, 0);
  }
  return 0;
}

// Alt+Tab and Alt+Shift+Tab move the activation through the top-level windows.
void switchWindow(HWND window, bool next) {
  // The handles are gathered in a list of their own, so a window is activated only after the walk
  // over state().topLevel has ended. Hidden and disabled windows are left out, which keeps a modal
  // dialog's disabled owner from being activated.
  std::vector<HWND> candidates;
  for (HWND top : state().topLevel) {
    WindowRecord* record = findWindow(top);
    if (record && (record->style & WS_VISIBLE) && !(record->style & WS_DISABLED))
      candidates.push_back(top);
  }
  // With fewer than two candidates there is nothing to switch to.
  if (candidates.size() < 2) return;
  HWND current = topLevelOf(window);
  if (next) {
    // The bottom window comes up; the current one goes behind the others.
    activateWindow(candidates.back());
  } else {
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (candidates[i] == current && i + 1 < candidates.size()) activateWindow(candidates[i + 1]);
    }
  }
}

// The system command a press in the system-menu box makes (SC_MOUSEMENU).
constexpr UINT kMouseMenu = 0xF090;

LRESULT systemCommand(HWND window, WPARAM command) {
  // The low four bits of a system command carry extra detail and are masked off before the
  // comparison. A press in the system-menu box arrives as 0xF090 + HTSYSMENU (3) = 0xF093 and
  // matches kMouseMenu only after the mask.
  switch (command & 0xFFF0) {
    case SC_KEYMENU:
      // Alt+Space: the system menu, of the top-level window.
      trackSystemMenu(window, false);
      break;
    case kMouseMenu:
      trackSystemMenu(window, true);
      break;
    case SC_CLOSE:
      callWindowProcedure(window, WM_CLOSE, 0, 0);
      break;
    case SC_NEXTWINDOW:
      switchWindow(window, true);
      break;
    case SC_PREVWINDOW:
      switchWindow(window, false);
      break;
    default:
      break;  // no task list, icons or other savers on this host
  }
  return 0;
}

// Copies at most capacity - 1 characters and always ends them with a zero. For "Hello!" and a
// capacity of 5 the buffer gets "Hell" and the result is 4, the terminator not counted. A capacity
// of 0 has to return early, as there is no room even for the terminator and the subtraction would
// go below zero.
LRESULT getText(const WindowRecord& window, WPARAM capacity, LPARAM lParam) {
  char* buffer = static_cast<char*>(LParamToPointer(lParam));
  if (!buffer || capacity == 0) return 0;
  size_t length = std::min(window.text.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(buffer, window.text.data(), length);
  buffer[length] = 0;
  return static_cast<LRESULT>(length);
}

}  // namespace

// The result stays 0 for messages without a case here, for an unknown window and for a failing
// call.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HOST_OPERATION("DefWindowProc", window, host::MessageParameters{message, wParam, lParam});
  if (hostCall.failing()) return hostCall.result(LRESULT(0));
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(LRESULT(0));
  LRESULT result = 0;
  switch (message) {
    case WM_NCCREATE: {
      auto* create = static_cast<const CREATESTRUCT*>(LParamToPointer(lParam));
      // A name that is a resource number is not a pointer to text, so copying it as a string would
      // read from a meaningless address.
      if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
        record->text = create->lpszName;
      result = TRUE;
      break;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // The empty BeginPaint and EndPaint pair marks the window as painted; without it WM_PAINT
      // would keep coming back.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      break;
    }
    case WM_ERASEBKGND:
      result = eraseBackground(*record, HDC(wParam));
      break;
    case WM_NCPAINT:
      paintFrame(*record);
      break;
    case WM_NCACTIVATE:
      // The flag is stored even for a window that is not visible, so its frame comes out right
      // when it is painted later.
      record->frameActive = wParam != 0;
      if (isReallyVisible(*record)) paintFrame(*record);
      result = TRUE;
      break;
    case WM_ACTIVATE:
      if (wParam != WA_INACTIVE) SetFocus(window);
      break;
    case WM_MOUSEACTIVATE:
      if (isChildWindow(*record) && findWindow(record->parent)) {
        result = callWindowProcedure(record->parent, WM_MOUSEACTIVATE, wParam, lParam);
        // A nonzero answer from the parent settles the matter; 0 means it left the choice open,
        // and the window is activated.
        if (result) break;
      }
      result = MA_ACTIVATE;
      break;
    case WM_SETCURSOR:
      result = setCursorFor(window, wParam, lParam);
      break;
    case WM_NCHITTEST:
      // The signed macros matter here, as screen coordinates can be negative.
      result = hitTest(*record, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      break;
    case WM_SYSCOMMAND:
      result = systemCommand(window, wParam);
      break;
    case WM_SYSKEYDOWN:
      result = systemKey(window, wParam);
      break;
    case WM_SYSCHAR:
      // Alt+Space opens the system menu: a child hands it up to its parent.
      if (wParam == ' ') {
        if (isChildWindow(*record) && findWindow(record->parent)) {
          callWindowProcedure(record->parent, WM_SYSCHAR, wParam, lParam);
        } else if (record->style & WS_SYSMENU) {
          callWindowProcedure(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        }
      }
      break;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTSYSMENU)
        callWindowProcedure(window, WM_SYSCOMMAND, kMouseMenu + HTSYSMENU, lParam);
      break;
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTSYSMENU && !closeItemGrayed(*record))
        callWindowProcedure(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case WM_KEYDOWN:
      // Ctrl+Esc calls up the task list whether Alt is held or not.
      if (wParam == VK_ESCAPE && keyHeld(VK_CONTROL))
        callWindowProcedure(topLevelOf(window), WM_SYSCOMMAND, SC_TASKLIST, 0);
      break;
    case WM_SETTEXT: {
      const char* text = static_cast<const char*>(LParamToPointer(lParam));
      // Null text clears the caption. The frame is repainted only where the caption shows, since
      // this is the one place the frame displays the text.
      record->text = text ? text : "";
      if (hasCaption(record->style) && isReallyVisible(*record)) paintFrame(*record);
      result = TRUE;
      break;
    }
    case WM_GETTEXT:
      result = getText(*record, wParam, lParam);
      break;
    case WM_GETTEXTLENGTH:
      result = static_cast<LRESULT>(record->text.size());
      break;
    default:
      break;
  }
  return hostCall.result(result);
}
