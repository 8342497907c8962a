// The guardian on X: it takes the screen with the saver's window, a black
// cover on every other monitor and both grabs, and holds it through XSide.
#pragma once

#include <string>

namespace host::x11 {

// Runs the saver under a guardian on $DISPLAY: `argv` is the program's own
// command line, which every child gets; `title` names the windows. The exit
// status: the module's, 128 + a signal, kStatusGrabRefused when the input
// is another client's, kStatusNoDisplay when the display cannot be used.
int runGuardianOnX11(char** argv, const std::string& title);

}  // namespace host::x11
