// The one Host object: the whole state of the emulated machine. Each
// subsystem keeps its state in its own record; operations reach it through
// host::current().
#pragma once

#include <cstdint>
#include <memory>

#include "host/core/faults.h"
#include "host/core/lent_pointers.h"
#include "host/core/presenter.h"
#include "host/core/trace.h"
#include "host/gdi/gdi_state.h"
#include "host/kernel/kernel_state.h"
#include "host/user/dialog_state.h"
#include "host/user/user_state.h"

namespace host {

struct Host {
  FaultInjector faults;
  TraceWriter trace;
  LentPointers lentPointers;
  int callDepth = 0;  // > 0 while a host operation runs; see CallScope

  // Not owned; null until a presenter is attached (then a virtual clock at 0).
  Presenter* presenter = nullptr;

  KernelState kernel;
  GdiState gdi;
  UserState user;
  DialogState dialogs;

  uint32_t nowMs() const;
};

// The current Host, made on first use.
Host& current();
// Throws the whole machine away and starts a fresh one (tests do this).
void resetHost();

}  // namespace host
