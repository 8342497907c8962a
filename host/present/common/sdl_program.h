// keldoran-sdl, keldoran shown through SDL2 (Wayland, or
// KELDORAN_PRESENTER=sdl): a program of its own, so that SDL2 and the
// libraries it brings (sound, D-Bus, Xlib...) load only into the processes
// that show through it, never into the saver on X.
#pragma once

#include <string>
#include <vector>

namespace host {

inline constexpr const char* kSdlProgramName = "keldoran-sdl";

// Where keldoran-sdl is looked for, in order: beside the running program
// (`ownDirectory`: the build tree), then where the installation puts it,
// `installedFromBin` relative to the same folder. Never PATH or another
// variable: what runs as the saver is not the environment's to choose.
std::vector<std::string> sdlProgramPlaces(const std::string& ownDirectory,
                                          const std::string& installedFromBin);

// Replaces this process with keldoran-sdl, given the same arguments and
// environment. Returns only when it cannot: 2, with one line on standard
// error (keldoran-sdl is not installed, or cannot be started).
int execSdlProgram(char** argv, const std::string& installedFromBin);

}  // namespace host
