/*
 * Turns termination signals into a flag the waiting loop polls. The handler only sets a volatile
 * sig_atomic_t, which a signal may interrupt anywhere, and the flag stays set.
 */
#include "host/present/display/end_signals.h"

#include <signal.h>

#include <initializer_list>

namespace host::display {

namespace {

volatile sig_atomic_t requested = 0;

void noteTermination(int) {
  requested = 1;
}

}  // namespace

void endOnTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = noteTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // poll returns EINTR
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool terminationRequested() {
  return requested != 0;
}

}  // namespace host::display
