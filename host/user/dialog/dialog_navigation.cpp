/*
 * Picks the control of a dialog that gets the focus or a click next, working from the control list
 * in the dialog's record. Each search takes a fresh snapshot of the controls that are still
 * windows, finds its starting index there and walks round the list until a test accepts a control.
 * The tab and group searches only return a window, while the mnemonic search also acts on its
 * match.
 */
#include "host/user/dialog/dialog_navigation.h"

#include <cctype>
#include <string>
#include <vector>

#include "host/user/controls/control_text.h"
#include "host/user/dialog/dialog_manager.h"

namespace host::dialog {

namespace {

// The dialog's controls that still exist, in template order.
std::vector<HWND> liveControls(HWND dialog) {
  std::vector<HWND> controls;
  if (DialogRecord* record = findDialog(dialog)) {
    for (HWND control : record->controls) {
      if (IsWindow(control)) controls.push_back(control);
    }
  }
  return controls;
}

int indexOf(const std::vector<HWND>& controls, HWND control) {
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i] == control) return static_cast<int>(i);
  }
  return -1;
}

LONG styleOf(HWND control) {
  return GetWindowLong(control, GWL_STYLE);
}

bool usable(HWND control) {
  return canTakeFocus(control);
}

// Steps through `controls` from index `from` (exclusive), wrapping, and
// returns the first that `accept` takes.
template <class Accept>
HWND stepFrom(const std::vector<HWND>& controls, int from, bool previous, Accept accept) {
  int count = static_cast<int>(controls.size());
  for (int step = 1; step <= count; ++step) {
    int index = previous ? (from - step) : (from + step);
    // The double remainder keeps the index in range when stepping back: with count 4 and from 0,
    // step 1 gives -1, and (-1 % 4 + 4) % 4 is 3. The last step lands on `from` itself, so a lone
    // acceptable control is its own successor.
    index = ((index % count) + count) % count;
    if (accept(controls[index])) return controls[index];
  }
  return HWND();
}

UINT dialogCodeOf(HWND control) {
  return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0));
}

void clickButton(HWND button) {
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessage(button, WM_LBUTTONUP, 0, 0);
}

}  // namespace

bool canTakeFocus(HWND control) {
  return (styleOf(control) & WS_VISIBLE) && IsWindowEnabled(control);
}

HWND nextTabItem(HWND dialog, HWND from, bool previous) {
  std::vector<HWND> controls = liveControls(dialog);
  if (controls.empty()) return HWND();
  int start = indexOf(controls, from);
  // An unknown `from` starts where the first step wraps to the wanted end: forward from the last
  // index to 0, backward from 0 to the last.
  if (start < 0) start = previous ? 0 : static_cast<int>(controls.size()) - 1;
  return stepFrom(controls, start, previous,
                  [](HWND control) { return (styleOf(control) & WS_TABSTOP) && usable(control); });
}

HWND nextGroupItem(HWND dialog, HWND from, bool previous) {
  std::vector<HWND> controls = liveControls(dialog);
  int at = indexOf(controls, from);
  if (at < 0) return HWND();
  // With WS_GROUP on controls 0 and 3 of five and `at` 1, first becomes 0 and last becomes 2.
  int first = at;
  while (first > 0 && !(styleOf(controls[first]) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < static_cast<int>(controls.size()) &&
         !(styleOf(controls[last + 1]) & WS_GROUP)) {
    ++last;
  }
  std::vector<HWND> group(controls.begin() + first, controls.begin() + last + 1);
  // The index is made relative to the copied group, so wrapping stays inside it.
  return stepFrom(group, at - first, previous, [](HWND control) {
    return usable(control) && !(dialogCodeOf(control) & DLGC_STATIC);
  });
}

bool followMnemonic(HWND dialog, char letter) {
  char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (wanted == 0) return false;
  std::vector<HWND> controls = liveControls(dialog);
  if (controls.empty()) return false;
  int start = indexOf(controls, GetFocus());
  // The search begins after the focused control, so repeating a letter moves on through controls
  // that share it.
  if (start < 0) start = static_cast<int>(controls.size()) - 1;
  HWND match = stepFrom(controls, start, false, [&](HWND control) {
    if (!usable(control)) return false;
    // Only labels, group boxes and buttons carry mnemonics; a field's text is
    // what was typed.
    UINT code = dialogCodeOf(control);
    if (code & DLGC_STATIC) {
      if (styleOf(control) & SS_NOPREFIX) return false;
    } else if (!(code & DLGC_BUTTON)) {
      return false;
    }
    return host::controls::mnemonicOf(host::controls::windowTextOf(control)) == wanted;
  });
  if (!match) return false;
  UINT code = dialogCodeOf(match);
  if (code & DLGC_STATIC) {
    // A label hands the focus on to the control that follows it.
    int at = indexOf(controls, match);
    // This step wraps too, so a label at the end can reach an earlier control. If none can take
    // the focus, the letter still counts as handled.
    HWND next = stepFrom(controls, at, false, [](HWND control) {
      return usable(control) && !(dialogCodeOf(control) & DLGC_STATIC);
    });
    if (next) focusControl(dialog, next);
  } else if (code & DLGC_BUTTON) {
    clickButton(match);
  } else {
    focusControl(dialog, match);
  }
  return true;
}

}  // namespace host::dialog
