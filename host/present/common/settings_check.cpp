/*
 * Holds back a saver launch when the settings file has a problem, and lets other launches through.
 */
#include "host/present/common/settings_check.h"

#include <cstdio>

#include "host/present/common/exit_status.h"
#include "host/present/common/launch_mode.h"
#include "host/seam/machine.h"

namespace host {

int refuseUnreadableSettings(const char* program, const std::string& commandLine) {
  // Tested first, so a launch that is not the saver's goes on without looking at the profile
  // folder.
  if (!isSaverSwitch(commandLine)) return 0;
  std::string directory = profileDirectory();
  std::string problem = profileFileProblem(directory, kSettingsFile);
  if (problem.empty()) return 0;
  std::fprintf(stderr, "%s: cannot read the settings %s/%s: %s; the saver does not start\n",
               program, directory.c_str(), kSettingsFile, problem.c_str());
  return kStatusRefused;
}

}  // namespace host
