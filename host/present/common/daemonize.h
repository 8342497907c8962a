// --daemonize: the process started ends with 0 once the saver holds the
// screen (the grabs on X, the lock on Wayland), and the saver goes on in
// the background, so that what started it (swayidle's before-sleep,
// xss-lock) knows the screen is locked before the machine sleeps. A saver
// that cannot hold the screen ends the started process with its status.
#pragma once

namespace host {

// Forks. The started process waits and ends there; the saver's process
// returns, in a session of its own.
void daemonizeUntilHeld();
// The screen is held (or there is nothing to hold): the started process
// ends with 0. Nothing when not daemonized, or said already.
void tellStarterScreenHeld();

}  // namespace host
