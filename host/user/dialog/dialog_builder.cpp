// Making a dialog: the window, its controls, WM_INITDIALOG and the focus.
#include <algorithm>

#include "host/base/machine.h"
#include "host/user/dialog/dialog_manager.h"
#include "host/user/dialog/dialog_navigation.h"
#include "host/user/dialog_state.h"

namespace host::dialog {

namespace {

// Where the window goes so that its client area lands at the layout's
// origin, kept on the screen.
RECT windowRectFor(const DialogLayout& layout) {
  RECT rect;
  SetRect(&rect, 0, 0, layout.clientWidth, layout.clientHeight);
  AdjustWindowRectEx(&rect, layout.style, FALSE, layout.exStyle);
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  // The adjusted rectangle starts at or above zero's left, so adding its corner moves from the
  // client origin to the window's: origin 100 and left -3 give 97.
  int x = layout.clientOrigin.x + rect.left;
  int y = layout.clientOrigin.y + rect.top;
  // On a screen 640 wide, a 200 wide window wanted at 500 moves to 440. The lower bound is applied
  // last, so a 700 wide window starts at 0 instead of -60 and its top left corner stays reachable.
  x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - width));
  y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - height));
  SetRect(&rect, x, y, x + width, y + height);
  return rect;
}

HWND createControl(HINSTANCE instance, HWND dialog, const ControlLayout& control) {
  return CreateWindowEx(control.exStyle, control.className.c_str(), control.text.c_str(),
                        control.style, control.x, control.y, control.width, control.height, dialog,
                        HMENU(control.id), instance, nullptr);
}

bool createControls(HINSTANCE instance, HWND dialog, const DialogLayout& layout) {
  for (const ControlLayout& item : layout.controls) {
    HWND control = createControl(instance, dialog, item);
    if (!control) return false;
    // Looked up again for each control, because creating one sends messages that could destroy the
    // dialog and its record.
    DialogRecord* record = findDialog(dialog);
    if (!record) return false;
    record->controls.push_back(control);
    SendMessage(control, WM_SETFONT, layout.font.value(), 0);
    if (item.icon) SendMessage(control, STM_SETICON, item.icon.value(), 0);
    // The first control that reports itself as a default push button supplies the default id;
    // later ones do not replace it.
    if (!record->defaultId && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
      record->defaultId = item.id;
    }
  }
  return true;
}

// The owner of a dialog is always a top-level window.
HWND topLevelOf(HWND window) {
  while (window && (GetWindowLong(window, GWL_STYLE) & WS_CHILD)) {
    HWND parent = GetParent(window);
    // A child style without a parent ends the climb here, so the window found last is used.
    if (!parent) break;
    window = parent;
  }
  return window;
}

}  // namespace

HWND buildDialog(HINSTANCE instance, DialogLayout layout, HWND owner, DLGPROC procedure,
                 bool moduleProcedure, LPARAM initParam) {
  registerHostClasses();
  owner = topLevelOf(owner);
  RECT frame = windowRectFor(layout);
  // The window is created without WS_VISIBLE, so the controls and WM_INITDIALOG are dealt with
  // before it appears.
  HWND dialog =
      CreateWindowEx(layout.exStyle, kDialogClass, layout.caption.c_str(),
                     layout.style & ~WS_VISIBLE, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top, owner, HMENU(), instance, nullptr);
  if (!dialog) {
    // No record exists yet to own the font, so it is deleted here. From the assignment below on,
    // forgetDialog deletes it.
    if (layout.font) DeleteObject(layout.font);
    return HWND();
  }
  DialogRecord& record = dialogState().dialogs[dialog.value()];
  record.procedure = procedure;
  record.moduleProcedure = moduleProcedure;
  record.font = layout.font;
  record.owner = owner;
  // Only an owner that was enabled is disabled and marked. One that was already disabled, perhaps
  // by another dialog, is not switched on when this one ends.
  if (owner && IsWindowEnabled(owner)) {
    EnableWindow(owner, FALSE);
    record.ownerDisabled = true;
  }
  if (!createControls(instance, dialog, layout)) {
    finishDialog(dialog);
    return HWND();
  }
  HWND firstTab = nextTabItem(dialog, HWND(), false);
  LRESULT placeFocus = SendMessage(dialog, WM_INITDIALOG, firstTab.value(), initParam);
  // The dialog procedure may have destroyed the window during WM_INITDIALOG.
  if (!IsWindow(dialog)) return HWND();
  if (placeFocus) {
    // The first tab stop is searched for again, since WM_INITDIALOG may have enabled, disabled or
    // hidden controls. A zero answer means that the procedure has placed the focus itself.
    if (HWND first = nextTabItem(dialog, HWND(), false)) focusControl(dialog, first);
  }
  if ((layout.style & WS_VISIBLE) && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

}  // namespace host::dialog
