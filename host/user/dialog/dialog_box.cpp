// Modal dialogs: DialogBox, its loop and EndDialog. The loop is a nested
// message loop that EndDialog stops, waking it with a posted WM_NULL; it
// goes on dispatching every window's messages, timer ticks included.
#include "host/base/call_scope.h"
#include "host/kernel/module_registry.h"
#include "host/user/dialog/dialog_layout.h"
#include "host/user/dialog/dialog_manager.h"
#include "host/user/dialog/dialog_template.h"

namespace host::dialog {

namespace {

constexpr int kDialogBoxFailed = -1;

void giveOwnerBack(DialogRecord& record) {
  if (!record.ownerDisabled) return;
  record.ownerDisabled = false;
  if (IsWindow(record.owner)) EnableWindow(record.owner, TRUE);
}

}  // namespace

void finishDialog(HWND dialog) {
  DialogRecord* record = findDialog(dialog);
  HWND owner;
  if (record) {
    giveOwnerBack(*record);
    owner = record->owner;
  }
  if (IsWindowVisible(dialog)) ShowWindow(dialog, SW_HIDE);
  if (owner && IsWindow(owner) && IsWindowVisible(owner)) SetActiveWindow(owner);
  DestroyWindow(dialog);
}

int runModalLoop(HWND dialog, int filterCode) {
  DialogRecord* record = findDialog(dialog);
  if (!record) return 0;
  // A modal dialog shows even when its template does not ask for it.
  if (!record->ended && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  while ((record = findDialog(dialog)) && !record->ended) {
    MSG msg{};
    if (!GetMessage(&msg, HWND(), 0, 0)) {
      // The quit belongs to the task's own loop: pass it on and end here.
      PostQuitMessage(msg.wParam);
      break;
    }
    if (CallMsgFilter(&msg, filterCode)) continue;
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  record = findDialog(dialog);  // dispatching may have destroyed it
  int result = record ? record->result : 0;
  finishDialog(dialog);
  return result;
}

}  // namespace host::dialog

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure) {
  HOST_OPERATION("DialogBox", instance, templateName, owner, procedure);
  if (hostCall.failing()) return hostCall.result(host::dialog::kDialogBoxFailed);
  std::span<const uint8_t> bytes = host::findResourceData(instance, templateName, RT_DIALOG);
  std::optional<host::dialog::DialogTemplate> parsed = host::dialog::parseDialogTemplate(bytes);
  if (bytes.empty() || !parsed) return hostCall.result(host::dialog::kDialogBoxFailed);
  host::dialog::registerHostClasses();
  HWND dialog = host::dialog::buildDialog(
      instance, host::dialog::layoutFromTemplate(*parsed, instance, owner), owner, procedure, true,
      0);
  if (!dialog) return hostCall.result(host::dialog::kDialogBoxFailed);
  return hostCall.result(host::dialog::runModalLoop(dialog, MSGF_DIALOGBOX));
}

void EndDialog(HWND dialog, int result) {
  HOST_OPERATION("EndDialog", dialog, result);
  if (hostCall.failing()) return hostCall.done();
  host::DialogRecord* record = host::dialog::findDialog(dialog);
  if (!record || record->ended) return hostCall.done();
  record->ended = true;
  record->result = result;
  host::dialog::giveOwnerBack(*record);
  PostMessage(dialog, WM_NULL, 0, 0);
  hostCall.done();
}
