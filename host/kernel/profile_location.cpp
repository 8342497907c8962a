/*
 * Settles which directory holds profile files and which file names may be used in it. The
 * directory is worked out anew on each call: one stored in the kernel state wins, then the
 * environment, then a folder under the user's configuration directory. The name check touches no
 * disk; callers join an accepted name to the directory themselves.
 */
#include "host/kernel/profile_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "host/base/machine.h"
#include "host/kernel/kernel_state.h"
#include "host/kernel/module_registry.h"

namespace host {

namespace {

constexpr size_t kLongestFileName = 255;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string homeDirectory() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid())) return entry->pw_dir ? entry->pw_dir : "";
  return "";
}

// Stops at one character so the root survives: "/a//" becomes "/a", but "//" becomes "/".
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

void setProfileDirectory(const std::string& directory) {
  kernelState().profileDirectory = withoutTrailingSlashes(directory);
}

std::string profileDirectory() {
  const std::string& chosen = kernelState().profileDirectory;
  if (!chosen.empty()) return chosen;
  std::string fromEnvironment = environment("KELDORAN_PROFILE_DIR");
  if (!fromEnvironment.empty()) return withoutTrailingSlashes(fromEnvironment);
  std::string config = environment("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME counts as unset; otherwise the result would depend on the working
  // directory.
  if (config.empty() || config.front() != '/') config = homeDirectory() + "/.config";
  return withoutTrailingSlashes(config) + "/keldoran";
}

std::optional<std::string> bareProfileFileName(LPCSTR file) {
  // Must come before the string is built: a small integer passed as a pointer cannot be read as
  // text.
  if (file == nullptr || IS_INTRESOURCE(file)) return std::nullopt;
  std::string name(file);
  // No directories, no drives, and none of the host's own hidden lock and
  // temporary files (they start with a dot).
  if (name.empty() || name.size() > kLongestFileName || name.front() == '.' ||
      name.find_first_of("/\\:") != std::string::npos) {
    return std::nullopt;
  }
  return name;
}

}  // namespace host
