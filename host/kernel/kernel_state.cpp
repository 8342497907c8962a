/*
 * Looks up the kernel state by its type in the current machine.
 */
#include "host/kernel/kernel_state.h"

#include "host/base/machine.h"

namespace host {

KernelState& kernelState() {
  return machine().record<KernelState>();
}

}  // namespace host
