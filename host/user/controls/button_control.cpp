// "Button": push and default push buttons, check boxes (plain and
// automatic) and group boxes. A click is a press and a release over the
// button, by mouse or by the space bar; it notifies BN_CLICKED.
#include <string>

#include "host/base/machine.h"
#include "host/user/controls/button_paint.h"
#include "host/user/controls/control_paint.h"
#include "host/user/controls/control_text.h"
#include "host/user/controls/controls.h"
#include "host/user/dialog/default_button.h"
#include "host/user/dialog_state.h"

namespace host::controls {

namespace {

// The lookup creates the record on first use. After WM_NCDESTROY has erased it, another call would
// leave an entry for a dead window.
ButtonRecord& recordOf(HWND window) {
  return dialogState().buttons[window.value()];
}

uint32_t kindOf(HWND window) {
  return kindOfStyle(GetWindowLong(window, GWL_STYLE));
}

bool isPushKind(uint32_t kind) {
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}
bool isCheckKind(uint32_t kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}

// Repaints on a real change alone, and at once through UpdateWindow, so the button is seen going
// down or up before any click is notified.
void setPushed(HWND window, bool pushed) {
  ButtonRecord& button = recordOf(window);
  if (button.pushed == pushed) return;
  button.pushed = pushed;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// The automatic kinds advance their own check mark before the parent hears of the click, so a
// parent that asks with BM_GETCHECK gets the new state. The plain kinds leave the mark to the
// parent's BM_SETCHECK.
void click(HWND window) {
  uint32_t kind = kindOf(window);
  ButtonRecord& button = recordOf(window);
  if (kind == BS_AUTOCHECKBOX) {
    button.check = button.check ? 0 : 1;
    InvalidateRect(window, nullptr, FALSE);
  } else if (kind == BS_AUTO3STATE) {
    // Cycles 0, 1, 2 and back: from 2, (2 + 1) % 3 gives 0.
    button.check = static_cast<uint16_t>((button.check + 1) % 3);
    InvalidateRect(window, nullptr, FALSE);
  }
  // The parent may end a dialog or destroy us: nothing of ours after this.
  notifyParent(window, BN_CLICKED);
}

void paint(HWND window) {
  PAINTSTRUCT paintInfo{};
  HDC dc = BeginPaint(window, &paintInfo);
  if (!dc) return;
  const ButtonRecord& button = recordOf(window);
  // The look holds a mere view of the label, so the text is copied into a string that lives until
  // painting ends; windowTextOf's result is a temporary.
  std::string label(windowTextOf(window).view());
  ButtonLook look;
  look.label = label;
  look.font = fontOrSystem(button.font);
  look.enabled = IsWindowEnabled(window);
  look.focused = GetFocus() == window;
  look.pushed = button.pushed;
  look.check = button.check;
  uint32_t kind = kindOf(window);
  look.isDefault = kind == BS_DEFPUSHBUTTON;
  RECT client = clientRectOf(window);
  if (kind == BS_GROUPBOX) {
    paintGroupBox(dc, client, look);
  } else if (isCheckKind(kind)) {
    paintCheckBox(dc, client, look);
  } else {
    paintPushButton(dc, client, look);
  }
  EndPaint(window, &paintInfo);
}

// Tells the dialog manager which buttons can carry the default border and which one has it now; a
// group box answers as static text, not as a button.
LRESULT dialogCode(HWND window) {
  switch (kindOf(window)) {
    case BS_PUSHBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

void setStyle(HWND window, WPARAM kind, LPARAM redraw) {
  LONG style = GetWindowLong(window, GWL_STYLE);
  // Replaces the four kind bits and keeps the rest of the style, so a push button becomes the
  // default one without losing WS_VISIBLE or WS_TABSTOP.
  SetWindowLong(window, GWL_STYLE, (style & ~0x0FL) | (kind & 0x0F));
  if (LOWORD(redraw)) InvalidateRect(window, nullptr, FALSE);
}

// Focus moving onto or away from a push button moves the thick border.
void focusChanged(HWND window, HWND newFocus) {
  InvalidateRect(window, nullptr, FALSE);
  if (!isPushKind(kindOf(window))) return;
  HWND parent = GetParent(window);
  if (parent) host::dialog::showDefaultButton(parent, newFocus);
}

void mouseDown(HWND window) {
  if (!IsWindowEnabled(window) || kindOf(window) == BS_GROUPBOX) return;
  if (GetFocus() != window) SetFocus(window);
  recordOf(window).tracking = true;
  // With the capture, moves and the release arrive even when the pointer has left the button.
  SetCapture(window);
  setPushed(window, true);
}

void mouseMove(HWND window, LPARAM lParam) {
  if (!recordOf(window).tracking) return;
  RECT client = clientRectOf(window);
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // During a press the button rises when the pointer leaves it and sinks again when it returns.
  setPushed(window, PtInRect(&client, point));
}

void mouseUp(HWND window) {
  ButtonRecord& button = recordOf(window);
  if (!button.tracking) return;
  button.tracking = false;
  // Read before setPushed clears it: a release outside the button finds it up, and no click
  // follows. The click comes last because the parent may destroy the window in response.
  bool wasPushed = button.pushed;
  ReleaseCapture();
  setPushed(window, false);
  if (wasPushed) click(window);
}

}  // namespace

LRESULT CALLBACK buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      recordOf(window);
      return 0;
    case WM_NCDESTROY:
      dialogState().buttons.erase(window.value());
      break;
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, so nothing is wiped between two paintings of the face.
      return 1;
    case WM_SETTEXT: {
      // The default procedure stores the text first; the repaint reads it back through
      // windowTextOf.
      LRESULT result = DefWindowProc(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      recordOf(window).font = HFONT(wParam);
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return recordOf(window).font.value();
    case WM_GETDLGCODE:
      return dialogCode(window);
    case WM_NCHITTEST:
      // Lets the mouse through to the sibling windows that the box surrounds.
      if (kindOf(window) == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_SETFOCUS:
      focusChanged(window, window);
      return 0;
    case WM_KILLFOCUS: {
      ButtonRecord& button = recordOf(window);
      // Losing the focus cancels a press by the space bar: the later key release finds spaceDown
      // false and does not click. A press by mouse keeps its look, which tracking governs.
      button.spaceDown = false;
      if (!button.tracking) setPushed(window, false);
      focusChanged(window, HWND(wParam));
      return 0;
    }
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as a press of its own, so quick clicks are not
    // lost.
    case WM_LBUTTONDBLCLK:
      mouseDown(window);
      return 0;
    case WM_MOUSEMOVE:
      mouseMove(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      mouseUp(window);
      return 0;
    case WM_KEYDOWN:
      // A held key repeats WM_KEYDOWN; spaceDown lets the first one through.
      if (wParam == VK_SPACE && IsWindowEnabled(window) && !recordOf(window).spaceDown) {
        recordOf(window).spaceDown = true;
        setPushed(window, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && recordOf(window).spaceDown) {
        recordOf(window).spaceDown = false;
        setPushed(window, false);
        click(window);
      }
      return 0;
    case WM_CHAR:
      return 0;  // the space bar's character is not a click of its own
    case BM_GETCHECK:
      return isCheckKind(kindOf(window)) ? recordOf(window).check : 0;
    case BM_SETCHECK:
      if (isCheckKind(kindOf(window))) {
        recordOf(window).check = wParam;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case BM_GETSTATE: {
      const ButtonRecord& button = recordOf(window);
      // The check mark sits in bits 0 and 1, pushed is 4 and focus 8: a checked, pushed button
      // with the focus gives 1 + 4 + 8 = 13.
      return (button.check & 3) | (button.pushed ? 4 : 0) | (GetFocus() == window ? 8 : 0);
    }
    case BM_SETSTATE:
      // Changes the look alone; no click is notified.
      setPushed(window, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      setStyle(window, wParam, lParam);
      return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace host::controls
