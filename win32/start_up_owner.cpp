// The module's configure dialog is owned by the window active when it
// starts. Started from the settings page, that window is the page's, in
// another process: Win32 keeps the active window per thread, so this
// process would see none. The page names it on the command line instead.
#include "win32/start_up_owner.h"

#undef GetActiveWindow

namespace {

HWND startUpOwner = nullptr;

}  // namespace

void SetStartUpOwner(HWND owner) {
  startUpOwner = owner && IsWindow(owner) ? owner : nullptr;
}

HWND KeldoranGetActiveWindow() {
  HWND active = GetActiveWindow();
  if (active || !startUpOwner) {
    return active;
  }
  // The handle was checked at start-up; the page may have closed since.
  return IsWindow(startUpOwner) ? startUpOwner : nullptr;
}
