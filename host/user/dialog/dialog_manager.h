// The dialog manager's own seams: its window class, the records of live
// dialogs, building a dialog from a layout in pixels, and the modal loop.
#pragma once

#include <string>
#include <vector>

#include "host/user/dialog_state.h"
#include "winapi/host.h"

namespace host::dialog {

inline constexpr const char* kDialogClass = "#32770";

// Registers the dialog class, the controls and the help window class with
// USER once per machine.
void registerHostClasses();

DialogRecord* findDialog(HWND dialog);

// The dialog class's window procedure.
LRESULT CALLBACK dialogWindowProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// One control of a dialog being built; coordinates are pixels in the
// dialog's client area.
struct ControlLayout {
  std::string className;
  std::string text;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int x = 0, y = 0, width = 0, height = 0;
  uint16_t id = 0;
  HICON icon;  // for icon statics
};

struct DialogLayout {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  std::string caption;
  POINT clientOrigin{};  // screen coordinates of the client area's top left
  int clientWidth = 0, clientHeight = 0;
  HFONT font;  // handed to the dialog, which deletes it with itself
  std::vector<ControlLayout> controls;
};

// Makes the dialog window and its controls, disables the owner of a modal
// dialog, sends WM_INITDIALOG and places the focus. Null when the window or
// one of its controls cannot be made (the owner is then as it was and the
// font deleted).
HWND buildDialog(HINSTANCE instance, DialogLayout layout, HWND owner, DLGPROC procedure,
                 bool moduleProcedure, LPARAM initParam);

// Shows the dialog and runs its modal loop until EndDialog; the message
// filter hook sees every message first with `filterCode`. Destroys the
// dialog, gives the owner back its input and activation, and returns the
// value given to EndDialog.
int runModalLoop(HWND dialog, int filterCode);

// Ends a dialog's life: the owner gets its input back (if the dialog took
// it) and the activation, and the dialog window is destroyed.
void finishDialog(HWND dialog);

// Gives a dialog control the focus as Tab does (an edit field's text is
// selected whole).
void focusControl(HWND dialog, HWND control);

// The dialog handling that DefDlgProc provides, for the host's own use.
LRESULT defaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace host::dialog
