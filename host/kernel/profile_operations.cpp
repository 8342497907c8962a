// GetPrivateProfileInt, GetPrivateProfileString, WritePrivateProfileString.
// Values may be a password (encoded, but still the user's), so the trace
// never shows them; sections, keys and file names may be traced.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "host/base/call_scope.h"
#include "host/kernel/module_registry.h"
#include "host/kernel/profile_encoding.h"
#include "host/kernel/profile_location.h"
#include "host/kernel/profile_store.h"
#include "host/kernel/profile_text.h"
#include "winapi/profile_number.h"

namespace host {

namespace {

std::optional<ProfileText> readProfile(LPCSTR file) {
  std::optional<std::string> name = bareProfileFileName(file);
  if (!name) return std::nullopt;
  std::optional<std::string> bytes = readProfileFile(profileDirectory(), *name);
  if (!bytes) return std::nullopt;
  return decodeProfile(*bytes);
}

// A name or value of the module's, as the file's text has it.
std::string inFile(const ProfileText& profile, LPCSTR ansi) {
  return toProfileText(profile.encoding, ansi);
}

std::vector<std::string> namesOutOfFile(const ProfileText& profile,
                                        std::vector<std::string> names) {
  for (std::string& name : names) name = fromProfileText(profile.encoding, name);
  return names;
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
  std::optional<host::ProfileText> contents = host::readProfile(file);
  if (!contents) return hostCall.result(fallback);
  std::optional<std::string> value = host::findProfileValue(
      contents->text, host::inFile(*contents, section), host::inFile(*contents, key));
  if (!value || value->empty()) return hostCall.result(fallback);
  return hostCall.result(ParseProfileNumber(host::fromProfileText(contents->encoding, *value)));
}

// A null section lists the section names, a null key the section's keys.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int capacity, LPCSTR file) {
  HOST_OPERATION("GetPrivateProfileString", section, key, host::SecretText{defaultValue},
                 static_cast<const void*>(buffer), capacity, file);
  if (buffer == nullptr || capacity < 1) return hostCall.result(0);
  std::optional<host::ProfileText> contents;
  if (!hostCall.failing()) contents = host::readProfile(file);
  if (section == nullptr || key == nullptr) {
    std::vector<std::string> names;
    if (contents) {
      names = host::namesOutOfFile(
          *contents, section == nullptr
                         ? host::profileSectionNames(contents->text)
                         : host::profileKeyNames(contents->text, host::inFile(*contents, section)));
    }
    return hostCall.result(host::copyNameList(names, buffer, capacity));
  }
  std::optional<std::string> value;
  if (contents) {
    value = host::findProfileValue(contents->text, host::inFile(*contents, section),
                                   host::inFile(*contents, key));
  }
  if (!value)
    return hostCall.result(host::copyCut(host::defaultText(defaultValue), buffer, capacity));
  return hostCall.result(
      host::copyCut(host::fromProfileText(contents->encoding, *value), buffer, capacity));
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
        // The change is made in the file's own encoding, which it keeps.
        host::ProfileText profile = host::decodeProfile(current);
        const std::string sectionText = host::inFile(profile, section);
        std::optional<std::string> changed;
        if (key == nullptr) {
          changed = host::deleteProfileSection(profile.text, sectionText);
        } else if (value == nullptr) {
          changed = host::deleteProfileKey(profile.text, sectionText, host::inFile(profile, key));
        } else {
          changed = host::setProfileValue(profile.text, sectionText, host::inFile(profile, key),
                                          host::inFile(profile, value));
        }
        if (!changed) return std::nullopt;
        profile.text = std::move(*changed);
        return host::encodeProfile(profile);
      });
  return hostCall.result<BOOL>(written ? TRUE : FALSE);
}
