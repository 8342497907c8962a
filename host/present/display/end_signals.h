// A hack is ended by the daemon or locker that started it, with SIGTERM (or
// SIGINT, SIGHUP): the run then ends as a closed window would, with 0.
#pragma once

namespace host::display {

// From now on those signals ask the run to end instead of killing it.
void endOnTerminationSignals();
// One of them came. The wait in poll wakes for it (no restart), and the
// saver's 40 ms timer bounds the delay should it come just before.
bool terminationRequested();

}  // namespace host::display
