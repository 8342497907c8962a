#include "host/core/host_object.h"

#include <optional>

#include "host/gdi/gdi_objects.h"
#include "host/user/window_tree.h"

namespace host {

namespace {
std::optional<Host> theHost;
uint64_t theHostGeneration = 0;  // of the machine theHost shows
}  // namespace

// Records not made yet are made here, in the order of the layers: a machine
// started by resetHost is taken apart from the top down.
Host::Host(Machine& machine)
    : ground(machine),
      faults(machine.faults),
      trace(machine.trace),
      presenter(machine.presenter),
      kernel(kernelState()),
      gdi(gdi::gdiState()),
      user(user::state()),
      dialogs(dialogState()) {}

Host& current() {
  Machine& now = machine();
  if (!theHost || theHostGeneration != now.generation()) {
    theHost.emplace(now);
    theHostGeneration = now.generation();
  }
  return *theHost;
}

void resetHost() {
  theHost.reset();
  resetMachine();
  current();
}

}  // namespace host
