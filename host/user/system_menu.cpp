#include "host/user/system_menu.h"

#include "host/core/call_scope.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// The Windows 3.1 system menu; a separator has command 0.
constexpr UINT kItems[] = {SC_RESTORE, SC_MOVE,  SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE,
                           0,          SC_CLOSE, 0,       SC_TASKLIST};

}  // namespace

void createSystemMenu(WindowRecord& window) {
  UserState& user = state();
  window.systemMenuItems.clear();
  for (UINT command : kItems) window.systemMenuItems.push_back(SystemMenuItem{command, 0});
  if (!window.systemMenu) {
    uint16_t value = user.nextMenuHandle++;
    window.systemMenu = HMENU(value);
    user.menus[value] = window.handle;
  }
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
  if (flags & MF_BYPOSITION) {
    if (item < items.size()) target = &items[item];
  } else {
    for (SystemMenuItem& candidate : items) {
      if (candidate.command == item && item != 0) target = &candidate;
    }
  }
  if (!target) return hostCall.result(BOOL(-1));
  BOOL previous = static_cast<BOOL>(target->flags & (MF_GRAYED | MF_DISABLED));
  target->flags = flags & (MF_GRAYED | MF_DISABLED);
  return hostCall.result(previous);
}
