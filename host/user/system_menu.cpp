/*
 * Builds a window's system menu as a list of items in its WindowRecord, and lets callers fetch the
 * menu's handle and grey its items. The items are copied from one of two fixed tables, so a change
 * to one window's menu leaves other windows alone. UserState::menus leads from a handle back to
 * its window, which is how EnableMenuItem finds the list to change.
 */
#include "host/user/system_menu.h"

#include "host/base/call_scope.h"
#include "host/user/nonclient.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// The Windows 3.1 system menu; a separator has command 0.
const SystemMenuItem kWindowItems[] = {
    {SC_RESTORE, 0, "&Restore"},
    {SC_MOVE, 0, "&Move"},
    {SC_SIZE, 0, "&Size"},
    {SC_MINIMIZE, 0, "Mi&nimize"},
    {SC_MAXIMIZE, 0, "Ma&ximize"},
    {0, 0, ""},
    {SC_CLOSE, 0, "&Close\tAlt+F4"},
    {0, 0, ""},
    {SC_TASKLIST, 0, "S&witch To...\tCtrl+Esc"},
};
// A window with a dialog frame can only be moved and closed.
const SystemMenuItem kDialogItems[] = {
    {SC_MOVE, 0, "&Move"},
    {SC_CLOSE, 0, "&Close\tAlt+F4"},
};

// Greyed what the window cannot do: windows are never minimized or
// maximized on this host, and only a thick frame can be sized.
UINT defaultFlags(const WindowRecord& window, UINT command) {
  switch (command) {
    case SC_RESTORE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
      return MF_GRAYED;
    case SC_SIZE:
      return (window.style & WS_THICKFRAME) ? 0 : MF_GRAYED;
  }
  return 0;
}

}  // namespace

// Also the reset behind GetSystemMenu's revert: the list is refilled from the table, so states set
// through EnableMenuItem are lost.
void createSystemMenu(WindowRecord& window) {
  UserState& user = state();
  window.systemMenuItems.clear();
  bool dialogFrame = frameKind(window.style, window.exStyle) == FrameKind::Dialog;
  if (dialogFrame) {
    for (const SystemMenuItem& item : kDialogItems) window.systemMenuItems.push_back(item);
  } else {
    for (const SystemMenuItem& item : kWindowItems) window.systemMenuItems.push_back(item);
  }
  // Worked out from the style as it is now; a later style change shows only after another rebuild.
  for (SystemMenuItem& item : window.systemMenuItems)
    item.flags = defaultFlags(window, item.command);
  // A rebuild keeps the handle, so one that was given out earlier still finds this window.
  if (!window.systemMenu) {
    uint16_t value = user.nextMenuHandle++;
    window.systemMenu = HMENU(value);
    user.menus[value] = window.handle;
  }
}

// The reference points into the window's record: it ends with the window, and createSystemMenu
// refills the list under it.
const std::vector<SystemMenuItem>& systemMenuItems(WindowRecord& window) {
  if (!window.systemMenu) createSystemMenu(window);
  return window.systemMenuItems;
}

bool closeItemGrayed(const WindowRecord& window) {
  for (const SystemMenuItem& item : window.systemMenuItems) {
    if (item.command == SC_CLOSE) return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
  }
  return false;
}

}  // namespace host::user

using namespace host::user;

HMENU GetSystemMenu(HWND window, BOOL revert) {
  HOST_OPERATION("GetSystemMenu", window, revert);
  if (hostCall.failing()) return hostCall.result(HMENU());
  WindowRecord* record = findWindow(window);
  if (!record || !(record->style & WS_SYSMENU)) return hostCall.result(HMENU());
  // A revert resets the items but returns no handle, as on Windows.
  if (revert) {
    createSystemMenu(*record);
    return hostCall.result(HMENU());
  }
  if (!record->systemMenu) createSystemMenu(*record);
  return hostCall.result(record->systemMenu);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  HOST_OPERATION("EnableMenuItem", menu, item, flags);
  if (hostCall.failing()) return hostCall.result(BOOL(-1));
  auto it = state().menus.find(menu.value());
  WindowRecord* record = it == state().menus.end() ? nullptr : findWindow(it->second);
  if (!record) return hostCall.result(BOOL(-1));
  auto& items = record->systemMenuItems;
  SystemMenuItem* target = nullptr;
  // Positions count separators too: in the full menu 5 is a separator and 6 is Close, in the
  // dialog menu Close is 1.
  if (flags & MF_BYPOSITION) {
    if (item < items.size()) target = &items[item];
  } else {
    for (SystemMenuItem& candidate : items) {
      // Separators share command 0, so 0 must not match by command.
      if (candidate.command == item && item != 0) target = &candidate;
    }
  }
  if (!target) return hostCall.result(BOOL(-1));
  // At most the two state bits, so a real previous state cannot be mistaken for the -1 of a
  // failure. Graying an enabled Close returns 0 the first time and MF_GRAYED the second.
  BOOL previous = static_cast<BOOL>(target->flags & (MF_GRAYED | MF_DISABLED));
  target->flags = flags & (MF_GRAYED | MF_DISABLED);
  return hostCall.result(previous);
}
