// keldoran-sim: runs a module's WinMain on the headless presenter with the
// runner's options, scripted input and snapshots.
#pragma once

#include <cstddef>
#include <string>

#include "host/present/common/startup.h"

namespace host {

// Asked once the options are read, before the module starts: 0 to go on,
// else the exit status (it says why itself).
using StartCheck = int (*)(const char* program, const std::string& commandLine);

// The exit status: WinMain's result; 124 when the duration ends first; 2
// for an option or script line that cannot be read; what `check` refuses with.
int runHeadless(int argc, const char* const* argv, WinMainFunction winMain,
                const unsigned char* resources, size_t size, StartCheck check = nullptr);

}  // namespace host
