#include "host/present/common/saver_protection.h"

#include "host/present/common/settings_check.h"
#include "host/seam/machine.h"
#include "winapi/host.h"

namespace host {

namespace {

// The module's own section and key for the switch (its strings 1007, 1008).
constexpr const char* kSection = "ScreenSaver.Keldoran";
constexpr const char* kKey = "PWProtected";

}  // namespace

bool saverIsProtected() {
  if (!profileFileProblem(profileDirectory(), kSettingsFile).empty()) return true;
  // Read by the profile functions the module reads it with.
  return GetPrivateProfileInt(kSection, kKey, 0, kSettingsFile) != 0;
}

}  // namespace host
