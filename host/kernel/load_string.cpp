// LoadString: string tables are compiled as blocks of 16 counted UTF-16
// strings; block n (the resource name) holds the ids (n - 1) * 16 to
// n * 16 - 1, and an absent id is an empty string in its block.
#include <algorithm>
#include <cstring>

#include "host/base/call_scope.h"
#include "host/kernel/module_registry.h"
#include "host/seam/windows_charset.h"

namespace host {

namespace {

constexpr int kStringsPerBlock = 16;

// The text of the string, or nothing when it is absent or the block is cut short.
bool readTableString(std::span<const uint8_t> block, int index, std::u16string& text) {
  size_t at = 0;
  for (int i = 0;; ++i) {
    if (block.size() - at < 2) return false;
    size_t length = block[at] | (block[at + 1] << 8);
    at += 2;
    if ((block.size() - at) / 2 < length) return false;
    if (i == index) {
      text.clear();
      for (size_t k = 0; k < length; ++k) {
        text += static_cast<char16_t>(block[at + 2 * k] | (block[at + 2 * k + 1] << 8));
      }
      return true;
    }
    at += 2 * length;
  }
}

}  // namespace

}  // namespace host

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) {
  HOST_OPERATION("LoadString", instance, id, static_cast<const void*>(buffer), capacity);
  if (hostCall.failing() || buffer == nullptr || capacity < 1) return hostCall.result(0);
  std::span<const uint8_t> block =
      host::findResourceData(instance, MAKEINTRESOURCE(id / host::kStringsPerBlock + 1), RT_STRING);
  std::u16string text;
  if (!host::readTableString(block, id % host::kStringsPerBlock, text)) text.clear();
  std::string ansi = host::ansiFromUtf16(text);
  int copied = static_cast<int>(std::min<size_t>(ansi.size(), static_cast<size_t>(capacity - 1)));
  std::memcpy(buffer, ansi.data(), copied);
  buffer[copied] = '\0';
  return hostCall.result(copied);
}
