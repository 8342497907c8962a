// The profile calls the module makes, on a control.ini of any bytes: the
// reads fill their buffers within their capacity, and a write either
// leaves a file that reads back what was written or fails.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "tests/fuzz/fuzz_input.h"
#include "winapi/host.h"

namespace {

const std::string& folder() {
  static const std::string path = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "keldoran-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Fields fields(data, size);
  const std::string section = fields.text();
  const std::string key = fields.text();
  const std::string value = fields.text();
  host::resetHost();
  host::setProfileDirectory(folder());
  std::ofstream(folder() + "/control.ini", std::ios::binary | std::ios::trunc) << fields.rest();

  GetPrivateProfileInt(section.c_str(), key.c_str(), 0, "control.ini");
  char small[21];
  int length =
      GetPrivateProfileString(section.c_str(), key.c_str(), "", small, sizeof small, "control.ini");
  if (length < 0 || length >= static_cast<int>(sizeof small) || small[length] != '\0') std::abort();
  char names[64];
  GetPrivateProfileString(nullptr, nullptr, "", names, sizeof names, "control.ini");
  GetPrivateProfileString(section.c_str(), nullptr, "", names, sizeof names, "control.ini");
  if (WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), "control.ini")) {
    // Blanks around a name do not count; the value comes back as written,
    // cut to the buffer, with what the Windows character set lacks as '?'.
    // The entry is missing only when two different defaults both come back
    // (the value written may be either of them).
    const auto readBack = [&](const char* missing) {
      char back[256];
      GetPrivateProfileString(section.c_str(), key.c_str(), missing, back, sizeof back,
                              "control.ini");
      return std::string(back) == missing;
    };
    if (value.size() < 256 && readBack("<none>") && readBack("<gone>")) std::abort();
  }
  return 0;
}
