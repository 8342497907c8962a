// The host's own window classes, registered with USER on first need.
#include "host/base/machine.h"
#include "host/user/controls/controls.h"
#include "host/user/dialog/dialog_manager.h"
#include "host/user/dialog/help_window.h"
#include "host/user/dialog_state.h"
#include "host/user/user_internal.h"

namespace host::dialog {

namespace {

void registerOne(const char* name, WNDPROC procedure, UINT style, LPCSTR cursor) {
  WNDCLASS windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hCursor = LoadCursor(HINSTANCE(), cursor);
  windowClass.lpszClassName = name;
  host::user::registerHostClass(windowClass);
}

}  // namespace

void registerHostClasses() {
  DialogState& state = dialogState();
  // The flag lives in the machine's dialog state and is set before the first registration, so a
  // later or nested call returns at once.
  if (state.classesRegistered) return;
  state.classesRegistered = true;
  registerOne(kDialogClass, dialogWindowProcedure, CS_SAVEBITS, IDC_ARROW);
  registerOne(host::controls::kStaticClass, host::controls::staticProcedure, 0, IDC_ARROW);
  registerOne(host::controls::kEditClass, host::controls::editProcedure, 0, IDC_IBEAM);
  // CS_DBLCLKS makes the second press of a quick pair arrive as WM_LBUTTONDBLCLK, which the button
  // procedure receives in place of a second WM_LBUTTONDOWN.
  registerOne(host::controls::kButtonClass, host::controls::buttonProcedure, CS_DBLCLKS, IDC_ARROW);
  // Words wrap to the window's width, so a change of size has to repaint the whole page.
  registerOne(kHelpWindowClass, helpWindowProcedure, CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
}

}  // namespace host::dialog
