// The 16-bit hook chain calls on Win32's thread hooks.
//
// On the 16-bit platform the hook procedure itself names the hook to remove
// and the caller keeps the previous hook for DefHookProc; Win32 wants the
// HHOOK for both. The HHOOK is handed back where the previous hook went, and
// a small table finds it again from the procedure when it is removed.
#include "winapi/host.h"

namespace {

struct InstalledHook {
  int hookId = 0;
  HOOKPROC procedure = nullptr;
  HHOOK handle = nullptr;
};

// The module installs one hook; a few slots leave room.
InstalledHook installed[4];

}  // namespace

HOOKPROC KeldoranSetWindowsHook(int hookId, HOOKPROC procedure) {
  for (InstalledHook& slot : installed) {
    if (slot.handle) {
      continue;
    }
    HHOOK handle = SetWindowsHookExA(hookId, procedure, nullptr, GetCurrentThreadId());
    if (!handle) {
      return nullptr;
    }
    slot = {hookId, procedure, handle};
    return reinterpret_cast<HOOKPROC>(handle);
  }
  return nullptr;
}

BOOL KeldoranUnhookWindowsHook(int hookId, HOOKPROC procedure) {
  for (InstalledHook& slot : installed) {
    if (slot.handle && slot.hookId == hookId && slot.procedure == procedure) {
      BOOL removed = UnhookWindowsHookEx(slot.handle);
      slot = {};
      return removed;
    }
  }
  return FALSE;
}

LRESULT KeldoranDefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* hook) {
  return CallNextHookEx(reinterpret_cast<HHOOK>(*hook), code, wParam, lParam);
}
