// How the module was asked to run, from its whole command line.
#pragma once

#include "winapi/host.h"

enum class RunMode {
  Saver,               // "/s", "-s", "s"
  ConfigureWithOwner,  // "/c", "-c", "c": owned by the active window
  ConfigureAlone,      // anything else
};

RunMode ClassifyCommandLine(LPCSTR commandLine);
