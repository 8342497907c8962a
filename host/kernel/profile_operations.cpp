// GetPrivateProfileInt, GetPrivateProfileString, WritePrivateProfileString.
// Values may be a password (encoded, but still the user's), so the trace
// never shows them; sections, keys and file names may be traced.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "host/core/call_scope.h"
#include "host/kernel/module_registry.h"
#include "host/kernel/profile_location.h"
#include "host/kernel/profile_store.h"
#include "host/kernel/profile_text.h"
#include "winapi/profile_number.h"

namespace host {

namespace {

std::optional<std::string> readProfile(LPCSTR file) {
  std::optional<std::string> name = bareProfileFileName(file);
  if (!name) return std::nullopt;
  return readProfileFile(profileDirectory(), *name);
}

// Copies text into the caller's buffer, cut to its capacity less one.
int copyCut(std::string_view text, LPSTR buffer, int capacity) {
  size_t copied = std::min(text.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}

// Names, each ending in a zero, and one more zero after the last. When they
// do not fit, as many bytes as fit before two closing zeros.
int copyNameList(const std::vector<std::string>& names, LPSTR buffer, int capacity) {
  std::string list;
  for (const std::string& name : names) {
    list += name;
    list += '\0';
  }
  size_t room = static_cast<size_t>(capacity);
  if (list.size() + 1 <= room) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    if (list.empty() && room > 1) buffer[1] = '\0';
    return static_cast<int>(list.size());
  }
  if (room < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), room - 2);
  buffer[room - 2] = '\0';
  buffer[room - 1] = '\0';
  return static_cast<int>(room - 2);
}

std::string_view defaultText(LPCSTR defaultValue) {
  std::string_view text = defaultValue ? defaultValue : "";
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

}  // namespace host

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
  HOST_OPERATION("GetPrivateProfileInt", section, key, defaultValue, file);
  // A read that fails is a missing entry: the default.
  UINT fallback = static_cast<UINT>(defaultValue);
  if (hostCall.failing() || section == nullptr || key == nullptr) return hostCall.result(fallback);
  std::optional<std::string> contents = host::readProfile(file);
  if (!contents) return hostCall.result(fallback);
  std::optional<std::string> value = host::findProfileValue(*contents, section, key);
  if (!value || value->empty()) return hostCall.result(fallback);
  return hostCall.result(ParseProfileNumber(*value));
}

// A null section lists the section names, a null key the section's keys.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int capacity, LPCSTR file) {
  HOST_OPERATION("GetPrivateProfileString", section, key, host::SecretText{defaultValue},
                 static_cast<const void*>(buffer), capacity, file);
  if (buffer == nullptr || capacity < 1) return hostCall.result(0);
  std::optional<std::string> contents;
  if (!hostCall.failing()) contents = host::readProfile(file);
  if (section == nullptr || key == nullptr) {
    std::vector<std::string> names;
    if (contents) {
      names = section == nullptr ? host::profileSectionNames(*contents)
                                 : host::profileKeyNames(*contents, section);
    }
    return hostCall.result(host::copyNameList(names, buffer, capacity));
  }
  std::optional<std::string> value;
  if (contents) value = host::findProfileValue(*contents, section, key);
  if (!value)
    return hostCall.result(host::copyCut(host::defaultText(defaultValue), buffer, capacity));
  return hostCall.result(host::copyCut(*value, buffer, capacity));
}

// A null key deletes the whole section, a null value the key.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  HOST_OPERATION("WritePrivateProfileString", section, key, host::SecretText{value}, file);
  if (hostCall.failing()) return hostCall.result<BOOL>(FALSE);
  std::optional<std::string> name = host::bareProfileFileName(file);
  if (!name || section == nullptr || !host::isWritableSectionName(section) ||
      (key != nullptr && !host::isWritableKeyName(key)) ||
      (value != nullptr && !host::isWritableValue(value))) {
    return hostCall.result<BOOL>(FALSE);
  }
  bool written = host::rewriteProfileFile(
      host::profileDirectory(), *name, [&](std::string_view current) -> std::optional<std::string> {
        if (key == nullptr) return host::deleteProfileSection(current, section);
        if (value == nullptr) return host::deleteProfileKey(current, section, key);
        return host::setProfileValue(current, section, key, value);
      });
  return hostCall.result<BOOL>(written ? TRUE : FALSE);
}
