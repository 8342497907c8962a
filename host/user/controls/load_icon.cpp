// LoadIcon: the system's icons (no instance) and the module's icon groups.
// As on Windows, an icon is shared: loading it again gives the same handle,
// and it lives as long as the machine.
#include <cctype>
#include <string>
#include <vector>

#include "host/base/call_scope.h"
#include "host/base/machine.h"
#include "host/gdi/gdi_internal.h"
#include "host/kernel/module_registry.h"
#include "host/user/controls/icon_resources.h"
#include "host/user/controls/stock_icons.h"
#include "host/user/dialog_state.h"

namespace {

// The module's icon group `name`; null when missing or unreadable.
HICON loadModuleIcon(HINSTANCE instance, LPCSTR name) {
  std::optional<uint16_t> imageId =
      host::controls::chooseGroupImage(host::findResourceData(instance, name, RT_GROUP_ICON));
  if (!imageId) return HICON();
  std::optional<host::controls::IconImage> image = host::controls::decodeIconImage(
      host::findResourceData(instance, MAKEINTRESOURCE(*imageId), RT_ICON));
  if (!image) return HICON();
  return host::gdi::createIcon(image->width, image->height, image->argb.data());
}

std::string nameKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) {
    std::string number = "#";
    number += std::to_string(reinterpret_cast<uintptr_t>(name));
    return number;
  }
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

HICON makeIcon(HINSTANCE instance, LPCSTR name) {
  if (instance) return loadModuleIcon(instance, name);
  if (!IS_INTRESOURCE(name)) return HICON();
  std::vector<uint32_t> picture =
      host::controls::drawStockIcon(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name)));
  if (picture.empty()) return HICON();
  return host::gdi::createIcon(host::controls::kStockIconSize, host::controls::kStockIconSize,
                               picture.data());
}

}  // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  HOST_OPERATION("LoadIcon", instance, name);
  if (hostCall.failing() || !name) return hostCall.result(HICON());
  std::vector<host::LoadedIcon>& icons = host::dialogState().icons;
  std::string key = nameKey(name);
  for (const host::LoadedIcon& loaded : icons) {
    if (loaded.instance == instance.value() && loaded.name == key)
      return hostCall.result(loaded.icon);
  }
  HICON icon = makeIcon(instance, name);
  if (icon) icons.push_back({instance.value(), key, icon});
  return hostCall.result(icon);
}
