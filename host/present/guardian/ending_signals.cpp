#include "host/present/guardian/ending_signals.h"

#include <signal.h>

namespace host::guardian {

std::vector<int> endingSignals() {
  // A fault of the guardian's own (SIGSEGV, SIGBUS, ...) still ends it at
  // once, blocked or not; sent by another process, it is answered.
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
  for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) signals.push_back(realTime);
  return signals;
}

}  // namespace host::guardian
