// Starting the module: the machine is prepared (presenter, screen, profile
// folder, the module's image), WinMain is called with the previous instance
// and the command line, and its result is the exit status.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/present/common/instance_lock.h"
#include "host/seam/machine.h"
#include "winapi/host.h"

namespace host {

using WinMainFunction = int(PASCAL*)(HINSTANCE, HINSTANCE, LPSTR, int);

struct StartupSettings {
  int screenWidth = 640;
  int screenHeight = 480;
  std::string profileDirectory;        // empty: the host's default
  std::string lockPath;                // the previous-instance lock; empty: none
  std::unique_ptr<InstanceLock> lock;  // taken already by the caller; else lockPath is tried
  std::string commandLine;
  std::string moduleName = KELDORAN_MODULE_NAME;  // from resources/keldoran.def
  std::optional<POINT> cursor;  // where the cursor starts; default the screen's centre
  // False when the presenter cannot tell where the pointer is until it
  // moves (Wayland): its first report is then where the mouse is first
  // seen, never a move from `cursor`.
  bool pointerSeen = true;
};

// The arguments after the program name, joined by single blanks.
std::string joinCommandLine(const std::vector<std::string>& arguments);

// Prepares the current host and runs WinMain on it; returns WinMain's result.
// The trace, when open, ends with the exit event.
int runModule(WinMainFunction winMain, const unsigned char* resources, size_t size,
              const StartupSettings& settings, Presenter& presenter);

}  // namespace host
