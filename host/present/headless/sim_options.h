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
  uint32_t uptimeMs = 0;                // the host's millisecond counter at the start
  bool realtime = false;
  std::string scriptPath;
  uint32_t durationMs = 60000;
  struct Snapshot {
    uint32_t atMs;
    std::string file;
  };
  std::vector<Snapshot> snapshots;
  std::string tracePath;
  struct Failure {
    std::string operation;
    int nth = 0;  // 0: every call
  };
  std::vector<Failure> failures;
  bool help = false;  // --help or --version: nothing else is read or run
  bool version = false;
  std::vector<std::string> moduleArguments;
};

// Reads argv; false, with what is wrong, for an option it cannot read.
bool parseSimOptions(int argc, const char* const* argv, SimOptions* options, std::string* error);

// What --help prints.
std::string simUsage();

}  // namespace host
