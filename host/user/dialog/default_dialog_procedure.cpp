// The dialog window class: its procedure hands each message to the dialog
// procedure first and gives what that leaves (returns 0 for) to DefDlgProc.
#include "host/base/call_scope.h"
#include "host/base/machine.h"
#include "host/user/controls/control_paint.h"
#include "host/user/dialog/default_button.h"
#include "host/user/dialog/dialog_manager.h"
#include "host/user/dialog/dialog_navigation.h"
#include "host/user/dialog_state.h"

namespace host::dialog {

namespace {

// Runs the messages of dialog windows: dialogWindowProcedure asks the dialog's own procedure, and
// defaultDialogHandling takes what that answers with 0. Both work on the DialogRecord that
// dialogState().dialogs keeps per window, which holds the procedure, the default id, the saved
// focus, the font and the owner. Focus is saved when the dialog is deactivated or hidden and
// restored when it is activated or given the focus itself. The record goes away at WM_NCDESTROY,
// so code that sends messages has to be ready for findDialog to return null afterwards.
bool isControlOf(HWND dialog, HWND window) {
  return window && IsChild(dialog, window);
}

void saveFocus(HWND dialog) {
  HWND focus = GetFocus();
  DialogRecord* record = findDialog(dialog);
  if (record && isControlOf(dialog, focus)) record->savedFocus = focus;
}

// On activation the focus goes back where it was, else to the first tab
// stop; focus already inside the dialog stays where it is.
void restoreFocus(HWND dialog) {
  DialogRecord* record = findDialog(dialog);
  if (!record || record->ended) return;
  HWND focus = GetFocus();
  if (isControlOf(dialog, focus)) return;
  HWND target = record->savedFocus;
  // The saved control may have been destroyed, hidden or disabled in the meantime, so it is
  // checked again before use.
  if (!isControlOf(dialog, target) || !canTakeFocus(target)) {
    target = nextTabItem(dialog, HWND(), false);
  }
  if (!target) return;
  SetFocus(target);
  showDefaultButton(dialog, target);
}

LRESULT nextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
  // The low word of lParam selects the meaning of wParam: nonzero makes it the handle of the
  // control to focus, zero makes it a direction, where nonzero wParam means backwards.
  HWND target = LOWORD(lParam) ? HWND(wParam) : nextTabItem(dialog, GetFocus(), wParam != 0);
  if (target) focusControl(dialog, target);
  return 0;
}

LRESULT closeAsCancel(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) return 0;  // Cancel greyed: nothing to close with
  // Closing is posted as a click on Cancel, so the dialog procedure decides what happens. It is
  // sent even when there is no Cancel button; the control handle is then null.
  PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(HandleToWord(cancel), BN_CLICKED));
  return 0;
}

void forgetDialog(HWND dialog) {
  auto& dialogs = dialogState().dialogs;
  auto found = dialogs.find(dialog.value());
  if (found == dialogs.end()) return;
  // The record is copied and erased before the calls below, so messages they cause no longer find
  // it, and the erased entry is not read.
  DialogRecord record = found->second;
  dialogs.erase(found);
  if (record.font) DeleteObject(record.font);
  // Destroyed without EndDialog: the owner must not stay disabled.
  if (record.ownerDisabled && IsWindow(record.owner)) EnableWindow(record.owner, TRUE);
}

}  // namespace

// Controls that hold a selection, such as edit fields, get all their text selected first, so that
// typing replaces it. The record is looked up only after SetFocus, because the messages that sends
// could destroy the dialog.
void focusControl(HWND dialog, HWND control) {
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
  SetFocus(control);
  if (DialogRecord* record = findDialog(dialog)) record->savedFocus = control;
  showDefaultButton(dialog, control);
}

LRESULT defaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client = host::controls::clientRectOf(dialog);
      host::controls::fillSystemColor(HDC(wParam), client, COLOR_BTNFACE);
      return 1;
    }
    case WM_CLOSE:
      return closeAsCancel(dialog);
    case DM_SETDEFID:
      if (DialogRecord* record = findDialog(dialog)) {
        record->defaultId = wParam;
        showDefaultButton(dialog, GetFocus());
      }
      return TRUE;
    case DM_GETDEFID: {
      DialogRecord* record = findDialog(dialog);
      // Id 0 counts as no default button, and the answer then lacks the DC_HASDEFID mark.
      if (!record || !record->defaultId) return 0;
      return MAKELONG(record->defaultId, DC_HASDEFID);
    }
    case WM_NEXTDLGCTL:
      return nextControl(dialog, wParam, lParam);
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        saveFocus(dialog);
      } else {
        restoreFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS:
      restoreFocus(dialog);
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam) saveFocus(dialog);
      break;
    case WM_INITDIALOG:
    case WM_COMMAND:
    case WM_GETDLGCODE:
      return 0;
    case WM_NCDESTROY: {
      // The window's own cleanup runs first and the record goes last, since forgetDialog also
      // deletes the dialog's font.
      LRESULT result = DefWindowProc(dialog, message, wParam, lParam);
      forgetDialog(dialog);
      return result;
    }
  }
  return DefWindowProc(dialog, message, wParam, lParam);
}

LRESULT CALLBACK dialogWindowProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive before buildDialog has stored the record, those sent by CreateWindowEx
  // among them, find none and go straight to the default handling.
  DialogRecord* record = findDialog(dialog);
  if (record && record->procedure) {
    // The procedure is copied out of the record, and the record is not used after the call, as the
    // procedure may destroy the dialog.
    DLGPROC procedure = record->procedure;
    BOOL handled;
    if (record->moduleProcedure) {
      // Only procedures marked as the module's run inside this scope; it lasts just for the call.
      ModuleProcedureScope scope("dialog", dialog, message, wParam, lParam);
      handled = procedure(dialog, message, wParam, lParam);
    } else {
      handled = procedure(dialog, message, wParam, lParam);
    }
    if (handled) return handled;
  }
  return defaultDialogHandling(dialog, message, wParam, lParam);
}

DialogRecord* findDialog(HWND dialog) {
  auto& dialogs = dialogState().dialogs;
  auto found = dialogs.find(dialog.value());
  return found == dialogs.end() ? nullptr : &found->second;
}

}  // namespace host::dialog

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  HOST_OPERATION("DefDlgProc", dialog, host::MessageParameters{message, wParam, lParam});
  if (hostCall.failing()) return hostCall.result(LRESULT(0));
  return hostCall.result(host::dialog::defaultDialogHandling(dialog, message, wParam, lParam));
}
