/*
 * Brings the border of a dialog's push buttons in line with the focus. Each live push button is
 * asked by WM_GETDLGCODE whether it has the default border now, and only one that differs from
 * what is wanted gets BM_SETSTYLE, so repeated calls cause no needless redrawing.
 */
#include "host/user/dialog/default_button.h"

#include "host/user/dialog/dialog_manager.h"

namespace host::dialog {

namespace {

bool isPushButton(HWND control) {
  return (SendMessage(control, WM_GETDLGCODE, 0, 0) &
          (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

}  // namespace

void showDefaultButton(HWND dialog, HWND focus) {
  DialogRecord* record = findDialog(dialog);
  if (!record) return;
  HWND bordered;
  if (focus && GetParent(focus) == dialog && isPushButton(focus)) {
    bordered = focus;
  } else if (record->defaultId) {
    bordered = GetDlgItem(dialog, record->defaultId);
  }
  for (HWND control : record->controls) {
    // A control may have been destroyed since it was listed, so dead handles are passed over.
    if (!IsWindow(control) || !isPushButton(control)) continue;
    bool hasBorder = (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
    bool wanted = control == bordered;
    if (hasBorder != wanted) {
      SendMessage(control, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                  MAKELPARAM(TRUE, 0));
    }
  }
}

}  // namespace host::dialog
