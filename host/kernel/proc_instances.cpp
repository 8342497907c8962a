// Procedure instances. On the 16-bit system a thunk loads the instance's
// data segment before jumping to the procedure; our module has one data
// segment for all its code, so the thunk is the procedure itself. The host
// still counts every instance made and freed, so a leaked one shows.
#include "host/base/call_scope.h"
#include "host/base/machine.h"
#include "host/kernel/kernel_state.h"
#include "host/kernel/module_registry.h"

namespace host {

int liveProcInstances() {
  int live = 0;
  for (const auto& [procedure, count] : kernelState().procInstances) live += count;
  return live;
}

}  // namespace host

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance) {
  HOST_OPERATION("MakeProcInstance", procedure, instance);
  if (hostCall.failing() || procedure == nullptr) return hostCall.result<FARPROC>(nullptr);
  ++host::kernelState().procInstances[procedure];
  return hostCall.result(procedure);
}

void FreeProcInstance(FARPROC procedureInstance) {
  HOST_OPERATION("FreeProcInstance", procedureInstance);
  if (hostCall.failing()) return hostCall.done();
  auto& live = host::kernelState().procInstances;
  auto it = live.find(procedureInstance);
  if (it != live.end() && --it->second == 0) live.erase(it);
  hostCall.done();
}

// No other module exports anything here, and there is no Pen Windows.
FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  HOST_OPERATION("GetProcAddress", module, name);
  return hostCall.result<FARPROC>(nullptr);
}
