// "Edit": a single-line edit field. The text model is edit_buffer; this is
// the window: keys, mouse, notifications and painting.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/base/lent_pointers.h"
#include "host/base/machine.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/caret.h"
#include "host/user/controls/control_paint.h"
#include "host/user/controls/control_text.h"
#include "host/user/controls/controls.h"
#include "host/user/controls/edit_buffer.h"
#include "host/user/dialog_state.h"
#include "host/user/trace_redaction.h"
#include "host/user/user_internal.h"

namespace host::controls {

namespace {

constexpr int kTextMargin = 2;
constexpr int kDefaultLimit = 30000;

EditRecord& recordOf(HWND window) {
  return dialogState().edits[window.value()];
}

LONG styleOf(HWND window) {
  return GetWindowLong(window, GWL_STYLE);
}

// What the field shows: the text, or one "*" per character for passwords.
std::string shownText(HWND window, const EditRecord& edit) {
  if (styleOf(window) & ES_PASSWORD) return std::string(edit.text.size(), '*');
  return std::string(edit.text.view());
}

// The field draws its own one-pixel border when the frame does not have one.
bool drawsOwnBorder(HWND window) {
  // Equal window and client sizes mean that the frame took no room for a border, so the field must
  // draw it inside its client area.
  if (!(styleOf(window) & WS_BORDER)) return false;
  RECT outer{};
  GetWindowRect(window, &outer);
  RECT inner = clientRectOf(window);
  return rectWidth(outer) == rectWidth(inner) && rectHeight(outer) == rectHeight(inner);
}

// The room for text inside border and margin. A client 100 wide with its own border gives left 3
// and right 97, so 94 pixels.
RECT textArea(HWND window) {
  RECT area = clientRectOf(window);
  int border = drawsOwnBorder(window) ? 1 : 0;
  area.left += border + kTextMargin;
  area.right -= border + kTextMargin;
  area.top += border;
  area.bottom -= border;
  return area;
}

// Measures the text as shown, so in a password field the caret and mouse positions follow the
// stars and not the hidden letters.
int prefixWidth(HWND window, const EditRecord& edit, int count) {
  std::string shown = shownText(window, edit);
  return host::gdi::textWidth(fontOrSystem(edit.font),
                              std::string_view(shown).substr(0, static_cast<size_t>(count)));
}

void keepCaretVisible(HWND window, EditRecord& edit) {
  int visible = rectWidth(textArea(window));
  int caretX = prefixWidth(window, edit, edit.caret);
  // Scrolls just far enough to leave the caret's one-pixel column inside. With 94 pixels visible
  // and the caret at 120, scrollX becomes 27 and the caret stands at 93, the last column.
  if (caretX - edit.scrollX > visible - 1) edit.scrollX = caretX - visible + 1;
  if (caretX < edit.scrollX) edit.scrollX = caretX;
  if (edit.scrollX < 0) edit.scrollX = 0;
}

// The character boundary nearest to a client x coordinate.
int positionAt(HWND window, const EditRecord& edit, int x) {
  // Adding scrollX turns the client coordinate into a distance from the start of the text, the
  // measure prefixWidth uses.
  int target = x - textArea(window).left + edit.scrollX;
  int best = 0;
  int bestDistance = -1;
  // The count runs up to size() itself, the position after the last character. On a tie the
  // earlier boundary stays: with boundaries at 0, 8 and 16, a target of 12 picks the one at 8.
  for (int i = 0; i <= static_cast<int>(edit.text.size()); ++i) {
    int distance = std::abs(prefixWidth(window, edit, i) - target);
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// Keeps USER's copy of the window text equal to ours.
void syncWindowText(HWND window, const EditRecord& edit) {
  LentPointer text(edit.text.c_str());
  // Calls the default procedure directly. Sending WM_SETTEXT would come back to editProcedure,
  // which replaces the text, resets the caret and calls textChanged again.
  DefWindowProc(window, WM_SETTEXT, 0, text.token());
}

// A keystroke's notifications, and what the parent does about them, stay out
// of the trace for a password field: their number is the password's length.
bool typedIntoPassword(HWND window, bool typed) {
  return typed && host::user::holdsPassword(window);
}

// Common path after each change of text. USER's copy is brought up to date before the parent hears
// anything; EN_UPDATE goes out before the new text is painted and EN_CHANGE after it. The record
// is not touched once the parent has been notified.
void textChanged(HWND window, bool typed) {
  // Lives to the end of the function, so it spans both notifications and the repaint. Text set by
  // WM_SETTEXT passes `typed` as false and is not muted.
  TraceMute secret(machine().trace, typedIntoPassword(window, typed));
  EditRecord& edit = recordOf(window);
  keepCaretVisible(window, edit);
  syncWindowText(window, edit);
  notifyParent(window, EN_UPDATE);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  notifyParent(window, EN_CHANGE);
}

// Caret or selection moved but the text did not: scroll and repaint, with no notification and no
// copy to USER.
void selectionMoved(HWND window) {
  keepCaretVisible(window, recordOf(window));
  InvalidateRect(window, nullptr, TRUE);
}

bool shiftHeld() {
  // The high bit of the key state means held, which makes the signed result negative.
  return GetKeyState(VK_SHIFT) < 0;
}

void keyDown(HWND window, WPARAM key) {
  EditRecord& edit = recordOf(window);
  bool extend = shiftHeld();
  switch (key) {
    case VK_LEFT:
      // May ask for -1 at the start of the text, or one past its end for the right arrow;
      // moveCaret clamps both.
      moveCaret(edit, edit.caret - 1, extend);
      break;
    case VK_RIGHT:
      moveCaret(edit, edit.caret + 1, extend);
      break;
    case VK_HOME:
      moveCaret(edit, 0, extend);
      break;
    case VK_END:
      moveCaret(edit, static_cast<int>(edit.text.size()), extend);
      break;
    case VK_DELETE:
      // Returns instead of breaking, as textChanged already scrolls and repaints. Delete with
      // nothing to remove does neither.
      if (deleteForward(edit) == EditResult::Changed) textChanged(window, true);
      return;
    default:
      return;
  }
  selectionMoved(window);
}

// Upper case goes through AnsiUpper, which also knows the accented letters of the character set;
// lower case is changed for A to Z alone, so 'Q' (81) becomes 'q' (113).
char applyCase(HWND window, char character) {
  LONG style = styleOf(window);
  char text[2] = {character, 0};
  if (style & ES_UPPERCASE) AnsiUpper(text);
  if ((style & ES_LOWERCASE) && character >= 'A' && character <= 'Z') text[0] += 'a' - 'A';
  return text[0];
}

// What a refused keystroke sounds like.
void warn() {
  if (Presenter* presenter = machine().presenter) presenter->bell();
}

void character(HWND window, WPARAM code, LPARAM flags) {
  EditRecord& edit = recordOf(window);
  char typed = static_cast<char>(code);
  // A '?' that stands for a character the field cannot hold is no
  // password's: the password would open to any such character, or to '?'.
  if ((static_cast<DWORD>(flags) & host::user::kCharOutsideCharset) &&
      (styleOf(window) & ES_PASSWORD)) {
    warn();
    return;
  }
  // Must come before the test for control characters, since backspace is 0x08 and would be dropped
  // there.
  if (typed == '\b') {
    if (deleteBackward(edit) == EditResult::Changed) textChanged(window, true);
    return;
  }
  // The cast matters where char is signed: 0xE9 would otherwise be negative and be dropped as a
  // control character.
  if (static_cast<unsigned char>(typed) < 0x20 || typed == 0x7F) return;  // Tab, Enter, controls
  switch (typeCharacter(edit, applyCase(window, typed))) {
    case EditResult::Changed:
      textChanged(window, true);
      break;
    case EditResult::Refused: {
      // EN_MAXTEXT would show that a password has reached its limit, so a refusal is muted like an
      // accepted key.
      TraceMute secret(machine().trace, typedIntoPassword(window, true));
      warn();
      notifyParent(window, EN_MAXTEXT);
      break;
    }
    case EditResult::Unchanged:
      break;
  }
}

// Draws one piece of the line and moves `x` past it, so successive calls join up. The background
// is filled just for the selection, as the field has been cleared beforehand.
void drawRun(HDC dc, HFONT font, int& x, int y, std::string_view text, COLORREF color,
             COLORREF background, bool fill) {
  int width = host::gdi::textWidth(font, text);
  if (fill) {
    RECT behind;
    SetRect(&behind, x, y, x + width, y + host::gdi::fontMetrics(font).height);
    fillSolid(dc, behind, background);
  }
  COLORREF previous = SetTextColor(dc, color);
  host::gdi::drawTextLine(dc, font, x, y, text);
  SetTextColor(dc, previous);
  x += width;
}

// The system caret goes where the next character would; a selection hides it.
void placeCaret(HWND window, EditRecord& edit, const RECT& area, int y) {
  host::user::setCaretPos(area.left - edit.scrollX + prefixWidth(window, edit, edit.caret), y);
  bool shown = !hasSelection(edit);
  // Shows and hides of the caret nest, and this runs at each paint with the focus. Acting on
  // changes alone keeps the two counts in step.
  if (shown == edit.caretShown) return;
  edit.caretShown = shown;
  if (shown) {
    // At first focus the count is 1 and BeginPaint makes it 2; this show leaves 1, and EndPaint
    // brings it to 0 and draws the caret over the finished text.
    host::user::showCaret(window);
  } else {
    host::user::hideCaret(window);
  }
}

void paint(HWND window) {
  PAINTSTRUCT paintInfo{};
  HDC dc = BeginPaint(window, &paintInfo);
  if (!dc) return;
  EditRecord& edit = recordOf(window);
  HFONT font = fontOrSystem(edit.font);
  RECT client = clientRectOf(window);
  RECT area = textArea(window);
  COLORREF background = GetSysColor(COLOR_WINDOW);
  fillSolid(dc, client, background);

  bool focused = GetFocus() == window;
  std::string shown = shownText(window, edit);
  int lineHeight = host::gdi::fontMetrics(font).height;
  // Centres the line vertically: an area 18 high and a font of 16 leave one pixel above.
  int y = area.top + (rectHeight(area) - lineHeight) / 2;
  int x = area.left - edit.scrollX;
  // Without the focus both ends are 0, so the first two runs are empty and the third draws the
  // whole text plainly. With it, "hello" selected from 1 to 3 is drawn as "h", "el" and "lo".
  size_t start = focused ? static_cast<size_t>(selectionStart(edit)) : 0;
  size_t end = focused ? static_cast<size_t>(selectionEnd(edit)) : 0;
  std::string_view all(shown);
  COLORREF textColor = controlTextColor(window);
  drawRun(dc, font, x, y, all.substr(0, start), textColor, background, false);
  drawRun(dc, font, x, y, all.substr(start, end - start), GetSysColor(COLOR_HIGHLIGHTTEXT),
          GetSysColor(COLOR_HIGHLIGHT), true);
  drawRun(dc, font, x, y, all.substr(end), textColor, background, false);

  // Text scrolled past the ends must not show in the margins.
  RECT margin = client;
  margin.right = area.left;
  fillSolid(dc, margin, background);
  margin = client;
  margin.left = area.right;
  fillSolid(dc, margin, background);

  if (focused && host::user::caretWindow() == window) placeCaret(window, edit, area, y);
  // Drawn last, since the margin fills reach the client's edges and would wipe out its left and
  // right lines.
  if (drawsOwnBorder(window)) frameSolid(dc, client, GetSysColor(COLOR_WINDOWFRAME));
  EndPaint(window, &paintInfo);
}

void takeFocus(HWND window) {
  EditRecord& edit = recordOf(window);
  host::user::createCaret(window, 1, host::gdi::fontMetrics(fontOrSystem(edit.font)).height);
  edit.caretShown = false;  // shown when the field paints it in place
  InvalidateRect(window, nullptr, TRUE);
  notifyParent(window, EN_SETFOCUS);
}

void loseFocus(HWND window) {
  // Another window may already have created its own caret, which must survive this.
  if (host::user::caretWindow() == window) host::user::destroyCaret();
  recordOf(window).caretShown = false;
  InvalidateRect(window, nullptr, TRUE);
  notifyParent(window, EN_KILLFOCUS);
}

LRESULT getText(const EditRecord& edit, WPARAM capacity, LPARAM buffer) {
  char* out = static_cast<char*>(LParamToPointer(buffer));
  if (!out || capacity == 0) return 0;
  // The capacity counts the terminating zero: "hello" with a capacity of 4 copies "hel" and
  // returns 3. A capacity of 0 has returned above, as subtracting 1 would wrap round to a huge
  // count.
  size_t count = std::min<size_t>(edit.text.size(), capacity - 1u);
  std::memcpy(out, edit.text.data(), count);
  out[count] = '\0';
  return static_cast<LRESULT>(count);
}

LRESULT setSelection(HWND window, LPARAM lParam) {
  EditRecord& edit = recordOf(window);
  // Both halves are read as signed, so 0xFFFF is -1. A start of -1 drops the selection and leaves
  // the caret; 0 with an end of -1 selects the whole text.
  int start = static_cast<int16_t>(LOWORD(lParam));
  int end = static_cast<int16_t>(HIWORD(lParam));
  if (start < 0) {
    moveCaret(edit, edit.caret, false);
  } else {
    selectRange(edit, start, end);
  }
  selectionMoved(window);
  return 1;
}

void mouseDown(HWND window, LPARAM lParam) {
  // The focus comes first: taking it creates the caret, and the parent is notified before the
  // click is turned into a position.
  if (GetFocus() != window) SetFocus(window);
  EditRecord& edit = recordOf(window);
  moveCaret(edit, positionAt(window, edit, GET_X_LPARAM(lParam)), shiftHeld());
  edit.tracking = true;
  SetCapture(window);
  selectionMoved(window);
}

}  // namespace

LRESULT CALLBACK editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      EditRecord& edit = recordOf(window);
      edit.limit = kDefaultLimit;
      // USER already holds this text, so it is taken into the record without textChanged and its
      // notifications.
      replaceText(edit, windowTextOf(window));
      return 0;
    }
    case WM_NCDESTROY:
      dialogState().edits.erase(window.value());
      break;
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      const char* text = static_cast<const char*>(LParamToPointer(lParam));
      // A null pointer empties the field.
      replaceText(recordOf(window), text ? text : "");
      textChanged(window, false);
      return 1;
    }
    case WM_GETTEXT:
      return getText(recordOf(window), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(recordOf(window).text.size());
    case WM_SETFONT:
      recordOf(window).font = HFONT(wParam);
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return recordOf(window).font.value();
    case WM_GETDLGCODE:
      // Keeps the arrow keys and characters for the field, where a dialog would use them to move
      // between controls.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
      takeFocus(window);
      return 0;
    case WM_KILLFOCUS:
      loseFocus(window);
      return 0;
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_KEYDOWN:
      if (IsWindowEnabled(window)) keyDown(window, wParam);
      return 0;
    case WM_CHAR:
      if (IsWindowEnabled(window)) character(window, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      if (IsWindowEnabled(window)) mouseDown(window, lParam);
      return 0;
    case WM_MOUSEMOVE: {
      EditRecord& edit = recordOf(window);
      if (edit.tracking) {
        // Extends from where the button went down. Under capture, x may lie outside the field;
        // positionAt then nears the ends of the text and the view scrolls along.
        moveCaret(edit, positionAt(window, edit, GET_X_LPARAM(lParam)), true);
        selectionMoved(window);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      if (recordOf(window).tracking) {
        recordOf(window).tracking = false;
        ReleaseCapture();
      }
      return 0;
    case EM_LIMITTEXT:
      // Zero restores the default of 30000 and does not forbid typing.
      recordOf(window).limit = wParam ? wParam : kDefaultLimit;
      return 0;
    case EM_GETSEL: {
      const EditRecord& edit = recordOf(window);
      // Start in the low word, end in the high: a selection from 2 to 5 gives 0x00050002.
      return MAKELONG(selectionStart(edit), selectionEnd(edit));
    }
    case EM_SETSEL:
      return setSelection(window, lParam);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace host::controls
