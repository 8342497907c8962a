/*
 * Registers window classes in UserState::classes, keyed by atom, and finds them again by atom or
 * by name. The module's RegisterClass and the host's registerHostClass share addClass and differ
 * only in the hostOwned mark, which callWindowProcedure reads to tell host procedures from module
 * ones. Windows store just the atom, so a class has to outlive its windows.
 */
#include "host/user/window_class.h"

#include <algorithm>
#include <cstring>

#include "host/base/call_scope.h"
#include "host/seam/windows_charset.h"
#include "host/user/user_internal.h"
#include "host/user/window_tree.h"

namespace host::user {

ATOM findClassAtom(LPCSTR name) {
  if (!name) return 0;
  // A small integer in place of a pointer is an atom. It must be looked up as a number and never
  // read as a string.
  if (IS_INTRESOURCE(name)) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    return state().classes.count(atom) ? atom : 0;
  }
  for (auto& [atom, record] : state().classes) {
    if (equalIgnoringCase(record.name.c_str(), name)) return atom;
  }
  return 0;
}

namespace {

// Returns 0, with nothing stored, for a missing or atom name, an empty name, no procedure, a
// negative extra size or a name already taken in any letter case.
ATOM addClass(const WNDCLASS& windowClass, bool hostOwned) {
  if (!windowClass.lpszClassName || IS_INTRESOURCE(windowClass.lpszClassName) ||
      !*windowClass.lpszClassName || !windowClass.lpfnWndProc)
    return 0;
  if (findClassAtom(windowClass.lpszClassName)) return 0;  // already registered
  // CreateWindowEx casts windowExtra to size_t, so a negative size must not get in.
  if (windowClass.cbClsExtra < 0 || windowClass.cbWndExtra < 0) return 0;
  UserState& user = state();
  ATOM atom = user.nextClassAtom++;
  WindowClassRecord& record = user.classes[atom];
  record.name = windowClass.lpszClassName;
  record.style = windowClass.style;
  record.procedure = windowClass.lpfnWndProc;
  record.windowExtra = windowClass.cbWndExtra;
  record.instance = windowClass.hInstance;
  record.icon = windowClass.hIcon;
  record.cursor = windowClass.hCursor;
  record.background = windowClass.hbrBackground;
  record.hostOwned = hostOwned;
  return atom;
}

}  // namespace

ATOM registerHostClass(const WNDCLASS& windowClass) {
  return addClass(windowClass, true);
}

}  // namespace host::user

using namespace host::user;

ATOM RegisterClass(const WNDCLASS* windowClass) {
  HOST_OPERATION("RegisterClass",
                 windowClass ? windowClass->lpszClassName : static_cast<const char*>(nullptr));
  if (hostCall.failing() || !windowClass) return hostCall.result(ATOM(0));
  return hostCall.result(addClass(*windowClass, false));
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
  HOST_OPERATION("UnregisterClass", className, instance);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  // The instance plays no part in the search; the name or atom alone picks the class.
  ATOM atom = findClassAtom(className);
  if (!atom) return hostCall.result(BOOL(FALSE));
  // A class still in use by a window stays.
  for (auto& [handle, window] : state().windows) {
    if (window.classAtom == atom) return hostCall.result(BOOL(FALSE));
  }
  state().classes.erase(atom);
  return hostCall.result(BOOL(TRUE));
}

int GetClassName(HWND window, LPSTR buffer, int capacity) {
  HOST_OPERATION("GetClassName", window, static_cast<const void*>(buffer), capacity);
  if (hostCall.failing() || !buffer || capacity <= 0) return hostCall.result(0);
  WindowRecord* record = findWindow(window);
  WindowClassRecord* windowClassRecord = record ? host::user::windowClass(*record) : nullptr;
  if (!windowClassRecord) {
    buffer[0] = 0;
    return hostCall.result(0);
  }
  // One byte is kept for the terminator: with capacity 5, "Button" is cut to "Butt" and the result
  // is 4.
  size_t length = std::min(windowClassRecord->name.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(buffer, windowClassRecord->name.data(), length);
  buffer[length] = 0;
  return hostCall.result(static_cast<int>(length));
}
