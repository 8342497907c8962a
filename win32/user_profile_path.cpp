/*
 * Tells the one shared profile name from all others and joins paths as text for its per-user copy;
 * no disk is touched, so callers must check what exists.
 */
#include "win32/user_profile_path.h"

namespace {

constexpr char kSharedProfile[] = "control.ini";
constexpr char kFolder[] = "Keldoran";

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsSharedProfileName(const char* file) {
  if (!file) {
    return false;
  }
  const char* expected = kSharedProfile;
  for (; *file && *expected; ++file, ++expected) {
    if (Lower(*file) != *expected) {
      return false;
    }
  }
  // Both texts must end together: "control.in" and "control.ini2" each leave one unfinished and
  // fail.
  return *file == 0 && *expected == 0;
}

std::string UserProfileFolder(const std::string& appData) {
  std::string folder = appData;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') {
    folder += '\\';
  }
  return folder + kFolder;
}

std::string UserProfileFile(const std::string& appData, const char* file) {
  return UserProfileFolder(appData) + '\\' + file;
}
