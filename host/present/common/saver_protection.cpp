#include "host/present/common/saver_protection.h"

#include <optional>
#include <string>

#include "host/kernel/module_registry.h"
#include "host/kernel/profile_store.h"
#include "host/kernel/profile_text.h"
#include "host/present/common/settings_check.h"
#include "winapi/profile_number.h"

namespace host {

namespace {

// The module's own section and key for the switch (its strings 1007, 1008).
constexpr const char* kSection = "ScreenSaver.Keldoran";
constexpr const char* kKey = "PWProtected";

}  // namespace

bool saverIsProtected() {
  const std::string directory = profileDirectory();
  if (!profileFileProblem(directory, kSettingsFile).empty()) return true;
  std::optional<std::string> contents = readProfileFile(directory, kSettingsFile);
  if (!contents) return false;  // no file: the switch's default, off
  std::optional<std::string> value = findProfileValue(*contents, kSection, kKey);
  return value && !value->empty() && ParseProfileNumber(*value) != 0;
}

}  // namespace host
