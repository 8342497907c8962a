/*
 * Owns the one Host; resetHost destroys the old one, so references taken earlier from current()
 * dangle.
 */
#include "host/core/host_object.h"

namespace host {

namespace {
std::unique_ptr<Host> theHost;
}

Host& current() {
  if (!theHost) theHost = std::make_unique<Host>();
  return *theHost;
}

void resetHost() { theHost = std::make_unique<Host>(); }

uint32_t Host::nowMs() const { return presenter ? presenter->nowMs() : 0; }

}  // namespace host
