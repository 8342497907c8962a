// The statuses keldoran and keldoran-sim end with when the
// module does not decide (the module's own exit code is 0 after the saver
// and 1 after the configure dialog). Each is named once, here, and the
// manual pages' EXIT STATUS sections are checked against this list.
#pragma once

namespace host {

// --help and --version; a second saver on a display that has one; a hack's end.
inline constexpr int kStatusDone = 0;
// No display could be used (or the guardian's link, for its child), or it went away.
inline constexpr int kStatusNoDisplay = 1;
// An argument, a setting or a file that cannot be used;
// for keldoran-sim, an option, a script or a snapshot.
inline constexpr int kStatusRefused = 2;
// The single-copy lock's directory or file cannot be trusted.
inline constexpr int kStatusUntrustedLock = 3;
// Another client holds the keyboard or the pointer: nothing was shown.
inline constexpr int kStatusGrabRefused = 4;
// keldoran-sim's duration ended before the module did.
inline constexpr int kStatusDurationEnded = 124;
// Plus the signal (SIGHUP, SIGINT or SIGTERM) that ended a saver's guardian.
inline constexpr int kStatusSignalBase = 128;

}  // namespace host
