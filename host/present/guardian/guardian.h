// The guardian: what `keldoran /s` on X is. It holds the display for the
// whole run (the single-copy lock its caller took, the windows, both grabs)
// and runs the host and the module in a child it can lose. A child that
// dies any way but by reporting the module's exit code is replaced by a
// fresh one while every monitor stays black and grabbed; one that keeps
// dying at once is given up with a notice on the screen, which stays
// locked. The guardian ends only with the module's exit code, or with
// 128 + the signal for SIGTERM, SIGINT and SIGHUP.
#pragma once

#include <string>

namespace host::guardian {

// How long a child may live and still count as dying at once, and how
// many such deaths in a row end the restarts.
inline constexpr int kQuickDeathMs = 2000;
inline constexpr int kQuickDeathsToGiveUp = 3;

// Runs the saver under a guardian: `argv` is the program's own command
// line, which every child gets; `title` names the windows. Returns the
// exit status.
int runGuardian(char** argv, const std::string& title);

}  // namespace host::guardian
