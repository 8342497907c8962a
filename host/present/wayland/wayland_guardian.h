// The guardian on Wayland: it locks the session (a lock surface on every
// output, or the overlay layer under an input inhibitor; a full-screen
// window for a saver without a password where nothing locks) and holds it
// through WaylandSide while the module runs in its child.
#pragma once

#include <string>

namespace host::wayland {

// Runs the saver under a guardian on $WAYLAND_DISPLAY: `argv` is the
// program's own command line, which every child gets; `title` names the
// windows. The exit status: the module's, 128 + a signal,
// kStatusGrabRefused when the session cannot be locked, kStatusNoDisplay
// when the compositor cannot be used.
int runGuardianOnWayland(char** argv, const std::string& title);

}  // namespace host::wayland
