// The headless runner's own options, before "--"; after it, the module's
// command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct SimOptions {
  int screenWidth = 640;
  int screenHeight = 480;
  std::string profileDirectory;         // empty: the host's default
  std::optional<int64_t> clockSeconds;  // the calendar time at the start
  bool realtime = false;
  std::string scriptPath;
  uint32_t durationMs = 60000;
  struct Snapshot {
    uint32_t atMs;
    std::string file;
  };
  std::vector<Snapshot> snapshots;
  std::string tracePath;
  std::vector<std::string> moduleArguments;
};

// Reads argv; false, with what is wrong, for an option it cannot read.
bool parseSimOptions(int argc, const char* const* argv, SimOptions* options, std::string* error);

}  // namespace host
