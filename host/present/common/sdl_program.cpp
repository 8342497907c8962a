/*
 * Replaces the running process with another program found by path. The running executable's folder
 * gives an ordered list of candidates, and execv tries each in turn; a successful execv does not
 * return, so the code after a call runs only when it failed.
 */
#include "host/present/common/sdl_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/present/common/exit_status.h"

namespace host {

std::vector<std::string> sdlProgramPlaces(const std::string& ownDirectory,
                                          const std::string& installedFromBin) {
  const std::filesystem::path own(ownDirectory);
  // With /opt/k/bin and ../lib/x the second place is /opt/k/lib/x: the .. is folded as text,
  // without asking the disk.
  return {(own / kSdlProgramName).lexically_normal().string(),
          (own / installedFromBin).lexically_normal().string()};
}

int execSdlProgram(char** argv, const std::string& installedFromBin) {
  // The program's own file, every link resolved: a hack run through
  // xscreensaver's link finds the real bin folder.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "keldoran: cannot find its own program to start %s: %s\n", kSdlProgramName,
                 error.message().c_str());
    return kStatusRefused;
  }
  const std::vector<std::string> places =
      sdlProgramPlaces(self.parent_path().string(), installedFromBin);
  for (const std::string& place : places) {
    execv(place.c_str(), argv);
    // Only a path that does not exist moves the search on; a file that is there but will not
    // start, say with EACCES, ends it.
    if (errno != ENOENT && errno != ENOTDIR) {
      std::fprintf(stderr, "keldoran: cannot start %s: %s\n", place.c_str(), std::strerror(errno));
      return kStatusRefused;
    }
  }
  std::string looked;
  for (const std::string& place : places) looked += (looked.empty() ? "" : " or ") + place;
  std::fprintf(stderr,
               "keldoran: the SDL presenter's program %s is not installed (looked for %s)\n",
               kSdlProgramName, looked.c_str());
  return kStatusRefused;
}

}  // namespace host
