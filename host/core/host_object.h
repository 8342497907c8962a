// The one Host: the whole emulated machine seen at once, the ground floor
// and each layer's record (KERNEL, GDI, USER and its dialogs). It sits above
// the layers and assembles them; the layers themselves reach only the ground
// floor (machine()) and their own records. Operations reach it through
// host::current().
#pragma once

#include <cstdint>

#include "host/base/machine.h"
#include "host/gdi/gdi_state.h"
#include "host/kernel/kernel_state.h"
#include "host/seam/machine.h"
#include "host/user/dialog_state.h"
#include "host/user/user_state.h"

namespace host {

struct Host {
  explicit Host(Machine& machine);

  Machine& ground;
  FaultInjector& faults;
  TraceWriter& trace;
  Presenter*& presenter;

  KernelState& kernel;
  GdiState& gdi;
  UserState& user;
  DialogState& dialogs;

  uint32_t nowMs() const { return ground.nowMs(); }
};

// The current Host, made on first use.
Host& current();

}  // namespace host
