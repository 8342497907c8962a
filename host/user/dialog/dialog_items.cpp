// Reaching a dialog's controls by id.
#include "host/base/call_scope.h"
#include "host/base/lent_pointers.h"
#include "host/user/trace_redaction.h"

namespace {

// Finds a dialog's control by id and passes a message on to it. Most of the public calls are thin
// wrappers around sendToItem, which gives 0 when no control matches. Ids are compared as 16-bit
// words, so -1 matches 0xFFFF, and among controls with the same id the first in window order wins.
// Text travels as a LentPointer token in lParam, and the lent object has to live until the send
// returns.
HWND findItem(HWND dialog, int id) {
  if (!dialog) return HWND();
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindowWord(child, GWW_ID) == static_cast<WORD>(id)) return child;
  }
  return HWND();
}

LRESULT sendToItem(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = findItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

}  // namespace

HWND GetDlgItem(HWND dialog, int id) {
  HOST_OPERATION("GetDlgItem", dialog, id);
  if (hostCall.failing()) return hostCall.result(HWND());
  return hostCall.result(findItem(dialog, id));
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int capacity) {
  HOST_OPERATION("GetDlgItemText", dialog, id, capacity);
  // Emptied before any check, so that the caller finds an empty string even when the call fails or
  // the control is missing.
  if (buffer && capacity > 0) buffer[0] = '\0';
  if (hostCall.failing() || !buffer || capacity <= 0) return hostCall.result(0);
  host::LentPointer lent(buffer);
  // The room is capped at 65535: a capacity of 100000 is passed as 65535, and smaller ones go
  // through unchanged.
  WPARAM room = static_cast<WPARAM>(capacity > 0xFFFF ? 0xFFFF : capacity);
  int length = static_cast<int>(sendToItem(dialog, id, WM_GETTEXT, room, lent.token()));
  // The second argument marks the result when the control holds a password, so that it can be
  // treated apart in the trace.
  return hostCall.result(length, host::user::holdsPassword(findItem(dialog, id)));
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HOST_OPERATION("SetDlgItemText", dialog, id, host::SecretText{text});
  if (hostCall.failing()) return hostCall.done();
  // Null text is sent as an empty string, which clears the control.
  host::LentPointer lent(text ? text : "");
  sendToItem(dialog, id, WM_SETTEXT, 0, lent.token());
  hostCall.done();
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HOST_OPERATION("SendDlgItemMessage", dialog, id,
                 host::MessageParameters{message, wParam, lParam});
  if (hostCall.failing()) return hostCall.result(LRESULT(0));
  return hostCall.result(sendToItem(dialog, id, message, wParam, lParam),
                         host::user::hidesResult(findItem(dialog, id), message));
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
  HOST_OPERATION("CheckDlgButton", dialog, id, check);
  if (hostCall.failing()) return hostCall.done();
  sendToItem(dialog, id, BM_SETCHECK, check, 0);
  hostCall.done();
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HOST_OPERATION("IsDlgButtonChecked", dialog, id);
  if (hostCall.failing()) return hostCall.result(UINT(0));
  // A missing control reads as 0, the same as an unchecked button.
  return hostCall.result(static_cast<UINT>(sendToItem(dialog, id, BM_GETCHECK, 0, 0)));
}
